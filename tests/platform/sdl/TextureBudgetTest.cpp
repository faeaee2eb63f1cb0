#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/sdl/TextureBudget.h"

using namespace pc;

namespace {

// Frames drawing sets of textures (all 10 bytes) under a 30-byte budget: after each frame the
// textures kept fit the budget unless that frame's own are over it (they all stay), and the
// least recently drawn go first.
TEST(TextureBudget, KeepsTheLatestFrameAndFreesTheLeastRecentlyDrawnOverTheBudget) {
    struct Frame {
        std::vector<int> draws;
        std::vector<int> freed;  // in this order
    };
    const std::vector<Frame> frames = {
        {{1, 2}, {}},
        {{3}, {}},                  // 30 bytes: at the budget
        {{4}, {1}},                 // 1 and 2 drawn longest ago, 1 first (older by insertion)
        {{2, 5}, {3}},              // 2 drawn again: 3 is now the oldest
        {{6, 7, 8, 9}, {4, 2, 5}},  // a frame over the budget on its own: all of it stays
        {{6}, {7}},                 // back within the budget
    };
    TextureBudget<int> budget(30, 1e9);
    std::set<int> kept;
    double now = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        budget.beginFrame(now += 10);
        for (int key : frames[f].draws)
            if (!budget.use(key)) {
                budget.add(key, 10);
                budget.use(key);
                kept.insert(key);
            }
        std::vector<int> freed = budget.evict(now);
        EXPECT_EQ(freed, frames[f].freed) << "frame " << f;
        for (int key : freed) kept.erase(key);
        size_t others = 0;
        for (int key : kept) {
            bool drawn = std::count(frames[f].draws.begin(), frames[f].draws.end(), key) != 0;
            EXPECT_EQ(budget.inLatestFrame(key), drawn) << "frame " << f << " key " << key;
            if (!drawn) others += 10;
        }
        EXPECT_TRUE(budget.bytes() <= budget.budget() || others == 0) << "frame " << f;
        EXPECT_EQ(budget.bytes(), kept.size() * 10) << "frame " << f;
    }
}

// Textures not drawn for the idle time go even under the budget (memory falls after a screen
// change); those of the frame on screen stay however long it stays, and a texture made ahead
// of being drawn counts as drawn when it was made.
TEST(TextureBudget, FreesTexturesIdleTooLongButNeverTheFrameOnScreen) {
    TextureBudget<int> budget(1000, 3000);
    budget.beginFrame(0);
    budget.add(1, 10);
    budget.use(1);
    budget.beginFrame(1000);
    budget.add(2, 10);
    budget.use(2);
    budget.add(3, 10);  // made, not drawn yet
    EXPECT_TRUE(budget.evict(2900).empty());
    EXPECT_EQ(budget.evict(3100), std::vector<int>{1});
    EXPECT_EQ(budget.evict(100000), std::vector<int>{3});  // 2: still the frame on screen
    EXPECT_TRUE(budget.has(2));
    EXPECT_FALSE(budget.use(1));  // freed: the caller makes it again
    budget.add(1, 10);
    EXPECT_EQ(budget.bytes(), 20u);
    budget.add(1, 30);  // made again in its place: counted once
    EXPECT_EQ(budget.bytes(), 40u);
    budget.remove(2);
    EXPECT_EQ(budget.bytes(), 30u);
}

// Over the budget, a texture drawn within the grace time stays; once past it, it goes.
TEST(TextureBudget, KeepsTexturesDrawnLatelyOverTheBudgetForTheGraceTime) {
    TextureBudget<int> budget(10, 1e9, 1000);
    budget.beginFrame(0);
    budget.add(1, 10);
    budget.use(1);
    budget.beginFrame(500);
    budget.add(2, 10);
    budget.use(2);
    EXPECT_TRUE(budget.evict(900).empty());
    EXPECT_EQ(budget.evict(1100), std::vector<int>{1});
    EXPECT_EQ(budget.bytes(), 10u);
}

}  // namespace
