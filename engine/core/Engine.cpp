/*
 * Builds the engine so that scheduler frames step the stage.
 */
#include "engine/core/Engine.h"

namespace pc {

Engine::Engine(double w, double h, std::uint64_t seed)
    : stage_(std::make_shared<Stage>(w, h)), tweens_(scheduler_, 800, 480), random_(seed) {
    // Captures `this`, so the engine must stay put.
    scheduler_.setFrameHandler([this] { stage_->advanceFrame(); });
}

}  // namespace pc
