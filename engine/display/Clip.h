#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/InlineArray.h"
#include "engine/timeline/ClipFactory.h"
#include "engine/timeline/FrameCueList.h"

namespace pc {

// A container driven by a library symbol's timeline: 1-based frames, labels, playing or
// stopped, children built and destroyed by the frame shown, cues run on frame changes.
// Built by ClipFactory.
class Clip : public Container {
  public:
    const Symbol& symbol() const { return *symbol_; }
    const ClipFactory& factory() const { return factory_; }

    int currentFrame() const { return frame_; }
    // The label in force: the last label at or before the current frame, or "".
    const std::string& currentLabel() const { return symbol_->labelAt(frame_); }
    int totalFrames() const { return symbol_->frameCount; }
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frame numbers out of range are clamped; an unknown label does nothing (it is
    // counted by the factory and the stage). Going to the frame already shown runs no cues.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // One frame on or back, stopping there; past either end nothing happens.
    void nextFrame();
    void prevFrame();
    // One frame tick: a playing clip moves one frame on, wrapping at the end.
    void advance();

    // Binds a cue to a frame of this instance only; cancelling the handle removes it.
    HandlePtr addFrameCue(int frame, FrameCue fn);
    // The same at a label's frame; null for an unknown label.
    HandlePtr addFrameCue(const std::string& label, FrameCue fn);

    // Changes at every frame change and when the clip is destroyed.
    uint64_t generation() const { return generation_; }
    // Stage::tickCount() when the frame last changed.
    uint64_t changedInTick() const { return changedInTick_; }
    // Whether the parent's timeline has removed this clip.
    bool destroyed() const { return destroyed_; }

    // The symbol's clip rectangle, if it has one (content is cut to it).
    const Rect* clipRect() const { return symbol_->hasClip ? &symbol_->clipRect : nullptr; }
    Rect localBounds() const override;

  private:
    friend class ClipFactory;
    Clip(ClipFactory factory, const Symbol& symbol, const ClipFactory::Plan& plan);

    struct Slot {
        int span = -1;
        int chain = -1;
        std::shared_ptr<DisplayObject> obj;
    };

    void changeFrame(int frame);
    // `fresh`: the first sync of a new clip, whose children all come in layer order.
    void syncChildren(bool fresh = false);
    // The same after a step from the previous frame.
    void stepChildren();
    void syncLayer(size_t layer, bool fresh);
    void applySpan(DisplayObject& obj, size_t layer, int span);
    // Sets what the timeline owns of the element's placement (what code set is kept).
    static void place(DisplayObject& obj, const SpanProps& p);
    static void placeTransform(DisplayObject& obj, double x, double y, double scaleX, double scaleY,
                               double rotation);
    void insertForLayer(std::shared_ptr<DisplayObject> obj, size_t layer);
    void destroySlot(Slot& slot);
    static void markDestroyed(DisplayObject& obj);
    // Runs the frame-1 cues of this fresh clip after those of its fresh children.
    void runEntryCues();
    // Runs pending frame-1 cues of fresh child clips; false if that changed this clip's frame.
    bool runChildEntryCues(uint64_t gen);
    void runFrameActions(uint64_t gen);
    int resolveLabel(const std::string& label) const;
    int clampFrame(int frame) const;

    // What a frame tick reads first.
    const Symbol* symbol_;
    int frame_ = 1;
    bool playing_ = true;
    bool destroyed_ = false;
    bool entryPending_ = true;
    bool childEntryMaybe_ = false;  // a child clip built since none was found pending
    uint64_t generation_ = 0;
    uint64_t changedInTick_ = 0;
    InlineArray<Slot, 4> slots_;  // one per layer
    // Kept alive by the factory's state, which factory_ holds.
    const ClipFactory::Plan* plan_;
    FrameCueList* symbolCues_;
    FrameCueList instanceCues_;
    ClipFactory factory_;
};

// The element as a clip, or null (no dynamic_cast).
inline Clip* asClip(DisplayObject& obj) {
    return obj.kind() == DisplayObject::Kind::Clip ? static_cast<Clip*>(&obj) : nullptr;
}
inline const Clip* asClip(const DisplayObject& obj) {
    return obj.kind() == DisplayObject::Kind::Clip ? static_cast<const Clip*>(&obj) : nullptr;
}

// Games look clips up by name on every pointer move: by the kind tag, not a dynamic_cast.
template <>
inline Clip* Container::findDescendantAs<Clip>(const std::string& name) const {
    DisplayObject* found = findDescendant(name);
    return found ? asClip(*found) : nullptr;
}

}  // namespace pc
