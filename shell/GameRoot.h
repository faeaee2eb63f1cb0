#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/module/GameModule.h"
#include "engine/timeline/ClipFactory.h"

namespace pc {

// Base of every game module: owns the module's context, a clip factory over its library,
// the root clip (whose labelled frames are the screens, each with a set-up), a table of
// numeric fields, and helpers whose results the context owns.
class GameRoot : public GameModule {
  public:
    // Custom event dispatched on the root when the module's own load completes.
    static constexpr const char* kLoadComplete = "moduleLoadComplete";

    GameRoot(ModuleEnv env, const std::string& rootSymbol);
    ~GameRoot() override;

    const std::string& id() const override { return env_.module.id; }
    std::shared_ptr<Clip> root() override { return root_; }
    ModuleContext& context() override { return context_; }
    // Runs the set-up of the root's current frame (the preloader) once; later calls do nothing.
    void start() override;
    void unload() override;
    std::string screen() const override;
    std::vector<std::pair<std::string, double>> fields() const override;
    bool setField(const std::string& name, double value) override;
    // Stops the root on `label`, running its set-up (again, when already there); false for
    // a label the root does not have.
    bool goToScreen(const std::string& label) override;

    Clip& rootClip() { return *root_; }
    Stage& stage() { return env_.stage; }
    Scheduler& scheduler() { return env_.scheduler; }
    TweenManager& tweens() { return env_.tweens; }
    Random& random() { return env_.random; }
    Ports& ports() { return env_.ports; }
    ClipFactory& factory() { return factory_; }
    // Where the module's package was loaded from.
    const std::string& moduleAddress() const { return env_.module.address; }
    // The name sounds of this module are played under.
    const std::string& packageName() const { return packageName_; }

    // The game name key ("tesmuir"), set by the preloader.
    std::string gameName;

    // Nearest descendant of the root with this instance name, as a T; a miss is counted.
    template <class T = Clip>
    T* find(const std::string& name) {
        return counted<T>(root_ ? root_->findDescendantAs<T>(name) : nullptr);
    }
    // Nearest descendant of `parent` with this name, as a T; a miss (or no parent) is counted.
    template <class T = Clip>
    T* findIn(DisplayObject* parent, const std::string& name) {
        auto* c = parent ? asContainer(*parent) : nullptr;
        return counted<T>(c ? c->findDescendantAs<T>(name) : nullptr);
    }
    // The same lookup for elements that may be absent; a miss is not counted.
    template <class T = Clip>
    T* lookup(const std::string& name) const {
        return root_ ? root_->findDescendantAs<T>(name) : nullptr;
    }
    // Lookups inside game code that found nothing (must stay 0); also the read-only field
    // "lookupFailures".
    int lookupFailures() const override { return lookupFailures_; }
    // Counts a failed lookup made by shell code (an unknown player or element name).
    void noteLookupFailure() { ++lookupFailures_; }

    // A listener on the whole screen, owned by the context.
    HandlePtr listenStage(const std::string& type, Listener fn);
    // A listener on an element of the module; it dies with the element (and at unload).
    HandlePtr listen(DisplayObject& element, const std::string& type, Listener fn);
    // A listener on an element that ends when the next screen set-up starts (set-ups may run
    // again on the same elements: their listeners must not pile up).
    HandlePtr listenOnScreen(DisplayObject& element, const std::string& type, Listener fn);
    // Ends `handle` when the next screen set-up starts; returns it.
    HandlePtr ownForScreen(HandlePtr handle);
    // Starts something kept for the module's life once: while the handle kept under `key` is
    // alive, later calls return it instead of starting another.
    HandlePtr keepOnce(const std::string& key, const std::function<HandlePtr()>& start);
    // Context-owned time and animation helpers.
    HandlePtr delay(double ms, std::function<void()> fn) {
        return context_.delay(ms, std::move(fn));
    }
    HandlePtr every(double ms, int count, std::function<void(int)> fn) {
        return context_.every(ms, count, std::move(fn));
    }
    HandlePtr onTick(std::function<void()> fn) { return context_.onTick(std::move(fn)); }
    HandlePtr slide(DisplayObject& e, std::vector<PropChange> changes, const SlideParams& params,
                    std::function<void()> done = {}) {
        return context_.slide(e, std::move(changes), params, std::move(done));
    }
    HandlePtr transition(DisplayObject& e, const TransitionParams& params,
                         std::function<void()> done = {}) {
        return context_.transition(e, params, std::move(done));
    }
    // A frame cue bound to every instance of a symbol of this module, owned by the context.
    HandlePtr symbolCue(const std::string& symbol, int frame, FrameCue fn);

    // Bytes of the module's own package: loaded and total (the module is whole once it runs).
    LoadProgress moduleProgress() const { return moduleProgress_; }
    void setModuleProgress(LoadProgress p) { moduleProgress_ = p; }

  protected:
    // Binds a screen's set-up to the root's frame with this label (or number).
    void setup(const std::string& label, std::function<void()> fn);
    void setupFrame(int frame, std::function<void()> fn);
    // Registers a numeric member under a name for fields() and setField().
    void field(const std::string& name, int& member);
    void field(const std::string& name, double& member);

  private:
    template <class T>
    T* counted(T* found) {
        if (!found) ++lookupFailures_;
        return found;
    }
    void runSetup(int frame);

    struct Field {
        std::string name;
        int* i = nullptr;
        double* d = nullptr;
    };

    ModuleEnv env_;
    ModuleContext context_;
    ClipFactory factory_;
    std::string rootSymbol_;
    std::string packageName_;
    std::shared_ptr<Clip> root_;
    std::map<int, std::function<void()>> setups_;
    std::vector<Field> fields_;
    std::vector<HandlePtr> screenHandles_;
    std::map<std::string, HandlePtr> kept_;
    int lookupFailures_ = 0;
    bool started_ = false;
    LoadProgress moduleProgress_;
};

}  // namespace pc
