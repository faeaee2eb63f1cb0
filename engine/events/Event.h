#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/geom/Geometry.h"

namespace pc {

class DisplayObject;

// Names of the events the stage dispatches; any other name is a custom event.
namespace events {
inline constexpr const char* pointerDown = "pointerDown";
inline constexpr const char* pointerUp = "pointerUp";
inline constexpr const char* pointerMove = "pointerMove";
inline constexpr const char* tap = "tap";
inline constexpr const char* rollOver = "rollOver";  // does not bubble
inline constexpr const char* pointerOut = "pointerOut";
inline constexpr const char* keyDown = "keyDown";

// The names above as small numbers, so that listener lists match them without comparing
// strings; every other name is `custom` (and is then compared by name).
enum class TypeId : std::uint8_t {
    pointerDown,
    pointerUp,
    pointerMove,
    tap,
    rollOver,
    pointerOut,
    keyDown,
    custom
};
TypeId typeIdOf(std::string_view type);
}  // namespace events

// One event on its way from its target up through the target's parents.
struct Event {
    std::string type;
    bool bubbles = true;
    DisplayObject* target = nullptr;         // where the event happened
    DisplayObject* currentTarget = nullptr;  // whose listener is running now
    Point stagePoint;                        // pointer position in stage pixels
    std::string key;                         // keyDown: the key's name

    // Lets the current element's remaining listeners run, then ends the bubbling.
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

}  // namespace pc
