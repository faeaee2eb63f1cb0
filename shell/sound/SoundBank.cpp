#include "shell/sound/SoundBank.h"

#include <algorithm>

#include "engine/display/Clip.h"
#include "shell/GameRoot.h"

namespace pc {

namespace {
constexpr int kLoop = 1000;
}

// The table's slots and their silent channels are made with the module, not at its first
// title: a slot is empty (null) until the bank is built or a sound starts there.
SoundBank::SoundBank(GameRoot& game, const SoundBankTable& table) : game_(game), table_(table) {
    makeSlots();
    SoundPort& port = game_.ports().sound;
    silent_.reserve(table_.slots.size());
    for (size_t i = 0; i < table_.slots.size(); ++i) silent_.push_back(port.silent());
}

void SoundBank::makeSlots() {
    slots_.clear();
    for (auto& s : table_.slots) slots_.try_emplace(s);
    otherSlots_ = false;
}

// Every title set-up builds the bank again: the table's slots keep their places, and a slot's
// silent channel is handed out again while nothing changed it.
void SoundBank::build() {
    SoundPort& port = game_.ports().sound;
    port.stopAll();
    if (otherSlots_) makeSlots();
    for (size_t i = 0; i < table_.slots.size(); ++i) {
        auto& quiet = silent_[i];
        if (quiet->volume() != 1) quiet = port.silent();
        slots_[table_.slots[i]] = quiet;
    }
}

Clip* SoundBank::toggle(const char* name) const {
    return game_.lookup<Clip>(name);
}

// A toggle that is not on the screen (the preloaders) counts as on.
bool SoundBank::musicOn() const {
    Clip* t = toggle("snd_mc");
    return !t || t->currentFrame() == 1;
}

bool SoundBank::effectsOn() const {
    Clip* t = toggle("snd_mc1");
    return !t || t->currentFrame() == 1;
}

void SoundBank::start(const std::string& sound, int repeats, const std::string& slot,
                      double volume) {
    auto ch = game_.ports().sound.play(game_.packageName(), sound, repeats, slot);
    if (!ch) return;
    if (volume != 1) ch->setVolume(volume);
    game_.context().own(ch);
    auto [it, added] = slots_.try_emplace(slot);
    it->second = std::move(ch);
    otherSlots_ = otherSlots_ || added;  // a slot the table does not name
}

bool SoundBank::play(const std::string& player) {
    auto it = std::find_if(table_.effects.begin(), table_.effects.end(),
                           [&](const EffectPlayer& p) { return p.name == player; });
    if (it == table_.effects.end()) {
        game_.noteLookupFailure();
        return false;
    }
    if (effectsOn()) start(it->sound, it->repeats, it->slot, 1);
    return true;
}

bool SoundBank::playMusic(const std::string& player) {
    auto it = std::find_if(table_.music.begin(), table_.music.end(),
                           [&](const MusicPlayer& p) { return p.name == player; });
    if (it == table_.music.end()) {
        game_.noteLookupFailure();
        return false;
    }
    stopSlot("bgChannel");
    if (musicOn()) start(it->sound, kLoop, "bgChannel", it->volume);
    return true;
}

void SoundBank::stopSlot(const std::string& slot) {
    auto it = slots_.find(slot);
    if (it != slots_.end() && it->second) it->second->stop();
}

std::shared_ptr<SoundChannel> SoundBank::slot(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second;
}

const MusicPlayer* SoundBank::musicFor(const std::string& screen) const {
    for (auto& m : table_.music)
        if (std::find(m.screens.begin(), m.screens.end(), screen) != m.screens.end()) return &m;
    return nullptr;
}

void SoundBank::music(Event& e) {
    if (!e.target || e.target->name() != "snd1_mc") return;
    Clip* t = toggle("snd_mc");
    if (!t) return;
    if (t->currentFrame() == 1) {
        stopSlot("bgChannel");
        t->gotoAndStop(2);
        return;
    }
    const MusicPlayer* m = musicFor(game_.screen());
    if (!m) return;
    stopSlot("bgChannel");  // never two loops on the music slot
    start(m->sound, kLoop, "bgChannel", m->volume);
    t->gotoAndStop(1);
}

void SoundBank::musicFun1(Event& e) {
    if (!e.target || e.target->name() != "snd1_mc1") return;
    Clip* t = toggle("snd_mc1");
    if (!t) return;
    if (t->currentFrame() == 1) {
        t->gotoAndStop(2);
        for (auto& s : table_.effectsOffStops) stopSlot(s);
        return;
    }
    t->gotoAndStop(1);
    for (auto& r : table_.effectsOnRestarts) {
        if (game_.screen() != r.screen) continue;
        Clip* c = game_.lookup<Clip>(r.clip);
        if (c && std::find(r.frames.begin(), r.frames.end(), c->currentFrame()) != r.frames.end())
            play(r.player);
    }
}

void SoundBank::listenToggles() {
    // Every title set-up asks again; a second pair of listeners would flip each toggle twice.
    if (toggleListeners_.size() == 2 && toggleListeners_[0]->alive() &&
        toggleListeners_[1]->alive())
        return;
    for (auto& h : toggleListeners_) h->cancel();
    toggleListeners_.clear();
    toggleListeners_.push_back(
        game_.listen(game_.rootClip(), events::pointerDown, [this](Event& e) { music(e); }));
    toggleListeners_.push_back(
        game_.listen(game_.rootClip(), events::pointerDown, [this](Event& e) { musicFun1(e); }));
}

}  // namespace pc
