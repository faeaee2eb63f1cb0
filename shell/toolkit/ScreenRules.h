#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/ListenerList.h"

namespace pc {

class GameRoot;

// The pointer rules of one activity screen: listeners on the whole screen, registered by the
// screen's set-up and removed by its exits. A rule acts only while the game shows its
// screen, and every rule ends at the next screen set-up at the latest, so a screen entered
// again never has its rules twice.
class ScreenRules {
  public:
    using Rule = std::pair<std::string, Listener>;  // event type, handler

    ScreenRules(GameRoot& game, std::string screen);

    const std::string& screen() const { return screen_; }
    // Whether the game shows this screen now.
    bool onScreen() const;

    // Registers `rules`, ending the ones registered before.
    void start(std::initializer_list<Rule> rules);
    // Ends the rules (an exit calls it before it leaves the screen).
    void stop();

  private:
    GameRoot& game_;
    std::string screen_;
    std::vector<HandlePtr> handles_;
    // The screen is the root's frame label: the answer is worked out again only when the
    // root shows another frame (rules run on every pointer move).
    mutable const void* seenRoot_ = nullptr;
    mutable int seenFrame_ = 0;
    mutable bool seenOn_ = false;
};

}  // namespace pc
