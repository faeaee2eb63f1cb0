#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

using namespace pc;

namespace {

// The renderer on SDL's software renderer into a small surface, with a page source whose
// pages can be held back (pending, as while decoding) and counts what it is asked for.
class SdlRendererTest : public ::testing::Test {
  protected:
    static constexpr int kPage = 16;  // pages of 16 x 16, one flat colour each
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(surface);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl);
        renderer = std::make_unique<SdlRenderer>(
            sdl,
            [this](int atlas, int scale, int page, double) -> PagePixels {
                ++asked[page];
                if (atlas != 1 || scale != 0 || page >= static_cast<int>(colours.size())) return {};
                if (pending.count(page)) {
                    PagePixels later;
                    later.pending = true;
                    return later;
                }
                auto px = std::make_shared<std::vector<std::uint8_t>>(kPage * kPage * 4);
                for (size_t i = 0; i < px->size(); i += 4) {
                    std::uint32_t c = colours[static_cast<size_t>(page)];
                    (*px)[i] = c >> 24, (*px)[i + 1] = (c >> 16) & 255,
                    (*px)[i + 2] = (c >> 8) & 255;
                    (*px)[i + 3] = 255;
                }
                return {px->data(), kPage, kPage, px};
            },
            "");
        for (size_t p = 0; p < colours.size(); ++p) {
            drawings[p].atlas = 1;
            drawings[p].bounds = {0, 0, kPage, kPage};
            drawings[p].regions = {{static_cast<int>(p), 0, 0, kPage, kPage}};
        }
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // A frame drawing the drawing of one page at the surface's top left, 2x.
    DrawList frameOf(int page) {
        DrawList list;
        DrawItem item;
        item.drawing = &drawings[static_cast<size_t>(page)];
        item.transform = Affine{2, 0, 0, 2, 0, 0};
        list.add(item);
        return list;
    }
    std::uint32_t topLeft() {
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
        return static_cast<std::uint32_t>(px[0]) << 24 | px[1] << 16 | px[2] << 8 | px[3];
    }
    // Prepares and uploads until the frame is complete (a few turns of the loop; pages may be
    // shrunk on other threads, so turns go on for up to five seconds on a busy machine).
    bool bringIn(const DrawList& list) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            if (renderer->prepare(list)) return true;
            renderer->uploadSlice(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::uint32_t> colours = {0xff0000ff, 0x00ff00ff, 0x0000ffff};
    std::vector<Drawing> drawings = std::vector<Drawing>(3);
    std::set<int> pending;
    std::map<int, int> asked;
};

// A frame whose page is still being decoded is not complete: prepare says so and a render
// meanwhile leaves the drawing out; once the pixels come they go up over upload slices and
// the frame draws whole.
TEST_F(SdlRendererTest, AFrameIsCompleteOnlyOnceItsPagesAreUp) {
    DrawList list = frameOf(0);
    pending = {0};
    EXPECT_FALSE(renderer->prepare(list));
    renderer->render(list, 0xffffff);
    EXPECT_TRUE(renderer->incomplete());
    EXPECT_EQ(topLeft(), 0xffffffffu);
    pending.clear();
    EXPECT_FALSE(renderer->prepare(list));  // taken, still to upload
    EXPECT_TRUE(renderer->uploading());
    ASSERT_TRUE(bringIn(list));
    renderer->render(list, 0xffffff);
    EXPECT_FALSE(renderer->incomplete());
    EXPECT_EQ(topLeft(), colours[0]);
    EXPECT_EQ(renderer->textureBytes(), static_cast<size_t>(kPage * kPage * 4));
}

// Over the budget, pages the latest frame does not draw go; one drawn again is asked of the
// source again and comes back. Idle pages go after the idle time even under the budget.
TEST_F(SdlRendererTest, PagesNotDrawnAreFreedAndComeBackWhenDrawnAgain) {
    const size_t page = kPage * kPage * 4;
    renderer->setTextureBudget(2 * page, 1e9);  // room for two pages
    for (int p : {0, 1, 2}) {
        ASSERT_TRUE(bringIn(frameOf(p)));
        renderer->render(frameOf(p), 0xffffff);
        EXPECT_LE(renderer->textureBytes(), 2 * page);
    }
    EXPECT_FALSE(renderer->hasPage(1, 0, 0));  // the least recently drawn
    EXPECT_TRUE(renderer->hasPage(1, 0, 1));
    EXPECT_TRUE(renderer->hasPage(1, 0, 2));
    EXPECT_EQ(asked[0], 1);
    DrawList again = frameOf(0);
    EXPECT_FALSE(renderer->prepare(again));
    ASSERT_TRUE(bringIn(again));
    EXPECT_EQ(asked[0], 2);
    renderer->render(again, 0xffffff);
    EXPECT_FALSE(renderer->incomplete());
    EXPECT_EQ(topLeft(), colours[0]);
    EXPECT_FALSE(renderer->hasPage(1, 0, 1));
    EXPECT_TRUE(renderer->hasPage(1, 0, 2));

    renderer->setTextureBudget(100 * page, 0);  // nothing idle stays
    renderer->trim();
    EXPECT_TRUE(renderer->hasPage(1, 0, 0));  // the frame on screen
    EXPECT_FALSE(renderer->hasPage(1, 0, 2));
    EXPECT_EQ(renderer->textureBytes(), page);
}

// When the window's scale changes, the textures made for the old one stand in: the frame has
// no holes (it is not held) but is not complete until the pages come again at the new scale.
TEST_F(SdlRendererTest, TexturesOfTheOldScaleStandInUntilTheNewOnesAreUp) {
    DrawList list = frameOf(0);
    ASSERT_TRUE(bringIn(list));
    renderer->setDrawScale(0.5);  // pages shrunk to half
    pending = {0};
    EXPECT_TRUE(renderer->prepare(list));
    renderer->render(list, 0xffffff);
    EXPECT_TRUE(renderer->incomplete());
    EXPECT_EQ(topLeft(), colours[0]);
    pending.clear();
    // The new pages may be shrunk on other threads: turns go on for up to five seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (renderer->incomplete() && std::chrono::steady_clock::now() < until) {
        renderer->uploadSlice(100);
        renderer->render(list, 0xffffff);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(renderer->incomplete());
    EXPECT_EQ(topLeft(), colours[0]);
    EXPECT_EQ(renderer->textureBytes(), static_cast<size_t>(kPage / 2 * kPage / 2 * 4));
}

// A page that cannot be had is not waited for: the frame counts as complete without it.
TEST_F(SdlRendererTest, APageThatDoesNotDecodeDoesNotHoldTheFrame) {
    Drawing missing = drawings[0];
    missing.regions = {{7, 0, 0, kPage, kPage}};
    DrawList list;
    DrawItem item;
    item.drawing = &missing;
    list.add(item);
    EXPECT_TRUE(renderer->prepare(list));
    EXPECT_TRUE(renderer->prepare(list));
    EXPECT_EQ(asked[7], 1);
}

}  // namespace
