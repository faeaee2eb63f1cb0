#pragma once
#include <functional>
#include <string>

#include "engine/events/Event.h"

namespace pc {

class Clip;
class GameRoot;
class Hover;
class SoundBank;

// What a title set-up needs from its game.
struct TitleHooks {
    std::function<void()> clearProgress;    // level progress (and the horse's dress-up choices)
    std::function<void()> playbutfunc;      // the play button's tap
    std::function<void(Event&)> mmove_Fun;  // horse and lion: the pointer-move watch
    std::function<void()> followCursor;     // horse: the tool cursor follows from the title on
};

// The title set-ups of the three games, each in its order, and the replay.
class TitleScreens {
  public:
    static void puppy(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
    static void horse(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
    static void lion(GameRoot& game, SoundBank& bank, Hover& hover, const TitleHooks& hooks);
    // The puppy title's staged intro, bound to the frames of its 39-frame entry clip.
    static void puppyIntroCues(GameRoot& game, SoundBank& bank, Clip& intro);
    // Replay: plays the player's sound and goes back to the title.
    static void replay(GameRoot& game, SoundBank& bank, const std::string& player,
                       const std::string& title);

  private:
    static void armToggles(GameRoot& game, SoundBank& bank, Hover& hover);
    static void armPlayButton(GameRoot& game, Hover& hover, const std::string& name,
                              std::function<void()> fn);
    static void watchMoves(GameRoot& game, const std::function<void(Event&)>& fn);
};

}  // namespace pc
