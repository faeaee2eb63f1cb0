#include "shell/flow/Preloader.h"

#include <memory>

#include "shell/GameRoot.h"

namespace pc {

void Preloader::setup(GameRoot& game, const std::string& gameName, const std::string& next) {
    game.gameName = gameName;
    game.rootClip().stop();
    // Nothing loaded yet shows the bar's first frame.
    if (Clip* bar = game.lookup<Clip>("barra_mc")) bar->gotoAndStop(1);
    // The tick ends itself; the closure holds its own handle (cancelling drops the closure).
    auto tick = std::make_shared<HandlePtr>();
    GameRoot* g = &game;
    *tick = game.onTick([g, next, tick] {
        if (loading(*g, next) && *tick) (*tick)->cancel();
    });
}

bool Preloader::loading(GameRoot& game, const std::string& next) {
    LoadProgress p = game.ports().loader.appProgress();
    if (p.loaded == 0) return false;
    Clip* bar = game.lookup<Clip>("barra_mc");
    int percent =
        p.total
            ? static_cast<int>(static_cast<double>(p.loaded) / static_cast<double>(p.total) * 100)
            : 100;
    if (bar) bar->gotoAndStop(percent);
    if (p.loaded < p.total) return false;
    if (bar) bar->setVisible(false);
    game.goToScreen(next);
    return true;
}

}  // namespace pc
