/*
 * Runs a module's screens as frames of one root clip. A set-up is bound to a frame by a cue, so
 * moving the root there runs it; start() and a repeated goToScreen() call it directly. Each set-up
 * first ends the handles kept for the screen before, while the context owns the rest until unload.
 * Set-ups must be bound before start(), which runs only once.
 */
#include "shell/GameRoot.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace pc {

namespace {

// The module's package is whole when its code runs: loaded = total = the file's size. When
// the size cannot be read (a module built in memory) one byte stands for "all of it".
LoadProgress wholePackage(const std::string& address) {
    std::error_code ec;
    auto size = address.empty() ? 0 : std::filesystem::file_size(address, ec);
    // On failure file_size() sets ec and returns a huge value, so ec must be tested as well as
    // zero. A total of at least 1 also avoids a 0/0 progress.
    if (ec || size == 0) size = 1;
    return {size, size};
}

}  // namespace

// Members are built in declaration order, so env_ is filled first and the others read it, not the
// moved-from parameter. Without a library an empty one is used.
GameRoot::GameRoot(ModuleEnv env, const std::string& rootSymbol)
    : env_(std::move(env)),
      context_(env_.scheduler, &env_.tweens),
      factory_(env_.module.library ? env_.module.library : std::make_shared<const Library>()),
      rootSymbol_(rootSymbol),
      packageName_(env_.module.library && !env_.module.library->packageName.empty()
                       ? env_.module.library->packageName
                       : env_.module.id),
      moduleProgress_(wholePackage(env_.module.address)) {
    root_ = factory_.make(rootSymbol_);
    if (root_) root_->setName(rootSymbol_);
}

GameRoot::~GameRoot() {
    context_.unloadAll();
}

void GameRoot::start() {
    if (started_ || !root_) return;
    // Set before the set-up runs, so a set-up that calls start() does not run itself again.
    started_ = true;
    runSetup(root_->currentFrame());
}

void GameRoot::unload() {
    context_.unloadAll();
    // A tool in hand must not leave the launcher with a hidden pointer or a dragged clip.
    for (DisplayObject* o = stage().dragged(); o; o = o->parent())
        if (o == root_.get()) {
            stage().stopDrag();
            break;
        }
    ports().system.setPointerVisible(true);
}

std::string GameRoot::screen() const {
    return root_ ? root_->currentLabel() : std::string();
}

std::vector<std::pair<std::string, double>> GameRoot::fields() const {
    std::vector<std::pair<std::string, double>> out;
    out.reserve(fields_.size());
    for (auto& f : fields_) out.emplace_back(f.name, f.i ? static_cast<double>(*f.i) : *f.d);
    // Read-only, so scenarios can check that game code found every element it looked for.
    out.emplace_back("lookupFailures", lookupFailures_);
    return out;
}

bool GameRoot::setField(const std::string& name, double value) {
    for (auto& f : fields_) {
        if (f.name != name) continue;
        if (f.i) {
            // lround() has no defined result for NaN or infinity. Halves round away from zero: 2.5
            // stores 3.
            if (!std::isfinite(value)) return false;
            *f.i = static_cast<int>(std::lround(value));
        } else {
            *f.d = value;
        }
        return true;
    }
    return false;
}

bool GameRoot::goToScreen(const std::string& label) {
    if (!root_) return false;
    int frame = root_->symbol().frameOfLabel(label);
    if (frame == 0) return false;
    if (root_->currentFrame() == frame) {
        // Going to the frame shown runs no cues; the set-up still restarts the screen.
        root_->stop();
        runSetup(frame);
    } else {
        // The cue bound by setupFrame() runs the set-up here, so calling runSetup() as well would
        // run it twice.
        root_->gotoAndStop(frame);
    }
    return true;
}

HandlePtr GameRoot::listenStage(const std::string& type, Listener fn) {
    return context_.own(ResourceKind::stageListener, stage().addListener(type, std::move(fn)));
}

HandlePtr GameRoot::listen(DisplayObject& element, const std::string& type, Listener fn) {
    return context_.own(ResourceKind::other, element.addListener(type, std::move(fn)));
}

HandlePtr GameRoot::listenOnScreen(DisplayObject& element, const std::string& type, Listener fn) {
    return ownForScreen(listen(element, type, std::move(fn)));
}

HandlePtr GameRoot::ownForScreen(HandlePtr handle) {
    if (!handle) return handle;
    context_.own(ResourceKind::other, handle);
    // Dead handles are swept at each addition, so a screen that starts many short-lived things
    // does not grow the list without end.
    std::erase_if(screenHandles_, [](const HandlePtr& h) { return !h->alive(); });
    screenHandles_.push_back(handle);
    return handle;
}

HandlePtr GameRoot::keepOnce(const std::string& key, const std::function<HandlePtr()>& start) {
    // A map reference survives insertions, so `start` may itself keep something under another key.
    auto& h = kept_[key];
    if (!h || !h->alive()) h = start();
    return h;
}

HandlePtr GameRoot::symbolCue(const std::string& symbol, int frame, FrameCue fn) {
    return context_.own(ResourceKind::other, factory_.addFrameCue(symbol, frame, std::move(fn)));
}

void GameRoot::setup(const std::string& label, std::function<void()> fn) {
    int frame = root_ ? root_->symbol().frameOfLabel(label) : 0;
    // Frame 0 means no such label; the miss is counted and nothing is bound.
    if (frame == 0) {
        ++lookupFailures_;
        return;
    }
    setupFrame(frame, std::move(fn));
}

void GameRoot::setupFrame(int frame, std::function<void()> fn) {
    if (!root_) return;
    bool bound = setups_.count(frame) != 0;
    setups_[frame] = std::move(fn);
    // Binding a frame again only swaps the function. A second cue would run the set-up twice on
    // each arrival.
    if (bound) return;
    Clip* self = root_.get();
    symbolCue(rootSymbol_, frame, [this, self, frame](Clip& c) {
        // The cue fires for every instance of the symbol; only the root itself may start a screen.
        if (&c == self) runSetup(frame);
    });
}

// The address is stored, so the member must live as long as this object. Exactly one of the two
// pointers is set, which fields() and setField() rely on.
void GameRoot::field(const std::string& name, int& member) {
    fields_.push_back({name, &member, nullptr});
}
void GameRoot::field(const std::string& name, double& member) {
    fields_.push_back({name, nullptr, &member});
}

void GameRoot::runSetup(int frame) {
    auto it = setups_.find(frame);
    if (it == setups_.end()) return;
    auto fn = it->second;  // a set-up may rebind set-ups
    // The old handles are moved out and cancelled before the set-up runs, so those it adds go into
    // an empty list and survive.
    auto ending = std::move(screenHandles_);
    screenHandles_.clear();
    for (auto& h : ending) h->cancel();
    fn();
}

}  // namespace pc
