#include "shell/links/LinkButton.h"

#include <algorithm>

#include "engine/display/Clip.h"
#include "shell/GameRoot.h"

namespace pc {

LinkButton::LinkButton(std::string symbol, std::function<void()> onTap)
    : symbol_(std::move(symbol)), onTap_(std::move(onTap)) {
    armed_.reserve(4);  // made with the module, not at the screen that arms the first one
}

void LinkButton::attach(GameRoot& game) {
    game.symbolCue(symbol_, 1, [this, &game](Clip& clip) { arm(game, clip); });
    // Instances built before the cue existed (on the screen shown now).
    std::vector<Clip*> found;
    std::function<void(Container&)> walk = [&](Container& c) {
        for (auto& child : c.children()) {
            auto* clip = dynamic_cast<Clip*>(child.get());
            if (clip && clip->symbol().name == symbol_) found.push_back(clip);
            if (auto* sub = dynamic_cast<Container*>(child.get())) walk(*sub);
        }
    };
    walk(game.rootClip());
    for (Clip* clip : found) arm(game, *clip);
}

void LinkButton::arm(GameRoot& game, Clip& clip) {
    // A clip that comes back to its first frame is armed already; one listener is enough.
    std::erase_if(armed_, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
    for (auto& w : armed_)
        if (w.lock().get() == &clip) return;
    armed_.push_back(std::static_pointer_cast<Clip>(clip.shared_from_this()));
    clip.setArmed(true);
    clip.setTapsOnParts(true);
    game.listen(clip, events::tap, [this, &clip](Event&) {
        if (clip.armed() && onTap_) onTap_();
    });
}

}  // namespace pc
