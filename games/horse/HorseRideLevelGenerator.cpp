/*
 * Feeds the run with groups of one obstacle and two items, made on a repeating timer. Each new
 * clip goes both onto the layer, to be drawn, and into objArr_ or ptArr_, which eventFun walks to
 * move and test it. A hit stops the timer and resetFun starts it again with another period.
 */
#include "engine/display/Clip.h"
#include "engine/util/Random.h"
#include "games/horse/HorseGame.h"
#include "games/horse/HorseRideFrames.h"
#include "games/horse/HorseRideLevel.h"

namespace pc {

using namespace horseride;

void HorseRideLevel::startGenerator(double periodMs) {
    // Only one generator runs at a time.
    stopGenerator();
    generator_ = game_.ownForScreen(game_.every(periodMs, 0, [this](int) { objGen(); }));
}

void HorseRideLevel::stopGenerator() {
    if (generator_) generator_->cancel();
    generator_.reset();
}

void HorseRideLevel::objGen() {
    // The timer may still fire after the progress clip has cleared this flag, and then nothing is
    // made.
    if (!objectBool) return;
    Clip* layer = clip(kLayer);
    if (!layer) return;
    auto obstacle = game_.factory().make(kObstacle, *layer);
    if (!obstacle) return;
    obstacle->gotoAndStop(static_cast<int>(game_.random().between(2, 4)));
    obstacle->setX(kObstacleX);
    obstacle->setY(kObstacleY);
    // Obstacles and items scroll every tick: the window draws them between ticks.
    obstacle->setSmoothMotion(true);
    objArr_.push_back({obstacle, false});

    const double offsets[2][2] = {{kItem1Dx, kItem1Dy}, {kItem2Dx, kItem2Dy}};
    for (const auto& offset : offsets) {
        auto item = game_.factory().make(kItem);
        // A failed item ends the group early; the obstacle already placed stays in the run.
        if (!item) return;
        item->setScaleX(item->scaleX() - kItemShrink);
        item->setScaleY(item->scaleY() - kItemShrink);
        layer->addChild(item);
        item->gotoAndStop(static_cast<int>(game_.random().between(1, 3)));
        // Items are placed relative to their obstacle, so moving the obstacle's start carries both
        // along.
        item->setX(obstacle->x() + offset[0]);
        item->setY(obstacle->y() + offset[1]);
        item->setSmoothMotion(true);
        ptArr_.push_back({item, false});
    }
}

}  // namespace pc
