#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace pc {

class Clip;

// The root of the display tree, "the whole screen": turns pointer and key input into
// events on elements, steps playing clips on frame ticks, moves a dragged element.
class Stage : public Container {
  public:
    Stage(double width, double height) : width_(width), height_(height) { stageRoot_ = true; }
    bool isStage() const override { return true; }
    double width() const { return width_; }
    double height() const { return height_; }
    // The screen changed size (a window resize).
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    // Steps every playing clip on the stage by one frame. Clips created, or moved to
    // another frame, during this walk are not stepped again in it.
    void advanceFrame();

    // Whether a smoothly moving element on this stage is between two different positions
    // (the window then draws every display refresh, not only at ticks).
    bool hasMotionBetweenTicks() const;

    // Pointer input in stage pixels.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // A key press, dispatched on the stage; while a key capture is set it goes there instead
    // (a modal panel typing into a field).
    void keyDown(const std::string& name);
    void setKeyCapture(std::function<void(const std::string&)> fn) { keyCapture_ = std::move(fn); }

    // The element a pointer event at `p` goes to: the deepest visible element taking
    // taps whose drawing covers the point, or the stage.
    DisplayObject* hitTarget(Point p);
    // Whether the element under the pointer or one of its ancestors is armed.
    bool isOverArmed();
    Point pointer() const { return pointer_; }

    // The element's origin follows the pointer on every move until stopDrag.
    void startDrag(DisplayObject& obj);
    void stopDrag() { drag_.reset(); }
    DisplayObject* dragged() const { return drag_.lock().get(); }

    // Diagnostics for the runner: gotos to unknown labels or out-of-range frames.
    void noteBadGoto(const std::string& what);
    int badGotoCount() const { return badGotoCount_; }
    void setBadGotoHook(std::function<void(const std::string&)> fn) {
        badGotoHook_ = std::move(fn);
    }

    // Counts frame ticks of every stage; a clip notes the count when its frame changes, so a
    // tick can tell the clips that something else moved during its own walk.
    static std::uint64_t tickCount() { return tickCount_.load(std::memory_order_relaxed); }

  private:
    friend class DisplayObject;
    friend class Container;
    // Puts a marked element on the weak list whose positions each tick notes.
    void listSmooth(DisplayObject& obj);
    // Notes the positions of the listed elements as the tick begins; drops the dead and the
    // unmarked.
    void noteTickStart();

    std::shared_ptr<DisplayObject> targetAt(Point p);
    // Sends pointerOut / rollOver when the element under the pointer changes.
    void updateOver(const std::shared_ptr<DisplayObject>& target);
    void dispatchPointer(const std::shared_ptr<DisplayObject>& target, const char* type);

    double width_, height_;
    std::function<void(const std::string&)> keyCapture_;
    Point pointer_;
    bool pointerSeen_ = false;
    std::weak_ptr<DisplayObject> over_;
    const DisplayObject* overRaw_ = nullptr;  // over_'s address, compared without a lock
    bool hadOver_ = false;
    bool overIsStage_ = false;  // the stage may not be owned by a shared_ptr
    // The over element and its ancestors, each with its address (compared without a lock).
    struct OverLink {
        const DisplayObject* obj = nullptr;
        std::weak_ptr<DisplayObject> weak;
    };
    std::vector<OverLink> overChain_;
    // Room for updateOver's lists, kept between calls (a nested call makes its own).
    std::vector<const DisplayObject*> oldChainRoom_;
    std::vector<DisplayObject*> chainRoom_;
    std::vector<std::shared_ptr<DisplayObject>> enteredRoom_;
    std::weak_ptr<DisplayObject> down_;
    bool downIsStage_ = false;
    std::weak_ptr<DisplayObject> drag_;
    int badGotoCount_ = 0;
    // The playing clips of the last tick, in tree order: kept while no tree changes (the
    // next tick would collect the same list).
    std::vector<std::weak_ptr<DisplayObject>> tickClips_;
    std::uint64_t tickClipsVersion_ = 0;
    bool tickClipsValid_ = false;
    bool advancing_ = false;
    static inline std::atomic<std::uint64_t> tickCount_{0};
    std::vector<std::weak_ptr<DisplayObject>> smooth_;
    std::function<void(const std::string&)> badGotoHook_;
};

}  // namespace pc
