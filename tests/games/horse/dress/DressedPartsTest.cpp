// The dressed-part clips of the horse art (the riding horse wears them): each clip built on a
// screen shows the recorded choices on its children; the copies leave the title's horse as
// drawn.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/display/Clip.h"
#include "shell/GameRoot.h"
#include "tests/games/RealAppTest.h"

namespace pc {
namespace {

class DressedParts : public test::RealAppTest {
  protected:
    void SetUp() override {
        run(R"(wait 100
tap stage/icon112
wait 3000
set hairNo 2
set headNo 3
set hairNo2 4
set seatNo1 5
set seatNo2 6
set tailNo 7
set legNo 3)");
        game = dynamic_cast<GameRoot*>(app.game());
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->screen(), "startPage");
    }

    // The frame that `child` of a freshly built `symbol` shows.
    int childFrame(const std::string& symbol, const std::string& child) {
        std::shared_ptr<Clip> clip = game->factory().make(symbol);
        Clip* c = clip ? clip->findDescendantAs<Clip>(child) : nullptr;
        return c ? c->currentFrame() : -1;
    }

    GameRoot* game = nullptr;
};

struct Case {
    const char* symbol;
    const char* child;
    int value;  // the recorded value set up above
    bool onTitle;
};

// The saddle clip is crossed: seatMc1 shows the saddle (seatNo2), seatMc2 the pad (seatNo1).
const Case kCases[] = {
    {"Group1_667", "hairMc1", 2, true},      {"Group1copy7_31", "hairMc1", 2, false},
    {"Group4_668", "neckMc1", 3, true},      {"Group4_668", "neckMc2", 3, true},
    {"Group4_668", "hairClip2", 4, true},    {"Group4copy3_49", "neckMc1", 3, false},
    {"Group4copy3_49", "neckMc2", 3, false}, {"Group4copy3_49", "hairClip2", 4, false},
    {"Group5copy2_547", "seatMc1", 6, true}, {"Group5copy2_547", "seatMc2", 5, true},
    {"Layer13copy2_751", "tailMc", 7, true}, {"Layer13copy_23", "tailMc", 7, false},
    {"Layer27_665", "legClip1", 3, true},    {"Layer27copy3_11", "legClip1", 3, false},
    {"Layer29_666", "legClip2", 3, true},    {"Layer29copy3_21", "legClip2", 3, false},
};

TEST_F(DressedParts, ShowTheRecordedChoicesOnEveryScreenButTheCopiesOnTheTitle) {
    for (const Case& c : kCases)
        EXPECT_EQ(childFrame(c.symbol, c.child), c.onTitle ? c.value : 1)
            << "title: " << c.symbol << "/" << c.child;
    run("goto selectPage");
    for (const Case& c : kCases)
        EXPECT_EQ(childFrame(c.symbol, c.child), c.value) << "map: " << c.symbol << "/" << c.child;
    EXPECT_EQ(game->lookupFailures(), 0);
}

// A choice of "end" (frame 7) shows no item: the child's frame is labelled "end".
TEST_F(DressedParts, AnUndressedChoiceShowsNoItem) {
    run("goto selectPage\nset tailNo 7");
    std::shared_ptr<Clip> clip = game->factory().make("Layer13copy2_751");
    Clip* tail = clip->findDescendantAs<Clip>("tailMc");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->currentLabel(), "end");
}

}  // namespace
}  // namespace pc
