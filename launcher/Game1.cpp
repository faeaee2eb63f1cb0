#include "launcher/Game1.h"

#include "engine/core/Engine.h"
#include "engine/display/Clip.h"

namespace pc {

Game1::Game1(Engine& engine, Ports& ports, const ModuleRegistry& registry)
    : engine_(engine), ports_(ports), registry_(registry), view_(std::make_shared<Container>()) {
    view_->setName("game1");
}

Game1::~Game1() {
    unload();
}

void Game1::dd() {
    unload();
    moduleHolder_ = std::make_shared<Container>();
    moduleHolder_->setName("sp");
    LoadCallbacks<LoadedModule> cb;
    cb.complete = [this](const LoadedModule& m) { completeHandler(m); };
    cb.error = [this](const std::string& e) { IOErrorHandler(e); };
    loading_ = ports_.loader.loadModule(path1, std::move(cb));
}

void Game1::completeHandler(const LoadedModule& loaded) {
    loading_.reset();
    // A package whose game code this build does not have is a load error like any other.
    if (!loaded.library || !registry_.has(loaded.library->game)) {
        IOErrorHandler("no game code for module " + loaded.id);
        return;
    }
    ModuleEnv env{engine_.stage(), engine_.scheduler(), engine_.tweens(), engine_.random(), ports_,
                  loaded};
    module_ = registry_.create(loaded.library->game, std::move(env));
    if (!module_ || !module_->root()) {
        module_.reset();
        IOErrorHandler("module " + loaded.id + " made no game");
        return;
    }
    moduleHolder_->addChild(module_->root());
    if (onGameLoaded) onGameLoaded();
    view_->addChild(moduleHolder_);
    module_->start();
}

// The playfield shows why nothing came (the back button above it still works), and the
// reason goes to whoever listens.
void Game1::IOErrorHandler(const std::string& error) {
    loading_.reset();
    if (onLoadError) onLoadError(path1, error);
    if (!moduleHolder_ || !failurePicture) return;
    if (auto picture = failurePicture()) {
        picture->setName(kFailureName);
        moduleHolder_->addChild(picture);
        if (!moduleHolder_->parent()) view_->addChild(moduleHolder_);
    }
}

void Game1::unload() {
    if (loading_) {
        loading_->cancel();  // a late result is dropped by the loader
        loading_.reset();
    }
    if (module_) {
        module_->unload();
        remainingAfterUnload_ = module_->context().remainingTotal();
        module_.reset();
    }
    if (moduleHolder_) {
        view_->removeChild(moduleHolder_.get());
        moduleHolder_->removeAllChildren();
        moduleHolder_.reset();
    }
}

}  // namespace pc
