/*
 * Sets up an engine with recording or inert ports and the fixture library, and a game on top of
 * it, for the shell tests. Harness owns the engine, the ports and the library; FixtureGame takes
 * its environment from Harness::env() and puts its root on the harness's stage. A Harness
 * therefore has to be made before its game and outlive it. What the game plays lands in soundLog,
 * which sounds() turns into short lines and empties.
 */
#pragma once
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/library/LibraryParser.h"
#include "engine/ports/Ports.h"
#include "platform/ads/AdServices.h"
#include "platform/headless/HeadlessPorts.h"
#include "platform/headless/HeadlessSoundPort.h"
#include "shell/GameRoot.h"
#include "shell/controls/Hover.h"
#include "shell/sound/SoundBank.h"

namespace pc::test {

// App bytes as the test sets them; loads nothing.
class FakeLoader : public LoaderPort {
  public:
    LoadProgress app{1, 1};
    HandlePtr loadModule(const std::string&, LoadCallbacks<LoadedModule>) override {
        return nullptr;
    }
    HandlePtr loadPicture(const std::string&, LoadCallbacks<LoadedPicture>) override {
        return nullptr;
    }
    LoadProgress appProgress() const override { return app; }
    void poll() override {}
};

class FakePicture : public PicturePort {
  public:
    std::vector<std::uint8_t> drawJpeg(const DisplayObject&, int, int, std::uint32_t,
                                       int) override {
        return {};
    }
};

inline std::shared_ptr<const Library> fixtureLibrary() {
    std::ifstream in(PETCARE_SHELL_FIXTURE);
    std::stringstream ss;
    ss << in.rdbuf();
    return std::make_shared<const Library>(parseLibrary(ss.str(), "shell.txt"));
}

// The engine, recording ports and the fixture library.
struct Harness {
    Engine engine{800, 480, 7};
    // Sounds have a log of their own, so save, print and link events do not mix with what sounds()
    // reads.
    EventLog log, soundLog;
    HeadlessSoundPort sound{soundLog};
    FakeLoader loader;
    HeadlessSaveDialog save{log};
    HeadlessPrintPort print{log};
    HeadlessLinkPort link{log};
    NoAdService ads;
    HeadlessSystemPort system;
    FakePicture picture;
    // Refers to the ports above, so it has to stay below them: members are made in the order of
    // their declaration.
    Ports ports{sound, loader, save, print, link, ads, system, picture};
    std::shared_ptr<const Library> library = fixtureLibrary();

    ModuleEnv env() {
        return {engine.stage(),  engine.scheduler(),
                engine.tweens(), engine.random(),
                ports,           LoadedModule{"900", "", library}};
    }
    void frames(int n) { engine.scheduler().advanceFrames(n); }

    // Sound events since the last call, one line each: "start SOUND SLOT REPEATS",
    // "stop SOUND SLOT", "volume SOUND VOLUME", "stopAll".
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        // Picks one value out of a flat JSON line by its key. The match ends at the first comma,
        // quote or closing brace, so "repeats":1000 gives 1000; a missing key gives an empty
        // string. This is enough for names without those characters.
        auto field = [](const std::string& j, const std::string& k) {
            std::smatch m;
            std::regex re("\"" + k + "\":\"?([^,\"}]*)");
            return std::regex_search(j, m, re) ? m[1].str() : std::string();
        };
        for (auto& j : soundLog.entries()) {
            std::string ev = field(j, "event");
            if (ev == "start")
                out.push_back("start " + field(j, "sound") + " " + field(j, "slot") + " " +
                              field(j, "repeats"));
            else if (ev == "stop")
                out.push_back("stop " + field(j, "sound") + " " + field(j, "slot"));
            else if (ev == "volume")
                out.push_back("volume " + field(j, "sound") + " " + field(j, "volume"));
            else
                out.push_back(ev);
        }
        // Without this the next call would report the same events again.
        soundLog.drain();
        return out;
    }
};

// The centre of an element's box on the stage.
inline Point centre(DisplayObject& e) {
    Rect b = e.stageBounds();
    // A box at 10, 20 that is 30 wide and 40 high gives 25, 40.
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// A pointer that moves onto the element's centre and taps there.
inline void tap(Harness& h, DisplayObject& e) {
    Point p = centre(e);
    // The move lets listeners for pointer moves react before the press.
    h.engine.stage().pointerMove(p.x, p.y);
    h.engine.stage().pointerDown(p.x, p.y);
    h.engine.stage().pointerUp(p.x, p.y);
}

// A game on the fixture root whose set-ups the tests give.
class FixtureGame : public GameRoot {
  public:
    // The bank is declared before the hover because the hover is built with it.
    FixtureGame(Harness& h, const SoundBankTable& table, bool togglesGrowMore = true)
        : GameRoot(h.env(), "TestGame"), bank(*this, table), hover(*this, bank, togglesGrowMore) {
        h.engine.stage().addChild(root());
    }
    using GameRoot::field;
    using GameRoot::setup;
    using GameRoot::setupFrame;

    // Public, so that tests can play sounds and read slots directly.
    SoundBank bank;
    Hover hover;
};

}  // namespace pc::test
