/*
 * Turns a library's symbols and drawings into live clips and shapes. The constructor works out one
 * plan per symbol, then links the plans to one another, so that building a clip later hands over
 * ready pointers. A plan holds the symbol's spans as a flat key array, chains of spans that share
 * a child, the layers with work at each frame step, and the cue list for the symbol's name. All of
 * this sits in one shared state, so copies of a factory see the same plans and cues.
 */
#include "engine/timeline/ClipFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ElementAllocator.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"

namespace pc {

ClipFactory::ClipFactory(std::shared_ptr<const Library> library)
    : state_(std::make_shared<State>()) {
    state_->library = std::move(library);
    // Two passes are needed: planOf leaves ref.plan null, because a span may show a symbol whose
    // plan is not made yet. The raw plan pointers stay good because the shared state owns the
    // plans.
    for (const auto& entry : state_->library->symbols) (void)planOf(entry.second);
    // Each instance span's plan, so that building a child looks up nothing.
    for (auto& [symbol, plan] : state_->plans)
        for (auto& layer : plan->spans)
            for (auto& ref : layer)
                if (ref.symbol) ref.plan = planOf(*ref.symbol).get();
}

std::shared_ptr<Clip> ClipFactory::make(const std::string& symbol) const {
    auto clip = build(symbol);
    if (clip) clip->runEntryCues();
    return clip;
}

std::shared_ptr<Clip> ClipFactory::make(const std::string& symbol, Container& parent) const {
    auto clip = build(symbol);
    if (!clip) return nullptr;
    parent.addChild(clip);
    clip->runEntryCues();
    return clip;
}

std::shared_ptr<Clip> ClipFactory::build(const std::string& symbol) const {
    const Symbol* s = state_->library->symbol(symbol);
    if (!s) return nullptr;
    return build(*s, *planOf(*s));
}

std::shared_ptr<Clip> ClipFactory::build(const Symbol& symbol, const Plan& plan) const {
    // One allocation for the clip and its reference counts, side by side (a tick reads both).
    struct Made : Clip {
        Made(const ClipFactory& f, const Symbol& s, const Plan& p) : Clip(f, s, p) {}
    };
    return std::allocate_shared<Made>(ElementAllocator<Made>(), *this, symbol, plan);
}

std::shared_ptr<Shape> ClipFactory::makeShape(const std::string& drawing) const {
    const Drawing* d = state_->library->drawing(drawing);
    if (!d) return nullptr;
    return makeShape(*d);
}

std::shared_ptr<Shape> ClipFactory::makeShape(const Drawing& drawing) const {
    // The pointer shares the library's reference count but points at one drawing inside it, so a
    // shape keeps the library alive without copying the drawing.
    return std::allocate_shared<Shape>(ElementAllocator<Shape>(),
                                       std::shared_ptr<const Drawing>(state_->library, &drawing));
}

// The symbol's plan holds this same list, which is how a cue added now reaches clips that already
// exist. An unknown symbol name gets a list of its own, and the call still returns a handle.
HandlePtr ClipFactory::addFrameCue(const std::string& symbol, int frame, FrameCue fn) {
    return cuesOf(symbol)->add(frame, std::move(fn));
}

HandlePtr ClipFactory::addFrameCue(const std::string& symbol, const std::string& label,
                                   FrameCue fn) {
    const Symbol* s = state_->library->symbol(symbol);
    int frame = s ? s->frameOfLabel(label) : 0;
    // Frame 0 stands for an unknown symbol as well as a missing label.
    if (frame == 0) {
        noteBadGoto(symbol + ":" + label);
        return nullptr;
    }
    return addFrameCue(symbol, frame, std::move(fn));
}

std::shared_ptr<FrameCueList> ClipFactory::cuesOf(const std::string& symbol) const {
    auto& slot = state_->symbolCues[symbol];
    if (!slot) slot = std::make_shared<FrameCueList>();
    return slot;
}

namespace {

// Whether a tween from `a` to `b` leaves every mixed property where it was entered (a + 0 * e
// is a again, but for a negative zero, which would come out as a positive one).
bool sameProps(const SpanProps& a, const SpanProps& b) {
    // Only u's sign is tested, as u is the value the tween is entered with. A NaN is unequal to
    // itself and so counts as moving.
    auto same = [](double u, double v) { return u == v && (u != 0 || !std::signbit(u)); };
    for (int i = 0; i < 4; ++i)
        if (!same(a.color.mul[i], b.color.mul[i]) || !same(a.color.add[i], b.color.add[i]))
            return false;
    return same(a.x, b.x) && same(a.y, b.y) && same(a.scaleX, b.scaleX) &&
           same(a.scaleY, b.scaleY) && same(a.rotation, b.rotation) && same(a.alpha, b.alpha);
}

}  // namespace

// Reads plan.keys and plan.layerKeys, so both must be filled before the call.
void ClipFactory::planSteps(const Symbol& symbol, Plan& plan) {
    const int frames = std::max(symbol.frameCount, 1);
    std::vector<std::vector<std::uint32_t>> byFrame(static_cast<size_t>(frames) + 1);
    std::vector<int> shown;
    for (size_t l = 0; l < symbol.layers.size(); ++l) {
        const Layer& layer = symbol.layers[l];
        // Spans come in frame order without overlaps (the parser checks), so one walk gives
        // the span each frame shows.
        shown.assign(static_cast<size_t>(frames) + 1, -1);
        const int n = static_cast<int>(layer.spans.size());
        // k only moves forward. With spans 1-5 and 8-10, frame 6 moves on to the second span,
        // finds that it starts at 8 and keeps -1 for the gap.
        for (int f = 1, k = 0; f <= frames; ++f) {
            while (k < n && plan.key(l, k).last < f) ++k;
            if (k < n && plan.key(l, k).first <= f) shown[static_cast<size_t>(f)] = k;
        }
        for (int f = 2; f <= frames; ++f) {
            const int s = shown[static_cast<size_t>(f)];
            bool moves = false;
            // A tween mixes towards the next span's properties, so the last span of a layer has
            // nothing to move to.
            if (s >= 0 && plan.key(l, s).tween && static_cast<size_t>(s) + 1 < layer.spans.size())
                moves = !sameProps(layer.spans[s].props, layer.spans[s + 1].props);
            if (moves || s != shown[static_cast<size_t>(f) - 1])
                byFrame[static_cast<size_t>(f)].push_back(static_cast<std::uint32_t>(l));
        }
    }
    // Running offsets: if frame 2 lists layers 0 and 2 and frame 3, the last, lists layer 1,
    // stepLayers is 0, 2, 1 and stepFrom is 0, 0, 0, 2, 3, so stepAt(3) covers entry 2 alone.
    plan.stepFrom.assign(static_cast<size_t>(frames) + 2, 0);
    for (int f = 0; f <= frames; ++f) {
        plan.stepFrom[static_cast<size_t>(f)] = static_cast<std::uint32_t>(plan.stepLayers.size());
        const auto& list = byFrame[static_cast<size_t>(f)];
        plan.stepLayers.insert(plan.stepLayers.end(), list.begin(), list.end());
    }
    plan.stepFrom[static_cast<size_t>(frames) + 1] =
        static_cast<std::uint32_t>(plan.stepLayers.size());
}

std::shared_ptr<ClipFactory::Plan> ClipFactory::planOf(const Symbol& symbol) const {
    auto& slot = state_->plans[&symbol];
    if (slot) return slot;
    auto plan = std::make_shared<Plan>();
    const Library& lib = *state_->library;
    for (auto& layer : symbol.layers) {
        std::vector<int> chain(layer.spans.size());
        std::vector<Plan::SpanRef> refs(layer.spans.size());
        for (size_t i = 0; i < layer.spans.size(); ++i) {
            const Span& span = layer.spans[i];
            EaseFn ease = easing::byName(span.ease);
            refs[i].ease = ease ? ease : easing::none;
            if (span.kind == SpanKind::Drawing)
                refs[i].drawing = lib.drawing(span.ref);
            else
                refs[i].symbol = lib.symbol(span.ref);
            chain[i] = static_cast<int>(i);
            if (i == 0) continue;
            const Span& prev = layer.spans[i - 1];
            const Span& cur = layer.spans[i];
            bool adjacent =
                prev.last + 1 == cur.first && prev.kind == cur.kind && prev.ref == cur.ref;
            // Named instances persist across their spans; an unnamed one only into the
            // span its tween leads to; drawings hold no state, so they always persist.
            bool same =
                cur.kind == SpanKind::Drawing || (prev.instanceName == cur.instanceName &&
                                                  (!cur.instanceName.empty() || prev.tween));
            // Copying the previous number carries a run on: spans 1-5, 6-10 and 11-15 of one
            // drawing get chains 0, 0, 0. Were the third to start at 12, the gap would give it
            // chain 2 and a new child.
            if (adjacent && same) chain[i] = chain[i - 1];
        }
        if (layer.spanAt(1) >= 0) ++plan->firstFrameChildren;
        plan->layerKeys.push_back(static_cast<std::uint32_t>(plan->keys.size()));
        for (size_t i = 0; i < layer.spans.size(); ++i) {
            const Span& span = layer.spans[i];
            plan->keys.push_back({span.first, span.last, chain[i], span.tween});
        }
        plan->spans.push_back(std::move(refs));
    }
    // The closing entry lets spanAt find where the last layer ends.
    plan->layerKeys.push_back(static_cast<std::uint32_t>(plan->keys.size()));
    planSteps(symbol, *plan);
    plan->cues = cuesOf(symbol.name);
    slot = plan;
    return slot;
}

void ClipFactory::noteBadGoto(const std::string& what) const {
    ++state_->badGotos;
    if (state_->badGotoHook) state_->badGotoHook(what);
}

}  // namespace pc
