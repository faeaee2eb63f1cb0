#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/timeline/ClipFactory.h"
#include "shell/links/GateTask.h"

namespace pc {

class Clip;
class Container;
class DisplayObject;
class ModuleContext;
class Random;
class TextField;

// A task for grown-ups, shown over the game before anything leaves the app: the sum of two
// numbers written in words, its answer typed on a number pad and confirmed. The right answer
// closes the gate and lets the action run; the close button only closes it. A wrong answer
// shows a friendly "ask a grown-up" picture instead of the task, and for the next 30 s every
// gate that opens shows that picture, so guessing again at once gets nowhere.
//
// The art is the module's `ParentalGate` symbol: frame 1 the task (children `gateTitle`,
// `gateQuestion`, `gateAnswer`, `gateKey0`..`gateKey9`, `gateDel`, `gateOk`, `gateClose`),
// frame 2 the waiting picture (`gateTitle`, `gateMessage`, `gateClose`). A module without it
// gets a plain built-in panel with the same names.
class ParentalGate {
  public:
    static constexpr const char* kSymbol = "ParentalGate";
    static constexpr int kTaskFrame = 1, kWaitFrame = 2;
    static constexpr double kLockMs = 30000;
    static constexpr size_t kMaxDigits = 3;

    // `host` (owned by a shared_ptr, usually the game's root clip) receives the panel on top.
    ParentalGate(Container& host, ClipFactory factory, ModuleContext& context, Random& random);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    // Shows a new task (or, while locked, the waiting picture); `onPass` runs once, after the
    // gate has closed, if it is passed. A gate already open is replaced (its action dropped).
    void open(std::function<void()> onPass);
    // Takes the panel away without running the action.
    void close();
    bool isOpen() const { return panel_ != nullptr; }
    // Within kLockMs of a wrong answer.
    bool locked() const { return lock_ != nullptr; }

    // The task shown and the digits typed so far.
    const GateTask& task() const { return task_; }
    const std::string& typed() const { return typed_; }
    // The panel while open (named `ParentalGate`), else null.
    Clip* panel() const { return panel_.get(); }

  private:
    void showTask();
    void showWait();
    void press(char key);
    void submit();
    void armKey(const std::string& name, const std::string& text, std::function<void()> fn);
    void armClose();
    void listen(DisplayObject& element, const char* type, std::function<void()> fn);

    std::weak_ptr<DisplayObject> host_;
    ClipFactory factory_;
    std::optional<ClipFactory> builtin_;
    bool usingBuiltin_ = false;
    ModuleContext& context_;
    Random& random_;
    std::shared_ptr<Clip> panel_;
    std::vector<HandlePtr> listeners_;
    HandlePtr lock_;
    std::function<void()> onPass_;
    GateTask task_;
    std::string typed_;
    std::shared_ptr<TextField> answerField_;
};

}  // namespace pc
