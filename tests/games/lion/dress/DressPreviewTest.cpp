// What the runner cannot see: the grey-out filter on a previewed part, and the cooler's
// preview rule. Drives the real app headless with runner lines, then looks at the parts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/display/Clip.h"
#include "shell/controls/Controls.h"
#include "tests/games/RealAppTest.h"

namespace pc {
namespace {

class DressPreview : public test::RealAppTest {
  protected:
    void SetUp() override {
        run(R"(wait 50
tap stage/icon113
wait 8000
tap game/playButton
wait 2000
tap game/playbut
wait 1500
set selectNo1 1
goto selectPage
wait 1500
tap game/arrowClip1
wait 1200
tap game/iconMc2
wait 2300)");
        ASSERT_EQ(app.game()->screen(), "level2");
    }

    Clip* part(const std::string& holder, const std::string& name) {
        auto* h = app.game()->root()->findDescendantAs<Container>(holder);
        return h ? h->findDescendantAs<Clip>(name) : nullptr;
    }

    static bool greyed(const Clip* c) {
        return c && c->filter() && c->filter()->m == Controls::greyFilter().m;
    }
};

TEST_F(DressPreview, EmptyPartShowsTheCarriedItemGreyedUntilItIsPutOnOrDropped) {
    Clip* dress = part("body", "dress");
    ASSERT_NE(dress, nullptr);
    run("down game/a2\nmove 400,90");
    EXPECT_EQ(dress->currentFrame(), 2);
    EXPECT_TRUE(greyed(dress));
    run("up 400,90");
    EXPECT_EQ(dress->currentLabel(), "end");
    EXPECT_FALSE(dress->filter());

    run("down game/a2\nmove game/dress\nup game/dress");
    EXPECT_EQ(dress->currentFrame(), 2);
    EXPECT_FALSE(dress->filter());
}

TEST_F(DressPreview, ShoesPreviewGreyedOnAllFourLegs) {
    run("tap game/mdown\nwait 1050\ntap game/m6\nwait 1050\ndown game/f3");
    for (const char* leg : {"leg1", "leg2", "leg3", "leg4"}) {
        Clip* shoe = part(leg, "shoe");
        ASSERT_NE(shoe, nullptr) << leg;
        EXPECT_EQ(shoe->currentFrame(), 3) << leg;
        EXPECT_TRUE(greyed(shoe)) << leg;
    }
    run("move game/model/hit\nup game/model/hit");
    for (const char* leg : {"leg1", "leg2", "leg3", "leg4"})
        EXPECT_FALSE(part(leg, "shoe")->filter()) << leg;
}

// A cooler previews in colour, not greyed, while the head stands on its "end" frame; a worn
// cooler is never replaced by a preview, so a missed drop keeps it.
TEST_F(DressPreview, CoolerPreviewsOnlyOnAnEmptyPart) {
    Clip* head = app.game()->root()->findDescendantAs<Clip>("head");
    Clip* cooler = part("head", "cooler");
    ASSERT_NE(cooler, nullptr);
    ASSERT_EQ(head->currentLabel(), "end");
    run("tap game/m3\nwait 1050\ndown game/c2");
    EXPECT_EQ(cooler->currentFrame(), 2);
    EXPECT_FALSE(cooler->filter());
    run("move game/head\nup game/head");
    EXPECT_EQ(cooler->currentFrame(), 2);
    EXPECT_FALSE(cooler->filter());

    run("down game/c4");
    EXPECT_EQ(cooler->currentFrame(), 2);
    EXPECT_FALSE(cooler->filter());
    run("up 400,90");
    EXPECT_EQ(cooler->currentFrame(), 2);
    run("down game/c4\nmove game/head\nup game/head");
    EXPECT_EQ(cooler->currentFrame(), 4);
}

}  // namespace
}  // namespace pc
