#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "platform/common/JpegCodec.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/PngCodec.h"
#include "platform/common/SoftwarePicturePort.h"
#include "platform/common/SoftwareRenderer.h"
#include "tests/platform/common/TestPaths.h"

using namespace pc;

namespace {

// Regenerate the golden picture with: PETCARE_UPDATE_GOLDEN=1
// build/<dir>/tests/platform_common_tests
// --gtest_filter='SoftwareRenderer.*', then look at it before committing.
std::string goldenPath() {
    return test::sourceDir() + "/tests/platform/common/golden/scene.png";
}

Affine translate(double x, double y) {
    return Affine{1, 0, 0, 1, x, y};
}

DrawItem item(const Drawing* d, const Affine& t) {
    DrawItem it;
    it.drawing = d;
    it.transform = t;
    return it;
}

DrawList scene(const Library& lib) {
    DrawList list;
    // The disc at 1x, its bounds' corner at (10, 10).
    list.add(item(lib.drawing("disc"), translate(-90, 0)));
    // The square at 1.5x and 20 degrees: drawn from the 2x atlas, its bottom clipped off.
    DrawItem square = item(lib.drawing("square"), Affine::fromProps(100, 8, 1.5, 1.5, 20));
    square.clipped = true;
    square.clip = {0, 0, 160, 60};
    list.add(square);
    // The ball tinted half red at 60 % alpha, over the disc's edge.
    DrawItem ball = item(lib.drawing("ball"), translate(88, 70));
    ball.alpha = 0.6;
    ball.color = ColorMatrix::fromTransform(ColorTransform::tint(1, 0, 0, 0.5));
    ball.hasColor = true;
    list.add(ball);
    // A hit area is never drawn.
    list.add(item(lib.drawing("pad"), translate(80, 0)));
    TextItem text;
    text.text = "42";
    text.size = 20;
    text.transform = translate(120, 70);
    text.width = 36;
    text.align = 1;
    list.add(text);
    return list;
}

TEST(SoftwareRenderer, SceneMatchesTheGoldenPicture) {
    auto dir = test::scratchDir("renderer");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    SoftwareRenderer renderer(registry);
    Image img(160, 100, 0xffffffff);
    renderer.render(scene(pkg->library()), img);

    // Exact spots: the disc's blue at its centre, white where only the hit area lies,
    // and the tinted ball blended 60 % over white.
    EXPECT_EQ(img.pixel(50, 50)[2], 0xd0);
    EXPECT_EQ(img.pixel(145, 15)[0], 255);
    EXPECT_EQ(img.pixel(145, 15)[1], 255);
    const std::uint8_t* b = img.pixel(88, 88);  // inside the ball, outside the disc
    EXPECT_NEAR(b[0], 0.6 * (0.5 * 0x30 + 127.5) + 0.4 * 255, 2);
    EXPECT_NEAR(b[1], 0.6 * (0.5 * 0xa0) + 0.4 * 255, 2);
    EXPECT_EQ(b[3], 255);

    if (std::getenv("PETCARE_UPDATE_GOLDEN")) {
        test::writeAll(goldenPath(), PngCodec::encode(img));
        GTEST_SKIP() << "golden picture written to " << goldenPath();
    }
    Image golden = PngCodec::decode(test::readAll(goldenPath()));
    ASSERT_EQ(golden.width, img.width);
    ASSERT_EQ(golden.height, img.height);
    // Tolerance for font and rounding differences between library versions.
    int off = 0, worst = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(img.rgba[i + c] - golden.rgba[i + c]));
        worst = std::max(worst, d);
        if (d > 12) ++off;
    }
    EXPECT_LE(off, static_cast<int>(img.rgba.size() / 4 / 200))
        << "worst channel difference " << worst;
}

// The pages a list needs are decoded before it is drawn (in parallel), and a renderer for a
// one-off picture drops again what it decoded, leaving pages decoded by others alone; the
// picture is the same either way.
TEST(SoftwareRenderer, OneOffPicturesDropThePagesTheyDecoded) {
    auto dir = test::scratchDir("renderer-release");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    DrawList list = scene(pkg->library());  // the disc from 1x, the square from 2x
    Image kept(160, 100, 0xffffffff), dropped(160, 100, 0xffffffff);
    {
        SoftwareRenderer once(registry);
        once.releasePagesAfterUse();
        once.render(list, dropped);
        EXPECT_TRUE(pkg->decoded(0, 0));
        EXPECT_TRUE(pkg->decoded(1, 0));
    }
    EXPECT_FALSE(pkg->decoded(0, 0));
    EXPECT_FALSE(pkg->decoded(1, 0));
    SoftwareRenderer keeping(registry);
    keeping.render(list, kept);
    EXPECT_EQ(kept.rgba, dropped.rgba);
    {
        SoftwareRenderer once(registry);
        once.releasePagesAfterUse();
        once.render(list, dropped);
    }
    EXPECT_TRUE(pkg->decoded(0, 0));  // decoded by the keeping renderer: still there
    EXPECT_TRUE(pkg->decoded(1, 0));
}

TEST(SoftwareRenderer, SavedPictureIsAlways800By480InTheElementsOwnCoordinates) {
    auto dir = test::scratchDir("snapshot");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    auto lib = LoadedPackage::libraryOf(pkg);
    auto shape = [&](const char* name, double x, double y, double s) {
        auto sh = std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib, lib->drawing(name)));
        sh->setX(x);
        sh->setY(y);
        sh->setScaleX(s);
        sh->setScaleY(s);
        return sh;
    };
    // The element's own place and scale on screen do not matter. The disc reaches past the
    // right edge and above the top; the ball lies partly left of the element's origin.
    Container element;
    element.setX(300);
    element.setScaleX(3);
    element.addChild(shape("disc", 500, -40, 2));
    element.addChild(shape("ball", 5, 200, 1));
    SoftwarePicturePort port(registry);
    auto bytes = port.drawJpeg(element, 800, 480, 0xffffff, 100);
    Image img = JpegCodec::decode(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 480);
    EXPECT_NEAR(img.pixel(799, 100)[2], 0xd0, 4);  // the disc, cut at the right edge
    EXPECT_NEAR(img.pixel(799, 100)[0], 0x20, 4);
    EXPECT_NEAR(img.pixel(10, 200)[1], 0xa0, 4);  // the part of the ball right of the origin
    for (auto [x, y] : {std::pair{400, 479}, {0, 0}, {500, 300}})
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(img.pixel(x, y)[c], 250) << x << "," << y;  // white margins
}

TEST(SoftwareRenderer, WildTransformsDrawNothingAndNeverOverflow) {
    auto dir = test::scratchDir("wild");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    SoftwareRenderer renderer(registry);
    DrawList list;
    for (Affine t : {Affine{1e300, 0, 0, 1e300, 0, 0}, Affine{0, 0, 0, 0, 5, 5},
                     Affine{1, 0, 0, 1, -1e12, 3e15}, Affine{std::nan(""), 0, 0, 1, 0, 0},
                     Affine{1e-300, 0, 0, 1e-300, 10, 10}}) {
        list.add(item(pkg->library().drawing("disc"), t));
        TextItem text;
        text.text = "9";
        text.transform = t;
        list.add(text);
    }
    Image img(40, 30, 0xffffffff);
    renderer.render(list, img);
    EXPECT_EQ(img.rgba, Image(40, 30, 0xffffffff).rgba);  // none of them lands on a pixel centre
}

// A half turn under a squashed parent leaves derivatives of about 1e-16 where they should
// be 0: rows the quad misses must be skipped, not walked from a bound cast out of range
// (seconds per item before).
TEST(SoftwareRenderer, TurnedItemsUnderSquashedScalesDrawPromptly) {
    auto dir = test::scratchDir("quarter");
    test::compileBasic(dir / "basic.pkg");
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry);
    SoftwareRenderer renderer(registry);
    const Drawing* disc = pkg->library().drawing("disc");
    DrawList list;
    const Affine squash{1, 0, 0, 0.8541666666666666, 0, 0};
    for (double turn : {180.0, 90.0, -90.0})
        list.add(item(disc, squash * Affine::fromProps(100, 120, 1, 1, turn)));
    Image img(200, 200, 0xffffffff);
    renderer.render(list, img);
    EXPECT_NE(img.rgba, Image(200, 200, 0xffffffff).rgba);  // they were drawn
    EXPECT_LE(renderer.pixelsVisited(), 3u * 200 * 200);    // never more than the picture each
}

TEST(SoftwareRenderer, ChoosesTheAtlasScaleFromTheDrawnSize) {
    struct Case {
        std::vector<int> scales;
        double drawn;
        size_t index;
    };
    const std::vector<Case> cases = {
        {{1, 2}, 1.0, 0}, {{1, 2}, 1.25, 0}, {{1, 2}, 1.3, 1}, {{1, 2}, 4.0, 1},
        {{2, 1}, 0.5, 1}, {{2, 1}, 2.0, 0},  {{1}, 3.0, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(SoftwareRenderer::chooseScale(c.scales, c.drawn), c.index) << c.drawn;
}

}  // namespace
