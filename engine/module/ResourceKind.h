#pragma once

namespace pc {

// What a module can start and must cancel when it is unloaded.
enum class ResourceKind { timer, delay, tickListener, stageListener, tween, sound, other };

inline constexpr int kResourceKinds = 7;

}  // namespace pc
