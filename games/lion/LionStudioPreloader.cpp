/*
 * Steps a loading bar from the module's load progress and starts the clips that wait on it. attach
 * stops the root and the studio clip, hangs cues on the bar and starts the tick. Completion can
 * come from the tick or from the load event; it ends both and lets the bar play on.
 * attachPlayButton works apart from this, with no object of its own.
 */
#include "games/lion/LionStudioPreloader.h"

#include <cmath>

#include "shell/GameRoot.h"

namespace pc {

namespace {
// A null clip gives an empty weak pointer, whose lock() yields null, so callers need no separate
// test.
std::weak_ptr<Clip> weakClip(Clip* c) {
    if (!c) return {};
    return std::static_pointer_cast<Clip>(c->shared_from_this());
}
}  // namespace

LionStudioPreloader::LionStudioPreloader(GameRoot& game, Clip& studio)
    : game_(game), studio_(weakClip(&studio)) {}

std::shared_ptr<LionStudioPreloader> LionStudioPreloader::attach(GameRoot& game, Clip& studio) {
    std::shared_ptr<LionStudioPreloader> self(new LionStudioPreloader(game, studio));
    game.rootClip().stop();
    studio.stop();
    Clip* bar = game.findIn<Clip>(&studio, "loadingBar");
    Clip* girl = game.findIn<Clip>(&studio, "girl");
    self->bar_ = weakClip(bar);
    if (bar) {
        bar->gotoAndStop(1);
        std::weak_ptr<Clip> weakGirl = weakClip(girl), weakStudio = weakClip(&studio);
        // The cues die with the bar; owning them lets unload cancel them too.
        game.context().own(ResourceKind::other, bar->addFrameCue(46, [weakGirl](Clip&) {
            if (auto g = weakGirl.lock()) g->play();
        }));
        game.context().own(ResourceKind::other, bar->addFrameCue(101, [weakStudio](Clip&) {
            if (auto s = weakStudio.lock()) s->play();
        }));
    }
    std::weak_ptr<LionStudioPreloader> weak = self;
    // The tick's closure holds a strong pointer, so the object lives until the tick is cancelled
    // even if the caller drops the result. The listener below holds a weak one and does not
    // prolong that life.
    self->tick_ = game.onTick([self] { self->animation(); });
    self->completeListener_ = game.listen(game.rootClip(), GameRoot::kLoadComplete, [weak](Event&) {
        if (auto s = weak.lock()) s->handleLoadComplete();
    });
    self->size_ = kFallbackSize;
    return self;
}

void LionStudioPreloader::animation() {
    LoadProgress p = game_.moduleProgress();
    // A reported total of 0 is replaced by size_, which avoids a division by zero: 2500000 bytes
    // loaded then count as 50 per cent.
    double total = p.total ? static_cast<double>(p.total) : static_cast<double>(size_);
    double percent = static_cast<double>(p.loaded) / total * 100;
    auto bar = bar_.lock();
    // At 25.4 per cent the floor is 25, so a bar on frame 24 steps once and then waits. A figure
    // above 100 does not move it.
    if (bar && bar->currentFrame() < std::floor(percent) && percent <= 100) bar->nextFrame();
    if (percent == 100) handleLoadComplete();
}

void LionStudioPreloader::handleLoadComplete() {
    // The tick and the event can both report the end; the flag makes the second call do nothing.
    if (done_) return;
    done_ = true;
    if (completeListener_) completeListener_->cancel();
    // Cancelling the tick drops the closure that holds this object: keep it until the end.
    auto keep = shared_from_this();
    if (tick_) tick_->cancel();
    if (auto bar = bar_.lock()) bar->play();
}

void LionStudioPreloader::attachPlayButton(GameRoot& game, Clip& playButtonClip) {
    GameRoot* g = &game;
    Clip* clip = &playButtonClip;
    auto arm = [g, clip](Clip&) {
        clip->stop();
        if (auto* b = g->findIn<DisplayObject>(clip, "playButton")) {
            b->setArmed(true);
            g->listen(*b, events::tap, [g](Event&) { g->rootClip().play(); });
        }
    };
    // The cue dies with the clip; owning it lets unload cancel it too.
    game.context().own(ResourceKind::other, playButtonClip.addFrameCue(23, arm));
    // The clip may already stand on frame 23 when this is called, so the button is armed directly.
    if (playButtonClip.currentFrame() == 23) arm(playButtonClip);
}

}  // namespace pc
