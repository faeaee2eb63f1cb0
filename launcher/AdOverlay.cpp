/*
 * Draws the banner and the interstitial on one layer of the stage. Each picture is made from the
 * art when first needed, labelled and added to the layer, which is then raised to the top and laid
 * out. The banner is kept for later calls, while the interstitial is dropped on closing and made
 * anew next time. Art that cannot be made leaves nothing on show.
 */
#include "launcher/AdOverlay.h"

#include <algorithm>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "launcher/AdManager.h"

namespace pc {

namespace {

// Every advertisement says that it is one: "Ad" written on the art's `adLabel` badge, or at the
// picture's top-left corner when the art has none.
void labelAd(Clip& ad) {
    auto text = std::make_shared<TextField>();
    text->setText(AdOverlay::kLabel);
    text->setTakesTaps(false);
    text->setAlign(TextField::Align::Centre);
    text->setName("adLabelText");
    auto* badge = dynamic_cast<Container*>(ad.findDescendant("adLabel"));
    Container* holder = badge ? badge : &ad;
    // Measured before the text is added, so the label cannot affect its own placing.
    Rect b = holder->localBounds();
    // A badge 50 high gives size 31 and puts the text 6.4 below the badge's top, roughly centring
    // it.
    const double size = badge ? b.h * 0.62 : 22;
    text->setSize(size);
    text->setWidth(badge ? b.w : size * 2);
    text->setX(b.x);
    text->setY(badge ? b.y + b.h / 2 - size * 0.6 : b.y + 4);
    holder->addChild(text);
}

}  // namespace

AdOverlay::AdOverlay(Stage& stage, ClipFactory art)
    : stage_(stage), art_(std::move(art)), layer_(std::make_shared<Container>()) {
    layer_->setName("adOverlay");
    stage_.addChild(layer_);
}

AdOverlay::~AdOverlay() {
    // The stage shares ownership of the layer, so it would keep showing it if it were not removed
    // here.
    if (layer_->parent()) layer_->parent()->removeChild(layer_.get());
}

// The overlay stays above whatever the app adds later (a game, its back button).
void AdOverlay::raise() {
    if (layer_->parent() && stage_.childIndex(layer_.get()) != stage_.numChildren() - 1)
        stage_.setChildIndex(layer_.get(), stage_.numChildren() - 1);
}

void AdOverlay::showBanner() {
    if (!banner_) {
        banner_ = art_.make("AdBanner");
        if (!banner_) return;
        banner_->setName("adBanner");
        banner_->setTakesTaps(false);  // the house banner leads nowhere
        labelAd(*banner_);
        layer_->addChild(banner_);
    }
    raise();
    layout();
}

void AdOverlay::showInterstitial() {
    // A request while one is already up is ignored, so two never stack.
    if (interstitial_) return;
    interstitial_ = art_.make("AdInterstitial");
    if (!interstitial_) return;
    interstitial_->setName("adInterstitial");
    labelAd(*interstitial_);
    layer_->addChild(interstitial_);
    if (auto* close = interstitial_->findDescendant("closeBut")) {
        close->setArmed(true);
        close->addListener(events::tap, [this](Event&) { closeInterstitial(); });
    }
    raise();
    layout();
}

void AdOverlay::closeInterstitial() {
    if (!interstitial_) return;
    layer_->removeChild(interstitial_.get());
    interstitial_.reset();
}

void AdOverlay::layout() {
    double W = stage_.width(), H = stage_.height();
    if (banner_) {
        Rect b = banner_->localBounds();
        // The smaller ratio wins, so the banner fits both the 70 px band and the screen width. Art
        // of 728 by 90 on an 800-wide stage gets 70 / 90, about 0.78; on a 320-wide stage the
        // width decides, about 0.44.
        double s = b.h > 0 ? std::min(AdManager::kBannerHeight / b.h, W / std::max(1.0, b.w)) : 1;
        banner_->setScaleX(s);
        banner_->setScaleY(s);
        // This places the art's origin, so the banner is centred only if that origin is at its
        // horizontal middle.
        banner_->setX(W / 2);
        banner_->setY((AdManager::kBannerHeight - b.h * s) / 2);
    }
    if (interstitial_) {
        Rect b = interstitial_->localBounds();
        if (b.w > 0 && b.h > 0) {
            // Width and height scale separately to fill the screen, so the picture may stretch:
            // 800 by 480 art on a 1200 by 600 stage gets 1.5 and 1.25.
            interstitial_->setScaleX(W / b.w);
            interstitial_->setScaleY(H / b.h);
        }
    }
}

}  // namespace pc
