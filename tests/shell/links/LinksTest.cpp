/*
 * Loads a small game with link buttons and follows a tap from the button through the parental gate
 * to the link port. LinkOuts builds or takes the address; one that may be opened brings up the
 * gate with a sum, and only the right answer passes the address on to RecordingLink. The other
 * ports do nothing. The engine's clock is moved by hand, so the wait after a wrong answer takes no
 * real time. The tests of addresses and of number words call their functions directly, without a
 * game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/TextField.h"
#include "engine/library/LibraryParser.h"
#include "engine/ports/Ports.h"
#include "engine/util/Random.h"
#include "shell/GameRoot.h"
#include "shell/links/EmptyLinkButton.h"
#include "shell/links/GateTask.h"
#include "shell/links/LinkAddress.h"
#include "shell/links/LinkOuts.h"
#include "shell/links/MoreGamesButton.h"
#include "shell/links/PreloaderLinkSpot.h"
#include "shell/links/StudioLogoButton.h"

using namespace pc;

namespace {

// --- Ports the link-outs do not use, and a link port that records what it is asked to open.
struct Silent : SoundChannel {
    void stop() override {}
    void setVolume(double) override {}
    double volume() const override { return 0; }
    bool playing() const override { return false; }
};
struct NoSound : SoundPort {
    std::shared_ptr<SoundChannel> play(const std::string&, const std::string&, int,
                                       const std::string&) override {
        // Hands out a channel and not null, so that a caller can stop it or set its volume at
        // once.
        return silent();
    }
    std::shared_ptr<SoundChannel> silent() override { return std::make_shared<Silent>(); }
    void stopAll() override {}
};
struct NoLoader : LoaderPort {
    HandlePtr loadModule(const std::string&, LoadCallbacks<LoadedModule>) override {
        return nullptr;
    }
    HandlePtr loadPicture(const std::string&, LoadCallbacks<LoadedPicture>) override {
        return nullptr;
    }
    LoadProgress appProgress() const override { return {1, 1}; }
    void poll() override {}
};
struct NoSave : SaveDialogPort {
    void save(std::vector<std::uint8_t>, const std::string&,
              std::function<void(const std::string&)>) override {}
};
struct NoPrint : PrintPort {
    std::unique_ptr<PrintJob> start() override { return nullptr; }
};
struct NoAds : AdPort {
    void initialise(const std::string&) override {}
    void showSmartBanner(const AdRequestFlags&) override {}
    bool interstitialReady() override { return false; }
    void showInterstitial() override {}
    void loadInterstitial(const std::string&, bool, const AdRequestFlags&) override {}
};
struct NoSystem : SystemPort {
    void setPointerVisible(bool) override {}
    void setHandCursor(bool) override {}
    void quit() override {}
};
struct NoPicture : PicturePort {
    std::vector<std::uint8_t> drawJpeg(const DisplayObject&, int, int, std::uint32_t,
                                       int) override {
        return {};
    }
};
struct RecordingLink : LinkPort {
    std::vector<std::string> opened;
    void open(const std::string& a) override { opened.push_back(a); }
};

// Four link buttons on the first screen, the preloader's hot spot on the second.
const char* kLibrary = R"(
package 900
game test
drawing btn box -30 -30 60 60
symbol MoreGamesButton
  layer
    span 1 drawing btn
end
symbol StudioLogoButton
  layer
    span 1 drawing btn
end
symbol EmptyLinkButton
  layer
    span 1 drawing btn
end
symbol PreloaderLinkSpot
  layer
    span 1 drawing btn
end
symbol TestGame frames=2
  label title 1
  label studio 2
  layer a
    span 1 instance MoreGamesButton name=moreBut x=100 y=60
  layer b
    span 1 instance StudioLogoButton name=logoBut x=200 y=60
  layer c
    span 1 instance EmptyLinkButton name=plainBut x=300 y=60
  layer d
    span 2 instance PreloaderLinkSpot name=PreloaderLinkSpot x=400 y=60
end
)";

// Adds nothing but the constructors; what the tests need is attached from outside by the fixture.
class TestGame : public GameRoot {
  public:
    using GameRoot::GameRoot;
};

// A test has to call load() before the other helpers, since they use the game and the link-outs
// that it makes. It may be called again in the same test to replace them.
class LinkOutsTest : public ::testing::Test {
  protected:
    // A game of the fixture loaded from `address`, with its link-outs attached.
    void load(const std::string& gameName, bool utm, LinkSettings settings,
              const std::string& address = "https://cdn.example.org/modules/111.pkg",
              const std::string& extraLibrary = "") {
        // The extra text is parsed together with the fixed one as a single library, so a test can
        // add symbols such as a ParentalGate of its own.
        auto lib =
            std::make_shared<const Library>(parseLibrary(std::string(kLibrary) + extraLibrary));
        game_ = std::make_unique<TestGame>(
            ModuleEnv{engine_.stage(), engine_.scheduler(), engine_.tweens(), engine_.random(),
                      ports_, LoadedModule{"900", address, lib}},
            "TestGame");
        engine_.stage().addChild(game_->root());
        // Holds the timeline on the first screen, where the buttons are; the hot spot is on the
        // second.
        game_->root()->stop();
        // The built link carries this name right after its base.
        game_->gameName = gameName;
        links_ = std::make_unique<LinkOuts>(*game_, address, utm, settings);
        // The old buttons were made with the link-outs of the load before, so a second load needs
        // new ones.
        buttons_.clear();
        buttons_.push_back(std::make_unique<MoreGamesButton>(*links_));
        buttons_.push_back(std::make_unique<StudioLogoButton>(*links_));
        buttons_.push_back(std::make_unique<EmptyLinkButton>(*links_));
        buttons_.push_back(std::make_unique<PreloaderLinkSpot>(*links_));
        for (auto& b : buttons_) b->attach(*game_);
    }
    // Pointer down and up on the centre of the named element, as the runner's `tap` does.
    void tap(const std::string& name) {
        DisplayObject* e = game_->root()->findDescendant(name);
        ASSERT_NE(e, nullptr) << name;
        Rect b = e->stageBounds();
        // Checks first that the pointer would reach this very element, so a button covered by
        // something else fails here with its name. For moreBut, placed at 100, 60 with a box from
        // 70, 30 to 130, 90, the point is 100, 60.
        ASSERT_EQ(engine_.stage().hitTarget({b.x + b.w / 2, b.y + b.h / 2}), e)
            << name << " is not the target";
        engine_.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        engine_.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
    // The panel is in the display tree only while the gate is open, so finding its name is enough.
    bool gateShown() { return game_->root()->findDescendant("ParentalGate") != nullptr; }
    // Types the gate's answer (or one more than it) on the pad and confirms.
    void answer(bool right) {
        // For sixty-four plus fifty-eight the right answer is 122, typed as gateKey1, gateKey2,
        // gateKey2 and confirmed with gateOk; the wrong one is 123. The gate must be showing its
        // task, as the keys are missing from the waiting picture.
        const int a = links_->gate().task().answer() + (right ? 0 : 1);
        for (char d : std::to_string(a)) tap(std::string("gateKey") + d);
        tap("gateOk");
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // buttons go before the link-outs, the link-outs before the game, and the game before the
    // ports and the engine it uses.
    Engine engine_{800, 480, 7};
    NoSound sound_;
    NoLoader loader_;
    NoSave save_;
    NoPrint print_;
    RecordingLink link_;
    NoAds ads_;
    NoSystem system_;
    NoPicture picture_;
    Ports ports_{sound_, loader_, save_, print_, link_, ads_, system_, picture_};
    std::unique_ptr<TestGame> game_;
    std::unique_ptr<LinkOuts> links_;
    std::vector<std::unique_ptr<LinkButton>> buttons_;
};

TEST(LinkAddress, HostIsTheTextBetweenTheFirstSchemeMarkAndTheNextSlash) {
    struct Case {
        const char* address;
        const char* host;
    };
    for (auto c :
         {Case{"https://cdn.example.org/modules/111.pkg", "cdn.example.org"},
          Case{"http://games.example:8080", "games.example:8080"}, Case{"packages/113.pkg", ""},
          Case{"", ""}, Case{"file:///opt/petcare/113.pkg", ""}, Case{"x://a/b://c/d", "a"}})
        EXPECT_EQ(LinkAddress::getHost1(c.address), c.host) << c.address;
}

TEST(LinkAddress, OnlyWebAddressesMayBeOpened) {
    // Upper-case schemes count as well, and a host of one letter is enough.
    for (const char* ok :
         {"https://example.org/more?g=quillamor", "HTTP://EXAMPLE.ORG", "http://a"})
        EXPECT_TRUE(LinkAddress::isWebAddress(ok)) << ok;
    // Other schemes, a scheme with nothing after it, blanks, line breaks and text before the
    // scheme all rule an address out. The second entry is what a built link looks like when both
    // its base and its host are empty.
    for (const char* bad :
         {"", "quillamor&utm_source=", "brevandt", "javascript:alert(1)", "file:///etc/passwd",
          "ftp://example.org", "https://", "https://a b", "https://a\nb", "-https://a"})
        EXPECT_FALSE(LinkAddress::isWebAddress(bad)) << bad;
}

TEST_F(LinkOutsTest, BuiltLinksPerGameWithAnEmptyAndANonEmptyBase) {
    // With utm the link is the base, the game's name, &utm_source= and the host of the module's
    // address. Without it the host follows the name directly, as in brevandtcdn.example.org.
    struct Case {
        const char* game;
        bool utm;
        const char* base;
        const char* address;
        const char* link;
    };
    for (auto c : {
             Case{"quillamor", true, "", "https://cdn.example.org/m/111.pkg",
                  "quillamor&utm_source=cdn.example.org"},
             Case{"quillamor", true,
                  "https://more.example/?g=", "https://cdn.example.org/m/111.pkg",
                  "https://more.example/?g=quillamor&utm_source=cdn.example.org"},
             Case{"brevandt", false, "", "https://cdn.example.org/m/112.pkg",
                  "brevandtcdn.example.org"},
             Case{"brevandt", false,
                  "https://more.example/?g=", "https://cdn.example.org/m/112.pkg",
                  "https://more.example/?g=brevandtcdn.example.org"},
             // A module from a path in the app package: the host is empty, nothing fails.
             Case{"tesmuir", false, "https://more.example/?g=", "packages/113.pkg",
                  "https://more.example/?g=tesmuir"},
         }) {
        // The two settings are the base of the built link and the fixed address of the plain
        // button; the second plays no part here.
        load(c.game, c.utm, {c.base, ""}, c.address);
        EXPECT_EQ(links_->builtLink(), c.link) << c.game << " " << c.base;
    }
}

TEST_F(LinkOutsTest, RightAnswerOpensExactlyTheBuiltAddressAndAWrongOneNothing) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    EXPECT_TRUE(game_->root()->findDescendant("moreBut")->armed());

    // Closing the gate without an answer starts no wait: the next tap on a button gets a task
    // again.
    tap("logoBut");
    ASSERT_TRUE(gateShown());
    tap("gateClose");
    EXPECT_FALSE(gateShown());

    // A wrong answer drops the action and shows the waiting picture instead of the task.
    tap("moreBut");
    answer(false);
    ASSERT_TRUE(gateShown());
    EXPECT_EQ(links_->gate().panel()->currentFrame(), ParentalGate::kWaitFrame);
    // The keys are part of the task frame only, so nothing can be typed while the gate waits.
    EXPECT_EQ(game_->root()->findDescendant("gateKey1"), nullptr);
    tap("gateClose");
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(link_.opened.empty());

    // Lets the whole wait pass; before that the gate would open on its waiting picture and have no
    // keys for answer() to tap.
    engine_.advance(ParentalGate::kLockMs);
    tap("moreBut");
    answer(true);
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(link_.opened, std::vector<std::string>{
                                "https://more.example/?g=quillamor&utm_source=cdn.example.org"});
}

TEST_F(LinkOutsTest, AfterAWrongAnswerEveryGateWaitsThirtySeconds) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    tap("moreBut");
    answer(false);
    tap("gateClose");
    // Stops 100 ms short of the end of the wait, so the gate opens but offers no task.
    engine_.advance(ParentalGate::kLockMs - 100);
    tap("moreBut");
    ASSERT_TRUE(gateShown());
    EXPECT_TRUE(links_->gate().locked());
    EXPECT_EQ(links_->gate().panel()->currentFrame(), ParentalGate::kWaitFrame);
    EXPECT_EQ(game_->root()->findDescendant("gateOk"), nullptr);
    tap("gateClose");
    // Opening and closing the gate during the wait has not started it anew: the missing 100 ms are
    // enough to end it.
    engine_.advance(100);
    tap("moreBut");
    EXPECT_FALSE(links_->gate().locked());
    EXPECT_EQ(links_->gate().panel()->currentFrame(), ParentalGate::kTaskFrame);
    answer(true);
    EXPECT_EQ(link_.opened.size(), 1u);
}

TEST_F(LinkOutsTest, ThePadTakesThreeDigitsAndDeletesTheLast) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    tap("moreBut");
    tap("gateOk");  // nothing typed: not an answer
    EXPECT_FALSE(links_->gate().locked());
    // The fourth digit is dropped, so 1, 2, 3, 4 leaves 123. Two deletes then leave 1, and the 9
    // makes it 19.
    for (const char* k : {"gateKey1", "gateKey2", "gateKey3", "gateKey4"}) tap(k);
    EXPECT_EQ(links_->gate().typed(), "123");
    tap("gateDel");
    tap("gateDel");
    tap("gateKey9");
    EXPECT_EQ(links_->gate().typed(), "19");
    auto* shown = game_->root()->findDescendantAs<Container>("gateAnswer");
    ASSERT_NE(shown, nullptr);
    // The typed digits are in a text field that is the last child of gateAnswer. The cast gives
    // null for another kind of element, which the next check reports.
    auto* field = dynamic_cast<TextField*>(shown->children().back().get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "19");
}

// Random taps on the gate's buttons, as a child would make, from a fixed seed: each try ends
// when the gate closes or shows its waiting picture.
TEST_F(LinkOutsTest, RandomTappingPassesFarLessThanOnceInAHundred) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    const std::vector<std::string> buttons{
        "gateKey0", "gateKey1", "gateKey2", "gateKey3", "gateKey4", "gateKey5", "gateKey6",
        "gateKey7", "gateKey8", "gateKey9", "gateDel",  "gateOk",   "gateClose"};
    // The engine's random numbers start from a fixed seed as well, 7 in the fixture.
    Random child(2024);
    constexpr int kTries = 1000;
    int taps = 0;
    for (int i = 0; i < kTries; ++i) {
        // Ends the wait that a wrong answer in the try before may have left. Without it the gate
        // would open on its waiting picture and the check of the frame would fail.
        engine_.advance(ParentalGate::kLockMs);
        ASSERT_TRUE(links_->openThroughGate("https://more.example/"));
        ASSERT_EQ(links_->gate().panel()->currentFrame(), ParentalGate::kTaskFrame);
        while (gateShown() && links_->gate().panel()->currentFrame() == ParentalGate::kTaskFrame) {
            // The 13 names have the indexes 0 to 12, so the range has to change together with the
            // list.
            tap(buttons[static_cast<size_t>(child.between(0, 12))]);
            ++taps;
        }
        // A try that ended on the waiting picture leaves the gate open. After a try that closed
        // it, this call finds it closed already.
        links_->gate().close();
    }
    // Asks for more than 3000 taps in 1000 tries. If the tries ended almost at once, the low
    // number of passes below would prove little.
    EXPECT_GT(taps, 3 * kTries);  // the tries were real ones
    // At most 3 passes in 1000 tries is 0.3 in a hundred.
    EXPECT_LE(link_.opened.size(), 3u) << "passes in " << kTries << " random tries";
}

TEST(GateTask, NumbersInWords) {
    struct Case {
        int n;
        const char* words;
    };
    // Tens and ones are joined with a hyphen, round tens stand alone, and 100 comes back in
    // digits.
    for (auto c : {Case{0, "zero"}, Case{7, "seven"}, Case{14, "fourteen"}, Case{20, "twenty"},
                   Case{58, "fifty-eight"}, Case{64, "sixty-four"}, Case{99, "ninety-nine"},
                   Case{100, "100"}})
        EXPECT_EQ(numberInWords(c.n), c.words) << c.n;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((GateTask{64, 58}.question()), "sixty-four plus fifty-eight");
}

TEST_F(LinkOutsTest, AddressesThatMayNotBeOpenedShowNoGate) {
    // The shipped empty settings: the built link is no web address, the plain button has none.
    load("quillamor", true, {"", ""});
    // With an empty base the built link is quillamor&utm_source=cdn.example.org, which has no
    // scheme and is refused.
    tap("moreBut");
    tap("plainBut");
    EXPECT_FALSE(gateShown());
    // A fixed address of another scheme is never opened either.
    load("brevandt", false, {"", "file:///etc/passwd"});
    tap("plainBut");
    EXPECT_FALSE(gateShown());
    // The address is checked before the gate is opened, and false tells the caller that it was
    // refused.
    EXPECT_FALSE(links_->openThroughGate("javascript:alert(1)"));
    EXPECT_TRUE(link_.opened.empty());
}

TEST_F(LinkOutsTest, PlainButtonOpensTheFixedAddressAndTheHotSpotArmsWhenItsScreenShows) {
    load("tesmuir", false, {"https://more.example/?g=", "https://studio.example/"});
    tap("plainBut");
    answer(true);
    // The hot spot was attached while the game stood on the first screen, where this element does
    // not exist. It has to become active when the frame with it is shown.
    game_->root()->gotoAndStop("studio");
    tap("PreloaderLinkSpot");
    answer(true);
    EXPECT_EQ(link_.opened,
              (std::vector<std::string>{"https://studio.example/",
                                        "https://more.example/?g=tesmuircdn.example.org"}));
}

TEST_F(LinkOutsTest, GateIsModalAndUsesTheModulesArtWhenItHasOne) {
    // The gate takes its panel from the library's symbol named ParentalGate and finds the parts by
    // their instance names. This one has a single digit key, so the test can type only 1.
    const char* art = R"(
drawing gatebg box 0 0 800 480
drawing gatebtn box -45 -45 90 90
symbol GateArtButton
  layer
    span 1 drawing gatebtn
end
symbol ParentalGate frames=3
  layer bg
    span 1 drawing gatebg
  layer q
    span 1 instance GateArtButton name=gateQuestion x=400 y=150
  layer k1
    span 1 instance GateArtButton name=gateKey1 x=250 y=300
  layer ok
    span 1 instance GateArtButton name=gateOk x=550 y=300
  layer x
    span 1 instance GateArtButton name=gateClose x=640 y=100
end
)";
    load("quillamor", true, {"https://more.example/?g=", ""}, "https://cdn.example.org/m/111.pkg",
         art);
    int stageTaps = 0;
    auto watch = engine_.stage().addListener(events::tap, [&](Event&) { ++stageTaps; });
    tap("moreBut");
    // The tap that opened the gate was on a button of the game and still reached the stage's
    // listener. From here on the count must not grow.
    EXPECT_EQ(stageTaps, 1);
    ASSERT_TRUE(gateShown());
    EXPECT_EQ(links_->gate().panel()->totalFrames(), 3);  // the module's own gate
    // Whatever the gate makes of the answer 1, neither of these taps may reach the listener on the
    // stage.
    tap("gateKey1");
    tap("gateOk");
    EXPECT_EQ(stageTaps, 1);  // taps on the gate stay inside it
}

TEST_F(LinkOutsTest, EveryTaskIsASumOfTwoNumbersFrom50To99) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    std::set<int> firsts;
    for (int i = 0; i < 300; ++i) {
        // From the second round on the gate is still open from the round before; the call succeeds
        // all the same and sets a new task.
        ASSERT_TRUE(links_->openThroughGate("https://more.example/"));
        const GateTask& t = links_->gate().task();
        ASSERT_GE(t.first, GateTask::kLowest);
        ASSERT_LE(t.first, GateTask::kHighest);
        ASSERT_GE(t.second, GateTask::kLowest);
        ASSERT_LE(t.second, GateTask::kHighest);
        firsts.insert(t.first);
    }
    // There are 50 numbers from 50 to 99, and 300 draws should show nearly all of them. More than
    // 40 different ones rules out a much narrower range.
    EXPECT_GT(firsts.size(), 40u);
    // Three buttons and one gate panel make 4; panels left behind by earlier rounds would raise
    // the count.
    EXPECT_EQ(game_->root()->numChildren(), 4);  // each new task replaced the last panel
    EXPECT_TRUE(link_.opened.empty());
}

TEST_F(LinkOutsTest, UnloadingWithTheGateOpenLeavesNothingRunning) {
    load("quillamor", true, {"https://more.example/?g=", ""});
    tap("moreBut");
    answer(false);  // the 30 s rest is pending too
    ASSERT_TRUE(gateShown());
    // The gate's listeners and its pending wait have to end with the game's context, so that
    // nothing fires for a game that has been unloaded.
    game_->unload();
    EXPECT_EQ(game_->context().remainingTotal(), 0u);
}

}  // namespace
