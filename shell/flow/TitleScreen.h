#pragma once
#include <functional>
#include <string>

#include "engine/events/Event.h"

namespace pc {

class GameRoot;
class Hover;
class SoundBank;

// What a game's title set-up needs from the game.
struct TitleHooks {
    std::function<void()> clearProgress;        // the level progress (and any recorded choices)
    std::function<void()> onPlay;               // the play button's tap
    std::function<void(Event&)> onPointerMove;  // a pointer-move watch, where the game has one
    std::function<void()> followCursor;         // a tool cursor following from the title on
};

// The pieces a game's title set-up is made of; each game calls them in its own order.
class TitleScreen {
  public:
    // The two audio toggles `snd_mc` and `snd_mc1` armed with the hover enlarge, and the
    // bank's toggle handlers listening.
    static void armToggles(GameRoot& game, SoundBank& bank, Hover& hover);
    // The play button `name` armed with the hover enlarge; a tap on it runs `onPlay`.
    static void armPlayButton(GameRoot& game, Hover& hover, const std::string& name,
                              std::function<void()> onPlay);
    // A pointer-move watch on the whole screen kept for the module's life: a replay of the
    // title does not add a second one.
    static void watchPointerMoves(GameRoot& game, const std::function<void(Event&)>& onMove);
    // Plays the clip `name` from its frame 2 (masks, stars and other entry animations).
    static void playFromFrame2(GameRoot& game, const std::string& name);
    // Replay: plays the player's sound and goes back to the title.
    static void replay(GameRoot& game, SoundBank& bank, const std::string& player,
                       const std::string& title);
};

}  // namespace pc
