/*
 * Prepares the title screen and stages its intro by hanging actions on frames of the entry clip.
 * setup binds these cues before it starts the clip, then arms the play button, builds the bank and
 * asks it for the title music.
 */
#include "games/puppy/PuppyTitle.h"

#include <functional>

#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

void PuppyTitle::setup(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    TitleScreen::armToggles(game, bank, hover);
    game.rootClip().stop();
    // Bound before playback starts, as the first cue sits on frame 2, where the clip is sent next.
    if (Clip* intro = game.lookup<Clip>("tweenmc1")) bindIntroCues(game, bank, *intro);
    TitleScreen::playFromFrame2(game, "maskAnim");
    TitleScreen::playFromFrame2(game, "tweenmc1");
    if (auto* t = game.find<DisplayObject>("snd_mc")) t->setX(35);
    if (auto* t = game.find<DisplayObject>("snd_mc1")) t->setX(100);
    if (hooks.clearProgress) hooks.clearProgress();
    TitleScreen::armPlayButton(game, hover, "playbut", hooks.onPlay);
    hover.forget();
    bank.build();
    bank.bgsoundChannel();
}

void PuppyTitle::bindIntroCues(GameRoot& game, SoundBank& bank, Clip& intro) {
    // The cues run after this call has returned, so they hold copies of these pointers; the game
    // and the bank must outlive them.
    GameRoot* g = &game;
    SoundBank* b = &bank;
    auto cue = [g, &intro](int frame, std::function<void()> fn) {
        g->ownForScreen(intro.addFrameCue(frame, [fn = std::move(fn)](Clip&) { fn(); }));
    };
    auto flash = [g](const char* name, bool zoom) {
        auto* e = g->find<DisplayObject>(name);
        if (!e) return;
        if (zoom) g->transition(*e, TransitionParams::zoom(TransitionDir::in));
        g->transition(*e, TransitionParams::photo(TransitionDir::in));
    };
    // The starting state: the character waits at 1200, right of the 800-wide playfield, and the
    // other four stay hidden until the cues at 16, 22, 28 and 39 bring them in.
    cue(2, [g] {
        if (auto* c = g->find<DisplayObject>("charMc1")) c->setX(1200);
        for (const char* n : {"titlemc", "playbut", "snd_mc", "snd_mc1"})
            if (auto* e = g->find<DisplayObject>(n)) e->setVisible(false);
    });
    cue(10, [g, b, flash] {
        flash("charMc1", false);
        if (auto* c = g->find<DisplayObject>("charMc1")) g->slide(*c, {{TweenProp::x, 742}}, 0.5);
        b->appearsound();
    });
    cue(16, [flash] { flash("titlemc", true); });
    cue(22, [b, flash] {
        flash("snd_mc", true);
        b->appearsound();
    });
    cue(28, [flash] { flash("snd_mc1", true); });
    // Stopping holds the clip here; if it looped, frame 2 would hide everything again.
    cue(39, [g, &intro, flash] {
        intro.stop();
        flash("playbut", true);
        if (Clip* s = g->find<Clip>("starmc1a")) s->gotoAndStop(2);
    });
}

}  // namespace pc
