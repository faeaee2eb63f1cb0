#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/timeline/ClipFactory.h"

namespace pc {

class Clip;
class Container;
class DisplayObject;
class ModuleContext;
class Random;

// A task a young child cannot pass alone, shown over the game before anything leaves the
// app: pick the sum of two numbers from 5 to 14 out of three big choices. The right choice
// closes the gate and lets the action run; a wrong one or the close button only closes it.
// The art is the module's `ParentalGate` symbol (children `gateQuestion`, `gateChoice1`..3,
// `gateClose`); a module without it gets a plain built-in panel with the same names.
class ParentalGate {
  public:
    static constexpr const char* kSymbol = "ParentalGate";

    // `host` (owned by a shared_ptr, usually the game's root clip) receives the panel on top.
    ParentalGate(Container& host, ClipFactory factory, ModuleContext& context, Random& random);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    // Shows a new task; `onPass` runs once, after the gate has closed, if it is passed.
    // A gate already open is replaced (its action is dropped).
    void open(std::function<void()> onPass);
    // Takes the panel away without running the action.
    void close();
    bool isOpen() const { return panel_ != nullptr; }

    // The task shown: the two numbers, the values of choices 1..3, and which one is right.
    int first() const { return firstAddend_; }
    int second() const { return secondAddend_; }
    const std::array<int, 3>& choices() const { return choices_; }
    int rightChoice() const { return rightChoice_; }
    // The panel while open (named `ParentalGate`), else null.
    Clip* panel() const { return panel_.get(); }

  private:
    void pick(int choice);
    void listen(DisplayObject& element, const char* type, std::function<void()> fn);

    std::weak_ptr<DisplayObject> host_;
    ClipFactory factory_;
    std::optional<ClipFactory> builtin_;
    ModuleContext& context_;
    Random& random_;
    std::shared_ptr<Clip> panel_;
    std::vector<HandlePtr> listeners_;
    std::function<void()> onPass_;
    int firstAddend_ = 0, secondAddend_ = 0, rightChoice_ = 1;
    std::array<int, 3> choices_{};
};

}  // namespace pc
