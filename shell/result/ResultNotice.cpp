#include "shell/result/ResultNotice.h"

#include "engine/core/Handle.h"
#include "shell/GameRoot.h"

namespace pc {

namespace {

// Takes the card off the screen when cancelled: at the next screen, at unload, or by the
// timer or a tap.
class CardOnScreen : public Handle {
  public:
    explicit CardOnScreen(std::weak_ptr<Clip> card) : card_(std::move(card)) {}
    void cancel() override {
        if (auto card = card_.lock())
            if (auto* parent = card->parent()) parent->removeChild(card.get());
        card_.reset();
    }
    bool alive() const override { return !card_.expired(); }

  private:
    std::weak_ptr<Clip> card_;
};

}  // namespace

void ResultNotice::show(GameRoot& game, Kind kind) {
    Clip& root = game.rootClip();
    if (auto* old = root.findDescendant(kName))
        if (auto* parent = old->parent()) parent->removeChild(old);
    auto card = game.factory().make(kSymbol, root);
    if (!card) return;
    card->setName(kName);
    card->gotoAndStop(kind == Kind::save ? "save" : "print");
    card->setX(400);
    card->setY(240);
    auto onScreen = game.ownForScreen(std::make_shared<CardOnScreen>(card));
    game.ownForScreen(game.delay(kShowMs, [onScreen] { onScreen->cancel(); }));
    game.listen(*card, events::tap, [onScreen](Event&) { onScreen->cancel(); });
}

}  // namespace pc
