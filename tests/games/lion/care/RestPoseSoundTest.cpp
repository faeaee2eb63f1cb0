// The drip belongs to the cub's proud pose after its bath: the rest pose, shown most of the
// level, plays no drop sound.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Clip.h"
#include "tests/games/RealAppTest.h"

namespace pc {
namespace {

class RestPoseSound : public test::RealAppTest {
  protected:
    // The sound events of `ms` of virtual time.
    std::string soundsOver(int ms) {
        run("sounds");
        out.str("");
        run("wait " + std::to_string(ms) + "\nsounds");
        return out.str();
    }
};

TEST_F(RestPoseSound, OnlyTheProudPoseDrips) {
    run("wait 50\ntap stage/icon113\nwait 8000\nset selectNo1 0\ngoto level1\nwait 1500");
    Clip* lion = app.game()->root()->findDescendantAs<Clip>("lionMc");
    ASSERT_NE(lion, nullptr);
    ASSERT_EQ(lion->currentFrame(), 1);
    EXPECT_EQ(soundsOver(4000).find("\"drop\""), std::string::npos);
    lion->gotoAndStop(9);
    EXPECT_NE(soundsOver(2000).find("\"drop\""), std::string::npos);
}

}  // namespace
}  // namespace pc
