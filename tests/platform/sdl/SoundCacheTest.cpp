#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sdl/SoundCache.h"

using namespace pc;

namespace {

struct Fixture {
    std::set<int> playing;
    SoundCache<int> cache{100, [this](const int& v) { return playing.count(v) != 0; }};
    bool has(const std::string& sound) { return cache.find({"p", sound}) != nullptr; }
};

TEST(SoundCache, StaysWithinItsBudgetDroppingTheLeastRecentlyPlayed) {
    Fixture f;
    f.cache.put({"p", "a"}, 1, 40);
    f.cache.put({"p", "b"}, 2, 40);
    EXPECT_TRUE(f.has("a"));  // a played again: b is now the oldest
    f.cache.put({"p", "c"}, 3, 40);
    EXPECT_EQ(f.cache.bytes(), 80u);
    EXPECT_TRUE(f.has("a"));
    EXPECT_FALSE(f.has("b"));
    EXPECT_TRUE(f.has("c"));
    // Put again under a key already kept: replaced, not counted twice.
    f.cache.put({"p", "c"}, 4, 50);
    EXPECT_EQ(f.cache.bytes(), 90u);
    EXPECT_EQ(*f.cache.find({"p", "c"}), 4);
}

TEST(SoundCache, NeverDropsAPlayingSoundAndKeepsTheNewestEvenWhenLarge) {
    Fixture f;
    f.cache.put({"p", "music"}, 1, 70);
    f.playing.insert(1);
    f.cache.put({"p", "a"}, 2, 20);
    f.cache.put({"p", "b"}, 3, 20);  // over budget: a goes, music plays on
    EXPECT_TRUE(f.has("music"));
    EXPECT_FALSE(f.has("a"));
    EXPECT_TRUE(f.has("b"));
    f.cache.put({"p", "huge"}, 4, 500);  // larger than the budget: kept alone with what plays
    EXPECT_TRUE(f.has("huge"));
    EXPECT_TRUE(f.has("music"));
    EXPECT_FALSE(f.has("b"));
    f.playing.clear();
    f.cache.put({"p", "d"}, 5, 10);  // nothing plays: the budget holds again
    EXPECT_LE(f.cache.bytes(), 100u);
    EXPECT_TRUE(f.has("d"));
}

TEST(SoundCache, DropsOnePackage) {
    Fixture f;
    f.cache.put({"p", "a"}, 1, 10);
    f.cache.put({"q", "a"}, 2, 10);
    f.cache.put({"p", "b"}, 3, 10);
    f.cache.dropPackage("p");
    EXPECT_EQ(f.cache.size(), 1u);
    EXPECT_EQ(f.cache.bytes(), 10u);
    EXPECT_TRUE(f.cache.find({"q", "a"}));
}

}  // namespace
