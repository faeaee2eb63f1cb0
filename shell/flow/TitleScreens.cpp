/*
 * Sets up the title screens of three games, one method each, from shared helpers for toggles, play
 * button and pointer watch. Each set-up stops the root clip, clears progress through its hook,
 * arms the play button, makes the hover forget its element, and builds the sound bank before
 * starting the music. The puppy title also runs a timed intro: puppyIntroCues hangs actions on
 * frames of tweenmc1, which hide the elements and then bring them in one by one.
 */
#include "shell/flow/TitleScreens.h"

#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc {

namespace {

void playFrom2(GameRoot& game, const char* name) {
    if (Clip* c = game.find<Clip>(name)) c->gotoAndPlay(2);
}

// The direction is fixed to in, as these titles only bring elements on.
TransitionParams params(TransitionKind kind, double seconds, EaseFn ease, int point = 4) {
    return {kind, TransitionDir::in, seconds, ease, point};
}

}  // namespace

void TitleScreens::armToggles(GameRoot& game, SoundBank& bank, Hover& hover) {
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (auto* t = game.find<DisplayObject>(name)) {
            t->setArmed(true);
            hover.attach(*t);
        }
    bank.listenToggles();
}

void TitleScreens::armPlayButton(GameRoot& game, Hover& hover, const std::string& name,
                                 std::function<void()> fn) {
    auto* b = game.find<DisplayObject>(name);
    if (!b) return;
    Controls::arm(*b, &hover);
    game.listenOnScreen(*b, events::tap, [fn = std::move(fn)](Event&) {
        if (fn) fn();
    });
}

void TitleScreens::watchMoves(GameRoot& game, const std::function<void(Event&)>& fn) {
    // The watch stays for the module's life; a replay must not add a second one.
    if (!fn) return;
    game.keepOnce("mmove_Fun", [&game, fn] { return game.listenStage(events::pointerMove, fn); });
}

void TitleScreens::puppy(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    armToggles(game, bank, hover);
    game.rootClip().stop();
    // The cues go in before tweenmc1 is started below, because it starts at frame 2 and the first
    // cue sits on that frame.
    if (Clip* intro = game.lookup<Clip>("tweenmc1")) puppyIntroCues(game, bank, *intro);
    playFrom2(game, "maskAnim");
    playFrom2(game, "tweenmc1");
    if (auto* t = game.find<DisplayObject>("snd_mc")) t->setX(35);
    if (auto* t = game.find<DisplayObject>("snd_mc1")) t->setX(100);
    if (hooks.clearProgress) hooks.clearProgress();
    armPlayButton(game, hover, "playbut", hooks.playbutfunc);
    // Drops an element remembered from before, so that a late outFun finds nothing to shrink.
    hover.forget();
    bank.build();
    bank.bgsoundChannel();
}

void TitleScreens::horse(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    game.rootClip().stop();
    // Must come before the music and horsesound below, or it would silence them.
    game.ports().sound.stopAll();
    playFrom2(game, "maskanim");
    if (hooks.clearProgress) hooks.clearProgress();
    if (hooks.followCursor) hooks.followCursor();
    if (auto* t = game.find<DisplayObject>("title"))
        game.transition(*t, params(TransitionKind::fly, 1, easing::bounceOut, 2));
    armPlayButton(game, hover, "playBut", hooks.playbutfunc);
    hover.forget();
    bank.build();
    bank.bg1soundChannel();
    bank.horsesound();
    armToggles(game, bank, hover);
    watchMoves(game, hooks.mmove_Fun);
}

void TitleScreens::lion(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks) {
    game.rootClip().stop();
    if (hooks.clearProgress) hooks.clearProgress();
    if (auto* l = game.find<DisplayObject>("lionMc"))
        game.transition(*l, params(TransitionKind::fly, 1.5, easing::elasticOut, 4));
    if (auto* t = game.find<DisplayObject>("title"))
        game.transition(*t, params(TransitionKind::fly, 1, easing::bounceOut, 2));
    playFrom2(game, "maskanim");
    playFrom2(game, "starMc");
    // Placed later than in horse, but still ahead of the sounds this title starts.
    game.ports().sound.stopAll();
    armPlayButton(game, hover, "playbut", hooks.playbutfunc);
    hover.forget();
    bank.build();
    bank.bg1soundChannel();
    bank.iconsound();
    armToggles(game, bank, hover);
    watchMoves(game, hooks.mmove_Fun);
}

void TitleScreens::puppyIntroCues(GameRoot& game, SoundBank& bank, Clip& intro) {
    GameRoot* g = &game;
    SoundBank* b = &bank;
    auto cue = [g, &intro](int frame, std::function<void()> fn) {
        // Owned for the screen, so cues from an earlier visit do not fire beside the new ones.
        g->ownForScreen(intro.addFrameCue(frame, [fn = std::move(fn)](Clip&) { fn(); }));
    };
    auto flash = [g](const char* name, bool zoom) {
        // Looked up when the cue fires, not when it is registered; an element that is gone by then
        // is skipped.
        auto* e = g->find<DisplayObject>(name);
        if (!e) return;
        if (zoom) g->transition(*e, params(TransitionKind::zoom, 1, easing::strongOut));
        g->transition(*e, params(TransitionKind::photo, 1, easing::strongOut));
    };
    // Clears the scene for the entrances: the character waits at x 1200, and the title, play
    // button and toggles are hidden until their own cues at frames 16, 39, 22 and 28.
    cue(2, [g] {
        if (auto* c = g->find<DisplayObject>("charMc1")) c->setX(1200);
        for (const char* n : {"titlemc", "playbut", "snd_mc", "snd_mc1"})
            if (auto* e = g->find<DisplayObject>(n)) e->setVisible(false);
    });
    cue(10, [g, b, flash] {
        flash("charMc1", false);
        // Moves the character from 1200 to 742, 458 units in half a second, while the photo
        // transition runs.
        if (auto* c = g->find<DisplayObject>("charMc1")) g->slide(*c, {{TweenProp::x, 742}}, 0.5);
        b->appearsound();
    });
    cue(16, [flash] { flash("titlemc", true); });
    cue(22, [b, flash] {
        flash("snd_mc", true);
        b->appearsound();
    });
    cue(28, [flash] { flash("snd_mc1", true); });
    cue(39, [g, &intro, flash] {
        // Held on the last cue, so the timeline cannot come round to frame 2 and hide everything
        // again.
        intro.stop();
        flash("playbut", true);
        if (Clip* s = g->find<Clip>("starmc1a")) s->gotoAndStop(2);
    });
}

void TitleScreens::replay(GameRoot& game, SoundBank& bank, const std::string& player,
                          const std::string& title) {
    bank.play(player);
    game.goToScreen(title);
}

}  // namespace pc
