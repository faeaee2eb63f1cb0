/*
 * Runs a set of stage listeners that act only while the game is on one named screen; start cancels
 * the previous set first.
 */
#include "shell/toolkit/ScreenRules.h"

#include "shell/GameRoot.h"

namespace pc {

ScreenRules::ScreenRules(GameRoot& game, std::string screen)
    : game_(game), screen_(std::move(screen)) {}

// The name comparison is repeated only when the root clip or its frame changes, so a screen change
// must come with one of these.
bool ScreenRules::onScreen() const {
    Clip& root = game_.rootClip();
    if (&root != seenRoot_ || root.currentFrame() != seenFrame_) {
        seenRoot_ = &root;
        seenFrame_ = root.currentFrame();
        seenOn_ = game_.screen() == screen_;
    }
    return seenOn_;
}

void ScreenRules::start(std::initializer_list<Rule> rules) {
    stop();
    for (const Rule& rule : rules) {
        Listener fn = rule.second;
        // The listener holds `this`, so the object must outlive its active handles.
        auto guarded = [this, fn = std::move(fn)](Event& e) {
            if (onScreen()) fn(e);
        };
        handles_.push_back(game_.ownForScreen(game_.listenStage(rule.first, std::move(guarded))));
    }
}

void ScreenRules::stop() {
    for (auto& h : handles_)
        if (h) h->cancel();
    handles_.clear();
}

}  // namespace pc
