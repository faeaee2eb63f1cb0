// Synthetic finger events through the window's event pump: the first finger down is the
// pointer until it lifts; a second finger or a palm meanwhile reaches nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlWindow.h"

using namespace pc;

namespace {

class Recorder : public WindowInput {
  public:
    std::vector<std::string> got;
    void pointerDown(double x, double y) override { add("down", x, y); }
    void pointerMove(double x, double y) override { add("move", x, y); }
    void pointerUp(double x, double y) override { add("up", x, y); }
    void key(const std::string&) override {}
    void resized(int, int) override {}
    void closed() override {}

  private:
    void add(const char* what, double x, double y) {
        got.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
    }
};

void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(FingerPointer, TheFirstFingerDrivesThePointerUntilItLifts) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindow window("test", 200, 100, false);
    Recorder in;
    window.pumpEvents(in);  // the window's own start-up events
    in.got.clear();
    const int w = window.width(), h = window.height();
    ASSERT_GT(w, 0);
    finger(SDL_FINGERDOWN, 1, 0.1F, 0.1F);    // the child's finger takes a tool
    finger(SDL_FINGERDOWN, 2, 0.9F, 0.9F);    // a palm lands
    finger(SDL_FINGERMOTION, 2, 0.8F, 0.8F);  // ...and moves: ignored
    finger(SDL_FINGERMOTION, 1, 0.5F, 0.5F);  // the tool follows the first finger only
    finger(SDL_FINGERUP, 2, 0.8F, 0.8F);      // the palm lifts: the tool stays in hand
    finger(SDL_FINGERUP, 1, 0.5F, 0.5F);      // the first finger drops it
    finger(SDL_FINGERDOWN, 2, 0.25F, 0.5F);   // now any finger is the next pointer
    finger(SDL_FINGERUP, 2, 0.25F, 0.5F);
    window.pumpEvents(in);
    auto at = [&](const char* what, double fx, double fy) {
        return std::string(what) + " " + std::to_string(static_cast<int>(fx * w)) + "," +
               std::to_string(static_cast<int>(fy * h));
    };
    EXPECT_EQ(in.got, (std::vector<std::string>{at("down", 0.1, 0.1), at("move", 0.5, 0.5),
                                                at("up", 0.5, 0.5), at("down", 0.25, 0.5),
                                                at("up", 0.25, 0.5)}));
    ::unsetenv("SDL_VIDEODRIVER");
}
