#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pc {

class Clip;
class GameRoot;

// A button clip of the art that opens a link: every instance of its symbol arms itself on
// its first frame and listens for taps on itself, which run the handler while it is armed.
class LinkButton {
  public:
    LinkButton(std::string symbol, std::function<void()> onTap);
    virtual ~LinkButton() = default;

    // Binds to every instance of the symbol in the game, those shown already and those to come.
    void attach(GameRoot& game);
    const std::string& symbol() const { return symbol_; }

  private:
    void arm(GameRoot& game, Clip& clip);

    std::string symbol_;
    std::function<void()> onTap_;
    std::vector<std::weak_ptr<Clip>> armed_;
};

}  // namespace pc
