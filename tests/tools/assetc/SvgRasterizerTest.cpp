#include <gtest/gtest.h>

#include "tools/assetc/SvgRasterizer.h"

using namespace pc;

// An element's bounds are its ink whatever its opacity, also where it reaches beyond the
// viewBox (sheets of drawings often do): a half transparent element was measured only
// within the viewBox, through the layer librsvg draws group opacity on.
TEST(SvgRasterizer, ElementBoundsAreTheInkWhateverTheOpacity) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <g id="plain"><rect x="10" y="20" width="30" height="40"/></g>
  <g id="halfGroup" opacity="0.5"><rect x="100" y="50" width="60" height="20"/></g>
  <rect id="halfShape" opacity="0.3" x="200" y="200" width="50" height="10"/>
  <g id="nested"><g opacity="0.4"><circle cx="300" cy="100" r="10"/></g></g>
  <rect id="wideHalf" opacity="0.5" x="-100" y="250" width="800" height="480"/>
  <g id="outsideHalf"><rect opacity="0.6" x="500" y="-80" width="40" height="30"/></g>
</svg>)";
    SvgRasterizer r(svg);
    struct Case {
        const char* id;
        Rect bounds;
    } cases[] = {{"plain", {10, 20, 30, 40}},         {"halfGroup", {100, 50, 60, 20}},
                 {"halfShape", {200, 200, 50, 10}},   {"nested", {290, 90, 20, 20}},
                 {"wideHalf", {-100, 250, 800, 480}}, {"outsideHalf", {500, -80, 40, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Rect b = r.elementBounds(c.id);
        EXPECT_EQ(b.x, c.bounds.x);
        EXPECT_EQ(b.y, c.bounds.y);
        EXPECT_EQ(b.w, c.bounds.w);
        EXPECT_EQ(b.h, c.bounds.h);
    }
}

// A half transparent element is drawn whole, also where it lies beyond the viewBox.
TEST(SvgRasterizer, HalfTransparentInkBeyondTheViewBoxIsDrawn) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <rect id="dim" opacity="0.5" x="-50" y="-50" width="400" height="300" fill="#000"/>
</svg>)";
    SvgRasterizer r(svg);
    Rect b = r.elementBounds("dim");
    Image img = r.render("dim", b, 1);
    ASSERT_EQ(img.width, 400);
    for (auto [x, y] : {std::pair{10, 10}, std::pair{75, 75}, std::pair{390, 290}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(img.pixel(x, y)[3], 128, 2);
    }
}
