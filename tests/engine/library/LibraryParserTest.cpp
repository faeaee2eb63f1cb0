/*
 * Checks parseLibrary from both sides: one well-formed text is read back field by field, and a
 * table of faulty texts must each raise a LibraryError. Every faulty case gives the expected line
 * and a piece of the message, and the shared test body also checks that the message opens with the
 * file name. A separate test builds a Drawing by hand, without the parser, to check how its bounds
 * and mask decide coverage.
 */
#include <gtest/gtest.h>

#include "engine/library/LibraryParser.h"

using namespace pc;

namespace {

// A # joined to a path belongs to it, as in parts.svg#star, while one after a space starts a
// comment. Root gives no frames= value, so its length has to come from its spans.
const char* kGood = R"(
package demo
scales 1 2
drawing ball box -40 -40 80 80
drawing pad box -60 -60 120 120 hit   # a hit area
drawing star art/parts.svg#star #the id stays, the comment goes
sound boing sounds/boing.wav

symbol Ball frames=20
  label bounce 1
  label rest 20
  stop 20
  layer ball
    span 1-10 drawing ball tween=quadIn
    span 11-19 drawing ball y=-80 tween=bounceOut
    span 20 drawing ball
  layer hit
    span 1-20 drawing pad
end

symbol Root
  clip 0 0 800 480
  layer main
    span 1-2 instance Ball name=ballMc x=400 y=300
  layer top
    span 2 instance Ball name=ballMc2 x=600 s=0.5 tint=ff8800:0.5 hidden notaps
end
)";

}  // namespace

TEST(LibraryParser, ReadsSymbolsDrawingsAndSounds) {
    Library lib = parseLibrary(kGood);
    EXPECT_EQ(lib.packageName, "demo");
    EXPECT_EQ(lib.scales, (std::vector<int>{1, 2}));
    ASSERT_TRUE(lib.drawing("pad"));
    EXPECT_TRUE(lib.drawing("pad")->hitOnly);
    EXPECT_EQ(lib.drawing("star")->source, "art/parts.svg#star");
    EXPECT_EQ(lib.drawing("ball")->bounds, (Rect{-40, -40, 80, 80}));
    EXPECT_EQ(lib.sounds.at("boing").source, "sounds/boing.wav");

    const Symbol* ball = lib.symbol("Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->frameCount, 20);
    EXPECT_EQ(ball->frameOfLabel("rest"), 20);
    // Frame 7 has no label of its own. It falls under "bounce", set at frame 1, because "rest"
    // does not start until frame 20.
    EXPECT_EQ(ball->labelAt(7), "bounce");
    EXPECT_TRUE(ball->stopsAt(20));
    EXPECT_EQ(ball->layers[0].spans[1].ease, "bounceOut");
    // Spans are numbered from zero, so frame 15 lies in number 1, which covers 11-19.
    EXPECT_EQ(ball->layers[0].spanAt(15), 1);

    const Symbol* root = lib.symbol("Root");
    EXPECT_EQ(root->frameCount, 2);  // derived from the spans
    EXPECT_TRUE(root->hasClip);
    EXPECT_EQ(root->clipRect, (Rect{0, 0, 800, 480}));
    const Span& s = root->layers[1].spans[0];
    EXPECT_EQ(s.instanceName, "ballMc2");
    // The text gives a single s=0.5, and the vertical scale must follow it.
    EXPECT_DOUBLE_EQ(s.props.scaleY, 0.5);
    EXPECT_FALSE(s.props.visible);
    EXPECT_FALSE(s.props.takesTaps);
    EXPECT_NEAR(s.props.color.add[0], 0.5, 1e-9);  // ff * 0.5
    // A tint of strength 0.5 leaves 1 - 0.5 of the original colour.
    EXPECT_NEAR(s.props.color.mul[1], 0.5, 1e-9);
}

TEST(LibraryParser, DrawingMaskDecidesCoverage) {
    Drawing d;
    d.bounds = {-10, -10, 20, 20};
    EXPECT_TRUE(d.covers({0, 0}));
    EXPECT_FALSE(d.covers({10, 0}));              // right edge is outside
    const std::uint8_t topLeft[] = {1, 0, 0, 0};  // only the top-left quarter
    // Each mask pixel stands for 10 x 10 units. (5, -5) is 15 units in from the left, so it reads
    // column 1 of row 0, and (-5, 5) reads column 0 of row 1; both bytes are 0.
    d.mask = std::make_shared<const AlphaMask>(AlphaMask::fromBytes(2, 2, topLeft));
    EXPECT_TRUE(d.covers({-5, -5}));
    EXPECT_FALSE(d.covers({5, -5}));
    EXPECT_FALSE(d.covers({-5, 5}));
}

struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

class LibraryParserErrors : public testing::TestWithParam<BadCase> {};

TEST_P(LibraryParserErrors, NameTheLineAndTheFault) {
    const BadCase& c = GetParam();
    try {
        parseLibrary(c.text, "lib.txt");
        // Reached when the parser accepts the faulty text, which must fail the test rather than
        // pass in silence.
        FAIL() << "no error for: " << c.text;
    } catch (const LibraryError& e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("lib.txt:", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryParserErrors,
    testing::Values(
        BadCase{"symbol A\n layer\n  span 1 instance Nope\nend\n", 3, "unknown symbol 'Nope'"},
        BadCase{"symbol A\n layer\n  span 1 drawing nope\nend\n", 3, "unknown drawing 'nope'"},
        BadCase{"symbol A frames=3\n label far 4\nend\n", 2, "past the last frame"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A frames=2\n layer\n  span 1-3 drawing d\nend\n", 4,
                "past the last frame"},
        BadCase{"drawing d box 0 0 1 1\nsymbol B\n layer\n  span 1 drawing d\nend\n"
                "symbol A\n layer\n  span 1 instance B name=x\n layer\n  span 1 instance B "
                "name=x\nend\n",
                10, "two children named 'x'"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A\n layer\n  span 1-3 drawing d\n  span 3 drawing "
                "d\nend\n",
                5, "overlaps"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A\n layer\n  span 1-3 drawing d tween\nend\n", 4,
                "no span directly after"},
        BadCase{"symbol A\n layer\n  span 1 instance A\nend\n", 3, "contains itself"},
        BadCase{"symbol A\n layer\n", 1, "has no 'end'"},
        BadCase{"wibble 3\n", 1, "unknown statement 'wibble'"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A\n layer\n  span 0 drawing d\nend\n", 4,
                "before frame 1"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A\n layer\n  span 1 drawing d tween=wobble\nend\n",
                4, "unknown ease"},
        BadCase{"drawing d box 0 0 1 1\nsymbol A\n layer\n  span 1 drawing d x=abc\nend\n", 4,
                "bad number"}));
