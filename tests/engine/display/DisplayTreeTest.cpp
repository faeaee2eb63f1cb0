#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/library/LibraryParser.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameGate.h"
#include "engine/timeline/ClipFactory.h"

using namespace pc;

namespace {

const char* kLib = R"(
drawing sq box 0 0 100 50
drawing pad box -10 -10 20 20 hit
symbol Window
  clip 0 0 40 40
  layer a
    span 1 drawing sq
end
)";

struct Fixture {
    ClipFactory factory{std::make_shared<Library>(parseLibrary(kLib))};
    Stage stage{800, 480};
    std::shared_ptr<Container> group(Container& parent, const std::string& name) {
        auto c = std::make_shared<Container>();
        c->setName(name);
        parent.addChild(c);
        return c;
    }
};

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.w, w, 1e-9);
    EXPECT_NEAR(r.h, h, 1e-9);
}

}  // namespace

// Lookups are remembered: every change that can alter an answer must reach them, including a
// miss that later finds something and a change made deep inside.
TEST(DisplayTree, RememberedLookupsFollowChangesToTheTree) {
    Fixture f;
    auto a = f.group(f.stage, "a");
    auto inner = f.group(*a, "inner");
    EXPECT_EQ(f.stage.findDescendant("x"), nullptr);
    auto deep = f.group(*inner, "x");  // added deep down
    EXPECT_EQ(f.stage.findDescendant("x"), deep.get());
    auto nearer = f.group(f.stage, "y");
    EXPECT_EQ(f.stage.findDescendant("x"), deep.get());
    nearer->setName("x");  // renamed, and nearer to the top
    EXPECT_EQ(f.stage.findDescendant("x"), nearer.get());
    f.stage.removeChild(nearer.get());
    EXPECT_EQ(f.stage.findDescendant("x"), deep.get());
    auto sibling = f.group(*a, "x");  // same depth as inner's parent: a before inner's child
    EXPECT_EQ(f.stage.findDescendant("x"), sibling.get());
    a->setChildIndex(sibling.get(), 0);
    EXPECT_EQ(f.stage.findDescendant("x"), sibling.get());
    a->removeChild(sibling.get());
    inner->removeChild(deep.get());
    EXPECT_EQ(f.stage.findDescendant("x"), nullptr);
    for (int i = 0; i < 40; ++i)  // more names than are remembered
        EXPECT_EQ(f.stage.findDescendant("n" + std::to_string(i)), nullptr);
    EXPECT_EQ(f.stage.findDescendant("inner"), inner.get());
}

// Remembered answers move with the table as it outgrows the room inside the container's cache
// and when it is dropped past its bound: every name keeps finding its own element.
TEST(DisplayTree, RememberedLookupsSurviveTheirTableGrowing) {
    Fixture f;
    std::vector<std::shared_ptr<Container>> named;
    for (int i = 0; i < 300; ++i) named.push_back(f.group(f.stage, "n" + std::to_string(i)));
    for (int n : {5, 9, 17, 40, 300}) {  // inline, then grown tables, then past the bound
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(f.stage.findDescendant("n" + std::to_string(i)), named[i].get())
                    << n << " names, pass " << pass << ", n" << i;
    }
    f.stage.removeChild(named[3].get());
    EXPECT_EQ(f.stage.findDescendant("n3"), nullptr);
    EXPECT_EQ(f.stage.findDescendant("n4"), named[4].get());
}

// Lookups made from inside a branch see what reaches that branch: a named drawing, a subtree
// built apart and added whole, a rename in place; an unnamed drawing changes no answer.
TEST(DisplayTree, LookupsInsideABranchFollowWhatReachesIt) {
    Fixture f;
    auto a = f.group(f.stage, "a");
    auto inner = f.group(*a, "inner");
    EXPECT_EQ(inner->findDescendant("x"), nullptr);
    EXPECT_EQ(a->findDescendant("z"), nullptr);

    auto shape = f.factory.makeShape("sq");
    inner->addChild(shape);  // unnamed: no answer changes
    EXPECT_EQ(inner->findDescendant("x"), nullptr);
    shape->setName("x");  // named where it stands
    EXPECT_EQ(inner->findDescendant("x"), shape.get());
    EXPECT_EQ(a->findDescendant("x"), shape.get());

    auto apart = std::make_shared<Container>();
    auto z = f.group(*apart, "z");  // named while its branch is not on any tree
    EXPECT_EQ(apart->findDescendant("z"), z.get());
    inner->addChild(apart);
    EXPECT_EQ(a->findDescendant("z"), z.get());
    EXPECT_EQ(f.stage.findDescendant("z"), z.get());

    auto other = f.group(f.stage, "other");
    other->addChild(apart);  // moved out of a's branch
    EXPECT_EQ(a->findDescendant("z"), nullptr);
    EXPECT_EQ(apart->findDescendant("z"), z.get());
    shape->setName("");
    EXPECT_EQ(a->findDescendant("x"), nullptr);
    inner->removeChild(shape.get());
    EXPECT_EQ(f.stage.findDescendant("x"), nullptr);
}

TEST(DisplayTree, ChildrenOrderReparentingAndNames) {
    Fixture f;
    auto a = f.group(f.stage, "a");
    auto b = f.group(f.stage, "b");
    auto deepX = f.group(*f.group(*a, "a1"), "x");
    auto nearX = f.group(*b, "x");
    EXPECT_EQ(f.stage.findDescendant("x"), nearX.get());  // breadth first: the nearer one
    EXPECT_EQ(f.stage.childByName("x"), nullptr);
    EXPECT_EQ(f.stage.findDescendantAs<Container>("a1"), a->childAt(0));

    EXPECT_FALSE(deepX->addChild(a));  // an ancestor cannot become a child
    EXPECT_FALSE(a->addChild(a));
    EXPECT_TRUE(b->addChild(deepX));  // moves from its old parent
    EXPECT_EQ(deepX->parent(), b.get());
    EXPECT_EQ(a->childAt(0)->name(), "a1");
    EXPECT_EQ(static_cast<Container*>(a->childAt(0))->numChildren(), 0);

    f.stage.setChildIndex(b.get(), 0);
    EXPECT_EQ(f.stage.childAt(0), b.get());
    auto removed = f.stage.removeChild(b.get());
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->stage(), nullptr);
    EXPECT_EQ(a->stage(), &f.stage);
}

// Child lists live in blocks kept from dropped lists: lists of every length, grown a child at
// a time past the kept block sizes and built again in freed blocks, hold only their own.
TEST(DisplayTree, ChildListsInKeptBlocksHoldTheirOwn) {
    auto names = [](const Container& c) {
        std::string s;
        for (auto& child : c.children()) s += child->name() + " ";
        return s;
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<std::shared_ptr<Container>> boxes;
        std::vector<std::string> expected;
        for (int n : {1, 2, 3, 5, 8, 17, 33, 70}) {
            auto box = std::make_shared<Container>();
            std::string want;
            for (int i = 0; i < n; ++i) {
                auto leaf = std::make_shared<Container>();
                leaf->setName(std::to_string(round) + "." + std::to_string(i));
                box->addChild(leaf);
                want += leaf->name() + " ";
            }
            if (n > 2) {
                box->removeChild(box->childAt(1));  // a hole closed in the middle
                want.erase(want.find(std::to_string(round) + ".1 "), 4);
            }
            boxes.push_back(box);
            expected.push_back(want);
        }
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(names(*boxes[i]), expected[i]);
    }  // each round's lists are dropped here, their blocks kept for the next round
}

TEST(DisplayTree, StageBoundsWithRotationScaleAndHitAreas) {
    Fixture f;
    auto holder = f.group(f.stage, "holder");
    holder->setX(100);
    holder->setY(100);
    auto item = f.group(*holder, "item");
    item->addChild(f.factory.makeShape("sq"));  // 100 x 50 at the origin
    item->setRotation(90);                      // clockwise: now 50 wide, 100 tall, to the left
    expectRect(item->stageBounds(), 50, 100, 50, 100);

    auto hit = f.factory.makeShape("pad");  // a hit area counts in bounds
    hit->setX(200);
    item->addChild(hit);
    expectRect(item->localBounds(), 0, -10, 210, 60);
    holder->setScaleX(0.5);
    expectRect(holder->stageBounds(), 75, 100, 30, 210);

    Point g = item->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 110, 1e-9);
    Point back = item->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayTree, OverlapIsByStageBoundsTouchingEdgesDoNot) {
    Fixture f;
    auto a = f.factory.makeShape("sq");
    auto b = f.factory.makeShape("sq");
    f.stage.addChild(a);
    f.stage.addChild(b);
    b->setX(99);
    EXPECT_TRUE(a->overlaps(*b));
    b->setX(100);
    EXPECT_FALSE(a->overlaps(*b));
    b->setX(0);
    b->setY(40);
    b->setRotation(45);
    EXPECT_TRUE(b->overlaps(*a));
}

TEST(DisplayTree, ClipRectCutsBoundsTapsAndDrawing) {
    Fixture f;
    auto w = f.factory.make("Window");
    f.stage.addChild(w);
    w->setX(10);
    expectRect(w->stageBounds(), 10, 0, 40, 40);
    EXPECT_EQ(f.stage.hitTarget({20, 20}), w.get());
    EXPECT_EQ(f.stage.hitTarget({80, 20}), &f.stage);  // drawn outside the window
    DrawList list;
    buildDrawList(f.stage, Affine{}, list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(list.items[0].clipped);
    expectRect(list.items[0].clip, 10, 0, 40, 40);
}

TEST(DrawListBuild, CombinesTransformsAlphaAndColourBottomFirst) {
    Fixture f;
    auto parent = f.group(f.stage, "parent");
    parent->setX(10);
    parent->setScaleX(2);
    parent->setAlpha(0.5);
    parent->setColorTransform(ColorTransform::brightness(0.5));
    auto low = f.factory.makeShape("sq");
    auto high = f.factory.makeShape("sq");
    high->setY(5);
    high->setAlpha(0.5);
    ColorMatrix grey;
    grey.m = {0, 0, 0, 0, 0, 0.5, 0.5, 0, 0, 0, 0, 0, 0.5, 0.5, 0, 0, 0, 0, 1, 0};  // drops red
    high->setFilter(grey);
    parent->addChild(low);
    parent->addChild(high);
    auto text = std::make_shared<TextField>();
    text->setText("12");
    text->setRgba(0x000000ff);
    parent->addChild(text);

    // Skipped: a hit area, a hidden element, a zero-alpha subtree.
    parent->addChild(f.factory.makeShape("pad"));
    auto hidden = f.factory.makeShape("sq");
    hidden->setVisible(false);
    parent->addChild(hidden);
    auto clear = f.group(*parent, "clear");
    clear->setAlpha(0);
    clear->addChild(f.factory.makeShape("sq"));

    DrawList list;
    buildDrawList(f.stage, Affine::fromProps(0, 0, 2, 2, 0), list);  // a 2x screen
    ASSERT_EQ(list.items.size(), 2u);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.order, (std::vector<int>{0, 1, -1}));

    const DrawItem& a = list.items[0];
    EXPECT_EQ(a.drawing->name, "sq");
    Point p = a.transform.apply({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 24);  // (10 + 2 * 1) * 2
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_DOUBLE_EQ(a.alpha, 0.5);
    ASSERT_TRUE(a.hasColor);
    auto c = a.color.apply({0, 0, 0, 1});
    EXPECT_DOUBLE_EQ(c[0], 0.5);  // black half-way to white

    const DrawItem& b = list.items[1];
    EXPECT_DOUBLE_EQ(b.transform.apply({0, 0}).y, 10);
    EXPECT_DOUBLE_EQ(b.alpha, 0.25);
    // Own filter first on the element's colour, then the parent's brightness.
    auto d = b.color.apply({1, 0, 0, 1});
    EXPECT_DOUBLE_EQ(d[0], 0.5);   // red dropped, then brightened (the other order gives 0)
    EXPECT_DOUBLE_EQ(d[2], 0.75);  // 0.5 b + 0.5 a = 0.5, then 0.5 * 0.5 + 0.5

    EXPECT_EQ(list.texts[0].text, "12");
    EXPECT_EQ(list.texts[0].rgba, 0x808080ffu);  // black brightened half-way
}

TEST(DrawListBuild, RootIsDrawnInItsOwnCoordinates) {
    Fixture f;
    auto picture = f.group(f.stage, "picture");
    picture->setX(300);
    picture->setRotation(30);
    auto s = f.factory.makeShape("sq");
    s->setX(5);
    picture->addChild(s);
    DrawList list;
    buildDrawList(*picture, Affine{}, list);
    ASSERT_EQ(list.items.size(), 1u);
    Point p = list.items[0].transform.apply({0, 0});
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_FALSE(list.items[0].hasColor);
}

// The window draws only when the picture changes: an unchanged tree offers nothing to draw,
// a moved, faded or recoloured element does, and an invalidated gate draws once.
TEST(FrameGate, DrawsOnlyWhenThePictureChanged) {
    Fixture f;
    auto shape = f.factory.makeShape("sq");
    f.stage.addChild(shape);
    FrameGate gate;
    auto offer = [&] {
        DrawList list;
        buildDrawList(f.stage, Affine{}, list);
        return gate.offer(list);
    };
    EXPECT_TRUE(offer());  // the first frame
    EXPECT_FALSE(offer());
    shape->setX(1);
    EXPECT_TRUE(offer());
    EXPECT_FALSE(offer());
    shape->setAlpha(0.5);
    EXPECT_TRUE(offer());
    shape->setColorTransform(ColorTransform{{0.5, 1, 1, 1}, {0, 0, 0, 0}});
    EXPECT_TRUE(offer());
    EXPECT_FALSE(offer());
    gate.invalidate();  // a resize or an exposed window
    EXPECT_TRUE(offer());
    EXPECT_FALSE(offer());
    shape->setVisible(false);
    EXPECT_TRUE(offer());
    EXPECT_TRUE(gate.shown().items.empty());
}

// Bounds are cached per container: every kind of change below a container must reach the
// hit test and the reported bounds, however deep it happens. (A shape's target is the
// container holding it.)
TEST(DisplayTree, CachedBoundsFollowEveryChangeBelow) {
    Fixture f;
    auto outer = f.group(f.stage, "outer");
    auto inner = f.group(*outer, "inner");
    auto sq = f.factory.makeShape("sq");  // 100 x 50 at the origin
    inner->addChild(sq);
    EXPECT_EQ(f.stage.hitTarget({50, 25}), inner.get());
    expectRect(outer->stageBounds(), 0, 0, 100, 50);

    sq->setX(300);  // a deep move
    EXPECT_EQ(f.stage.hitTarget({50, 25}), &f.stage);
    EXPECT_EQ(f.stage.hitTarget({350, 25}), inner.get());
    expectRect(outer->stageBounds(), 300, 0, 100, 50);

    inner->setScaleX(2);  // a move of the container in between
    EXPECT_EQ(f.stage.hitTarget({650, 25}), inner.get());
    expectRect(outer->stageBounds(), 600, 0, 200, 50);

    auto box = f.group(*inner, "box");  // a child arrives elsewhere, then leaves
    auto more = f.factory.makeShape("sq");
    more->setY(200);
    box->addChild(more);
    EXPECT_EQ(f.stage.hitTarget({10, 220}), box.get());
    box->removeChild(more.get());
    EXPECT_EQ(f.stage.hitTarget({10, 220}), &f.stage);

    auto label = f.group(*inner, "label");  // a text that grows
    auto text = std::make_shared<TextField>();
    text->setSize(10);
    text->setY(400);
    label->addChild(text);
    EXPECT_EQ(f.stage.hitTarget({50, 405}), &f.stage);
    text->setText("a longer line of text");
    EXPECT_EQ(f.stage.hitTarget({50, 405}), label.get());

    auto top = f.group(f.stage, "top");  // reparented: gone from the old branch
    top->addChild(sq);
    EXPECT_EQ(f.stage.hitTarget({350, 25}), top.get());
    EXPECT_EQ(f.stage.hitTarget({650, 25}), &f.stage);
}

// A container works out again only the boxes of children that changed: the siblings of a
// moved branch keep theirs, and a branch measured on its own first still reaches its parent.
TEST(DisplayTree, SiblingsKeepTheirBoxesWhenOneBranchMoves) {
    Fixture f;
    auto a = f.group(f.stage, "a");
    auto b = f.group(f.stage, "b");
    auto sqA = f.factory.makeShape("sq");
    a->addChild(sqA);
    b->addChild(f.factory.makeShape("sq"));
    b->setY(100);
    EXPECT_EQ(f.stage.hitTarget({50, 25}), a.get());
    EXPECT_EQ(f.stage.hitTarget({50, 125}), b.get());
    for (int step = 1; step <= 3; ++step) {  // the same branch moved again and again
        a->setX(step * 200);
        EXPECT_EQ(f.stage.hitTarget({step * 200 + 50.0, 25}), a.get());
        EXPECT_EQ(f.stage.hitTarget({50, 125}), b.get());
    }
    sqA->setY(300);
    expectRect(a->stageBounds(), 600, 300, 100, 50);  // a's own box first, then the stage's
    expectRect(f.stage.localBounds(), 0, 100, 700, 250);
    b->setX(400);
    EXPECT_EQ(f.stage.hitTarget({450, 125}), b.get());
    EXPECT_EQ(f.stage.hitTarget({650, 325}), a.get());
}

// A hit test may pass through a changed branch without counting its bounds: the changes it
// leaves pending pile up over many moves and must all reach the next count, whether one child
// changed, several at once, or the child list itself.
TEST(DisplayTree, HitTestsBetweenChangesLeaveNoBoxBehind) {
    Fixture f;
    auto outer = f.group(f.stage, "outer");
    auto inner = f.group(*outer, "inner");
    auto sq = f.factory.makeShape("sq");
    inner->addChild(sq);
    std::shared_ptr<DisplayObject> others[3];
    for (auto& o : others) {
        o = f.factory.makeShape("sq");
        inner->addChild(o);
    }
    EXPECT_EQ(f.stage.hitTarget({50, 25}), inner.get());
    for (int step = 1; step <= 4; ++step) {  // one child, moved again between hit tests
        sq->setY(step * 60);
        EXPECT_EQ(f.stage.hitTarget({50, step * 60 + 25.0}), inner.get());
    }
    expectRect(outer->stageBounds(), 0, 0, 100, 290);
    EXPECT_EQ(f.stage.hitTarget({50, 265}), inner.get());

    for (int i = 0; i < 3; ++i) others[i]->setX(200 + i * 100);  // several children at once
    EXPECT_EQ(f.stage.hitTarget({50, 25}), &f.stage);
    EXPECT_EQ(f.stage.hitTarget({450, 25}), inner.get());
    inner->removeChild(others[2].get());  // and the child list
    EXPECT_EQ(f.stage.hitTarget({450, 25}), &f.stage);
    EXPECT_EQ(f.stage.hitTarget({350, 25}), inner.get());
    expectRect(outer->stageBounds(), 0, 0, 400, 290);
}

// The union after a child's box changes, whether the old box set an edge of it or not: moves
// inside, out past an edge, back from an edge (the union shrinks), and two children at once.
TEST(DisplayTree, UnionFollowsChildrenThatSetItsEdgesOrNot) {
    Fixture f;
    auto g = f.group(f.stage, "g");
    auto left = f.factory.makeShape("sq"), mid = f.factory.makeShape("sq"),
         right = f.factory.makeShape("sq");  // 100 x 50 each
    g->addChild(left);
    g->addChild(mid);
    g->addChild(right);
    mid->setX(200);
    mid->setY(10);
    right->setX(400);
    expectRect(g->localBounds(), 0, 0, 500, 60);
    struct Step {
        DisplayObject* obj;
        double x, y, sx;
        double ux, uy, uw, uh;  // the union after it
    };
    const Step steps[] = {
        {mid.get(), 210, 5, 1, 0, 0, 500, 55},      // off the bottom edge it set
        {mid.get(), 210, -20, 1, 0, -20, 500, 70},  // out past the top edge
        {mid.get(), 210, 0, 0.5, 0, 0, 500, 50},    // back: the top edge follows it in
        {right.get(), 300, 0, 1, 0, 0, 400, 50},    // the right edge moves in
        {right.get(), 300, 0, 0, 0, 0, 260, 50},    // scaled to nothing: mid sets the edge
        {left.get(), -50, 0, 2, -50, 0, 310, 50},   // grows past the left edge
    };
    for (const Step& s : steps) {
        s.obj->setX(s.x);
        s.obj->setY(s.y);
        s.obj->setScaleX(s.sx);
        expectRect(g->localBounds(), s.ux, s.uy, s.uw, s.uh);
    }
    left->setX(100);  // two children at once, one of them setting the left edge
    mid->setX(20);
    expectRect(g->localBounds(), 20, 0, 280, 50);
    EXPECT_EQ(f.stage.hitTarget({30, 25}), g.get());
    EXPECT_EQ(f.stage.hitTarget({10, 25}), &f.stage);
}

// The stage transform is remembered per element: it must follow a move of any ancestor, a
// new parent, a removal and the parent's end.
TEST(DisplayTree, StageTransformFollowsEveryAncestor) {
    Fixture f;
    auto a = f.group(f.stage, "a");
    auto b = f.group(*a, "b");
    auto sq = f.factory.makeShape("sq");
    b->addChild(sq);
    auto at = [&](const DisplayObject& o) { return o.localToGlobal({1, 1}); };
    EXPECT_EQ(at(*sq).x, 1);
    a->setX(100);
    EXPECT_EQ(at(*sq).x, 101);
    b->setScaleY(3);
    EXPECT_EQ(at(*sq).y, 3);
    EXPECT_EQ(at(*sq).x, 101);
    a->setRotation(90);  // (x, y) -> (-y, x)
    EXPECT_NEAR(at(*sq).x, 97, 1e-9);
    a->setRotation(0);
    auto c = f.group(f.stage, "c");
    c->setX(-50);
    c->addChild(sq);  // a new parent
    EXPECT_EQ(at(*sq).x, -49);
    c->removeChild(sq.get());  // detached: its own transform only
    EXPECT_EQ(at(*sq).x, 1);
    {
        auto d = std::make_shared<Container>();
        d->setX(7);
        d->addChild(sq);
        EXPECT_EQ(at(*sq).x, 8);
    }  // the parent is gone
    EXPECT_EQ(sq->parent(), nullptr);
    EXPECT_EQ(at(*sq).x, 1);
    f.stage.setX(500);  // the stage's own transform never counts
    b->addChild(sq);
    EXPECT_EQ(at(*sq).x, 101);
}
