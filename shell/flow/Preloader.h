#pragma once
#include <string>

namespace pc {

class GameRoot;

// The preloader frame that opens every game: sets the game name key, stops the root and
// runs `loading` on every frame tick until the app reports all of its bytes, showing the
// per cent on `barra_mc`; then it hides the bar and goes to `next`.
class Preloader {
  public:
    static void setup(GameRoot& game, const std::string& gameName, const std::string& next);
    // One `loading` tick; true when loading is complete (and the game has moved on).
    static bool loading(GameRoot& game, const std::string& next);
};

}  // namespace pc
