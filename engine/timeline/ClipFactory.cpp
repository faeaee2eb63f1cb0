#include "engine/timeline/ClipFactory.h"

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"

namespace pc {

ClipFactory::ClipFactory(std::shared_ptr<const Library> library)
    : state_(std::make_shared<State>()) {
    state_->library = std::move(library);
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
    return std::make_shared<Made>(*this, symbol, plan);
}

std::shared_ptr<Shape> ClipFactory::makeShape(const std::string& drawing) const {
    const Drawing* d = state_->library->drawing(drawing);
    if (!d) return nullptr;
    return makeShape(*d);
}

std::shared_ptr<Shape> ClipFactory::makeShape(const Drawing& drawing) const {
    return std::make_shared<Shape>(std::shared_ptr<const Drawing>(state_->library, &drawing));
}

HandlePtr ClipFactory::addFrameCue(const std::string& symbol, int frame, FrameCue fn) {
    return cuesOf(symbol)->add(frame, std::move(fn));
}

HandlePtr ClipFactory::addFrameCue(const std::string& symbol, const std::string& label,
                                   FrameCue fn) {
    const Symbol* s = state_->library->symbol(symbol);
    int frame = s ? s->frameOfLabel(label) : 0;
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
    plan->layerKeys.push_back(static_cast<std::uint32_t>(plan->keys.size()));
    plan->cues = cuesOf(symbol.name);
    slot = plan;
    return slot;
}

void ClipFactory::noteBadGoto(const std::string& what) const {
    ++state_->badGotos;
    if (state_->badGotoHook) state_->badGotoHook(what);
}

}  // namespace pc
