#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/library/Library.h"
#include "engine/timeline/FrameCueList.h"
#include "engine/tween/Easing.h"

namespace pc {

class Clip;
class Container;
class Shape;

// Builds clips and shapes from one library and keeps the cues bound to its symbols.
// A cheap value: copies share the library and the cue registry; clips keep a copy.
class ClipFactory {
  public:
    explicit ClipFactory(std::shared_ptr<const Library> library);

    const Library& library() const { return *state_->library; }

    // A clip of `symbol` at its frame 1, playing, with its frame-1 cues (innermost first)
    // already run; null for an unknown symbol.
    std::shared_ptr<Clip> make(const std::string& symbol) const;
    // The same, added on top of `parent` before the frame-1 cues run, so they see the
    // clip in its place (on the stage, for a module's root).
    std::shared_ptr<Clip> make(const std::string& symbol, Container& parent) const;
    // A shape of the named drawing; null for an unknown drawing.
    std::shared_ptr<Shape> makeShape(const std::string& drawing) const;

    // Binds a cue to a frame of every instance of `symbol`, existing and future.
    HandlePtr addFrameCue(const std::string& symbol, int frame, FrameCue fn);
    // The same at a label's frame; null when the symbol has no such label.
    HandlePtr addFrameCue(const std::string& symbol, const std::string& label, FrameCue fn);

    // Requests for unknown labels or frames out of range, for the runner's diagnostics.
    int badGotoCount() const { return state_->badGotos; }
    // Called with "SYMBOL:LABEL" at each such request.
    void setBadGotoHook(std::function<void(const std::string&)> fn) {
        state_->badGotoHook = std::move(fn);
    }

    // What every instance of a symbol reads from its timeline, worked out once per symbol
    // when the factory is made (a package load), so building and playing clips looks up no
    // names.
    struct Plan {
        // Every layer's spans, layer after layer, with what a frame change reads of them: so
        // that finding the span a frame shows reads one small array, not the library's spans.
        // Spans of a layer with the same chain number show one persisting child.
        struct Key {
            int first = 1, last = 1;  // frames, inclusive
            int chain = 0;
            bool tween = false;
        };
        std::vector<Key> keys;
        std::vector<std::uint32_t> layerKeys;  // [layer]: its first key; one more at the end
        // The index within its layer of the span that shows `frame`, or -1.
        int spanAt(size_t layer, int frame) const {
            const std::uint32_t from = layerKeys[layer], to = layerKeys[layer + 1];
            for (std::uint32_t i = from; i < to; ++i) {
                if (frame >= keys[i].first && frame <= keys[i].last)
                    return static_cast<int>(i - from);
                if (keys[i].first > frame) break;
            }
            return -1;
        }
        const Key& key(size_t layer, int span) const { return keys[layerKeys[layer] + span]; }
        // Per [layer][span]: the easing of its tween and what it shows (null when unknown).
        struct SpanRef {
            EaseFn ease = nullptr;
            const Symbol* symbol = nullptr;
            const Plan* plan = nullptr;  // the symbol's plan (kept by the factory)
            const Drawing* drawing = nullptr;
        };
        std::vector<std::vector<SpanRef>> spans;
        std::shared_ptr<FrameCueList> cues;  // the cues bound to the symbol
        size_t firstFrameChildren = 0;       // layers showing something at frame 1
        // For each frame f >= 2, the layers a step from f - 1 to f has work on, in layer order:
        // those whose span changes there, and those in a tween whose properties change. The
        // other layers' children stay exactly as they are.
        std::vector<std::uint32_t> stepFrom;  // [f]: its first entry in stepLayers; [f + 1] ends
        std::vector<std::uint32_t> stepLayers;
        std::pair<const std::uint32_t*, const std::uint32_t*> stepAt(int frame) const {
            const std::uint32_t* base = stepLayers.data();
            return {base + stepFrom[static_cast<size_t>(frame)],
                    base + stepFrom[static_cast<size_t>(frame) + 1]};
        }
    };

  private:
    friend class Clip;
    struct State {
        std::shared_ptr<const Library> library;
        std::map<std::string, std::shared_ptr<FrameCueList>> symbolCues;
        std::map<const Symbol*, std::shared_ptr<Plan>> plans;
        int badGotos = 0;
        std::function<void(const std::string&)> badGotoHook;
    };
    // A clip at frame 1 whose frame-1 cues have not run yet.
    std::shared_ptr<Clip> build(const std::string& symbol) const;
    std::shared_ptr<Clip> build(const Symbol& symbol, const Plan& plan) const;
    std::shared_ptr<Shape> makeShape(const Drawing& drawing) const;
    std::shared_ptr<FrameCueList> cuesOf(const std::string& symbol) const;
    std::shared_ptr<Plan> planOf(const Symbol& symbol) const;
    static void planSteps(const Symbol& symbol, Plan& plan);
    void noteBadGoto(const std::string& what) const;

    std::shared_ptr<State> state_;
};

}  // namespace pc
