/*
 * Builds small display trees on an 800 x 480 stage and checks which element a point lands on, then
 * which listeners hear the input sent to that stage. Each test makes a Fixture of its own, places
 * named containers with box(), and asks targetName() for the element under a point or feeds the
 * stage pointer and key calls. Listeners write short strings or counts into locals, so a single
 * comparison checks both who was called and in what order. Elements added later lie in front of
 * earlier ones, which the overlapping layouts rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/library/LibraryParser.h"
#include "engine/timeline/ClipFactory.h"

using namespace pc;

namespace {

// "ring" is a 100 x 100 box whose mask leaves the middle 20 x 20 uncovered.
std::shared_ptr<const Library> makeLibrary() {
    // The text gives each drawing a plain box. The ring's hole is added by hand below, while the
    // library can still be changed, because callers receive it as const.
    auto lib = std::make_shared<Library>(parseLibrary(R"(
drawing sq box 0 0 100 100
drawing ring box 0 0 100 100
drawing pad box 0 0 50 50 hit
)"));
    auto mask = std::make_shared<AlphaMask>(100, 100);
    // The mask has one pixel for each unit of the box. (39, 50) is covered by x < 40 and (60, 50)
    // by x >= 60, while (50, 50) fails all four conditions, so the hole runs from 40 to 59 both
    // ways.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) mask->set(x, y, x < 40 || x >= 60 || y < 40 || y >= 60);
    lib->drawings["ring"].mask = mask;
    return lib;
}

// A fresh stage and factory for each test, or for each row of a table, so that no flag, listener
// or pointer state carries over.
struct Fixture {
    // Members are destroyed in reverse order, so the stage goes before the factory whose shapes
    // were placed on it.
    ClipFactory factory{makeLibrary()};
    Stage stage{800, 480};

    // A named container holding one shape of `drawing`, placed at (x, y) on `parent`.
    std::shared_ptr<Container> box(Container& parent, const std::string& name,
                                   const std::string& drawing, double x = 0, double y = 0) {
        auto c = std::make_shared<Container>();
        c->setName(name);
        c->setX(x);
        c->setY(y);
        // The shape gets no name of its own. The tests expect the container's name back, so a hit
        // on the shape has to be reported as its container.
        c->addChild(factory.makeShape(drawing));
        parent.addChild(c);
        return c;
    }
    // Takes a point in stage coordinates. The stage is recognised by address, so a point that
    // misses every element reads as "stage" in the expectations.
    std::string targetName(double x, double y) {
        DisplayObject* t = stage.hitTarget({x, y});
        return t == &stage ? "stage" : t->name();
    }
};

}  // namespace

TEST(PointerTargeting, AlphaMaskLetsThePointerThroughAHole) {
    Fixture f;
    // Both boxes cover 0..100 and the ring is added last, so it is in front. The box below can be
    // reached just where the ring's mask is clear.
    f.box(f.stage, "below", "sq");
    f.box(f.stage, "ring", "ring");
    EXPECT_EQ(f.targetName(10, 10), "ring");
    EXPECT_EQ(f.targetName(50, 50), "below");  // in the ring's hole
    EXPECT_EQ(f.targetName(300, 300), "stage");
}

TEST(PointerTargeting, FlagsDecideTheTarget) {
    struct Case {
        const char* what;
        bool takesTaps, tapsOnParts, visible;
        const char* expected;
    };
    // At the probed point "below" lies behind "outer", which holds "inner". Expecting "below"
    // therefore means that the whole outer branch let the pointer through.
    const Case cases[] = {
        {"plain: the deepest element", true, false, true, "inner"},
        {"no taps: its children still can", false, false, true, "inner"},
        {"taps on parts: the element itself", true, true, true, "outer"},
        {"no taps and taps on parts: passes through", false, true, true, "below"},
        {"invisible: neither it nor its parts", true, false, false, "below"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.box(f.stage, "below", "sq");
        // This container has no shape of its own, so it can be hit only through inner. The row
        // that expects "outer" shows a hit on a part being credited to the parent.
        auto outer = std::make_shared<Container>();
        outer->setName("outer");
        f.stage.addChild(outer);
        f.box(*outer, "inner", "sq");
        outer->setTakesTaps(c.takesTaps);
        outer->setTapsOnParts(c.tapsOnParts);
        outer->setVisible(c.visible);
        EXPECT_EQ(f.targetName(20, 20), c.expected) << c.what;
    }
}

// The hit test passes over children by their cached bounds: each change below must reach it.
TEST(PointerTargeting, CachedBoundsFollowMovesScalesRotationsAndNewChildren) {
    Fixture f;
    auto group = f.box(f.stage, "group", "sq");  // 0..100
    auto a = f.box(*group, "a", "sq", 300, 0);
    EXPECT_EQ(f.targetName(350, 50), "a");
    // The group's own shape ends at 100, so once a lies at 500..600 nothing is left at (350, 50).
    a->setX(500);  // moved away, then a grandchild moved into the old place
    EXPECT_EQ(f.targetName(350, 50), "stage");
    EXPECT_EQ(f.targetName(550, 50), "a");
    // Here a itself stays at x 500, and its shape at -200..-100 lands at 300..400. The change has
    // to reach the bounds of both a and group, or the search would pass over them at (350, 50).
    a->childAt(0)->setX(-200);
    EXPECT_EQ(f.targetName(350, 50), "a");
    a->setScaleX(-1);  // mirrored: the shape at -200..-100 lands at 600..700
    EXPECT_EQ(f.targetName(350, 50), "stage");
    EXPECT_EQ(f.targetName(650, 50), "a");
    a->setScaleX(1);
    // The shape now covers stage x 400..500 and y -200..-100, above the visible area, so the old
    // place is empty again.
    a->setRotation(90);  // (x, y) -> (-y, x): the shape at -200..-100 lands at y -200..-100
    EXPECT_EQ(f.targetName(350, 50), "stage");
    a->setRotation(0);
    // This child reaches y 400, far below everything else in the group, so the group's bounds must
    // grow for (650, 350) to be found and shrink again once it is removed.
    auto b = f.box(*group, "b", "sq", 600, 300);
    EXPECT_EQ(f.targetName(650, 350), "b");
    group->removeChild(b.get());
    EXPECT_EQ(f.targetName(650, 350), "stage");
    // Reordered children keep their own boxes: each is still found where it lies.
    auto c = f.box(*group, "c", "sq", 0, 300);
    EXPECT_EQ(f.targetName(50, 350), "c");
    // Moving c from last to first shifts the group's shape and a along by one place. A box
    // remembered by position would now belong to the wrong child.
    group->setChildIndex(c.get(), 0);
    EXPECT_EQ(f.targetName(50, 350), "c");
    EXPECT_EQ(f.targetName(350, 50), "a");
    group->setChildIndex(a.get(), 0);
    EXPECT_EQ(f.targetName(50, 350), "c");
    EXPECT_EQ(f.targetName(350, 50), "a");
}

TEST(PointerTargeting, HitAreasTakeTapsAndScaleToZeroDoesNot) {
    Fixture f;
    auto hot = f.box(f.stage, "hot", "pad", 200, 0);
    EXPECT_EQ(f.targetName(210, 10), "hot");
    // At scale zero the box shrinks to the line x = 200, so the probe moves from 210 to 200, the
    // one place where it might still be hit.
    hot->setScaleX(0);
    EXPECT_EQ(f.targetName(200, 10), "stage");
}

TEST(PointerEvents, BubbleFromTargetWithCurrentTargetAndStop) {
    Fixture f;
    auto outer = f.box(f.stage, "outer", "sq");
    auto inner = f.box(*outer, "inner", "sq");
    std::vector<std::string> log;
    auto record = [&](const std::string& who) {
        // The name is captured by value because the parameter refers to a temporary that is gone
        // once record() returns. The log is captured by reference and outlives the dispatches.
        return [&, who](Event& e) {
            log.push_back(who + ":" + e.target->name() + "/" + e.currentTarget->name());
        };
    };
    auto h1 = inner->addListener(events::pointerDown, record("inner"));
    auto h2 = outer->addListener(events::pointerDown, record("outer"));
    auto h3 = f.stage.addListener(events::pointerDown, record("stage"));
    f.stage.pointerDown(10, 10);
    // The target stays "inner" all the way up, while currentTarget changes to the element whose
    // listener is running.
    EXPECT_EQ(log,
              (std::vector<std::string>{"inner:inner/inner", "outer:inner/outer", "stage:inner/"}));

    log.clear();
    // This listener comes after h1 on the same element, so h1 still logs before propagation stops.
    // The outer box and the stage then hear nothing.
    auto h4 = inner->addListener(events::pointerDown, [](Event& e) { e.stopPropagation(); });
    f.stage.pointerDown(10, 10);
    EXPECT_EQ(log, std::vector<std::string>{"inner:inner/inner"});
}

TEST(PointerEvents, ListenersChangedDuringADispatchTakeEffectAfterIt) {
    Fixture f;
    std::vector<std::string> log;
    // Declared before the listeners so that the handlers can refer to handles assigned later. All
    // but "added" are filled in before the dispatch begins.
    HandlePtr self, other, added;
    self = f.stage.addListener("ping", [&](Event&) {
        log.push_back("self");
        // The handler goes on using its captures after cancelling itself, so its function must
        // stay alive until this call returns.
        self->cancel();
        other->cancel();
        added = f.stage.addListener("ping", [&](Event&) { log.push_back("added"); });
    });
    other = f.stage.addListener("ping", [&](Event&) { log.push_back("other"); });
    f.stage.dispatchEvent("ping");
    // The added one waits for the next dispatch; the cancelled one is not called any more
    // (a module unloaded by a handler must not hear the rest of the event).
    EXPECT_EQ(log, std::vector<std::string>{"self"});
    EXPECT_FALSE(self->alive());
    log.clear();
    f.stage.dispatchEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"added"});
    EXPECT_EQ(f.stage.listenerCount(), 1u);
}

// A dispatch made by a listener runs whole and leaves the outer one's path and listeners as
// they were; afterwards the dispatch holds no element.
TEST(PointerEvents, DispatchFromAListenerLeavesTheOuterOneWhole) {
    Fixture f;
    auto outer = f.box(f.stage, "outer", "sq");
    auto inner = f.box(*outer, "inner", "sq");
    std::vector<std::string> log;
    auto h1 = inner->addListener("ping", [&](Event& e) {
        log.push_back("inner:" + e.target->name());
        // The log holds one entry just on the first call, so the nested dispatch is made once. It
        // starts at outer and climbs to the stage before the first dispatch moves on from inner.
        if (log.size() == 1) outer->dispatchEvent("ping");
    });
    auto h2 =
        outer->addListener("ping", [&](Event& e) { log.push_back("outer:" + e.target->name()); });
    auto h3 =
        f.stage.addListener("ping", [&](Event& e) { log.push_back("stage:" + e.target->name()); });
    // Counts the owners before the dispatch. An equal count afterwards shows that the path walked
    // by the dispatch kept no reference to the element.
    long before = inner.use_count();
    inner->dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"inner:inner", "outer:outer", "stage:outer",
                                             "outer:inner", "stage:inner"}));
    EXPECT_EQ(inner.use_count(), before);
}

TEST(PointerEvents, TapNeedsDownAndUpOnTheSameTarget) {
    Fixture f;
    auto a = f.box(f.stage, "a", "sq");
    auto b = f.box(f.stage, "b", "sq", 200, 0);
    std::vector<std::string> taps;
    // The listener sits on the stage, so taps on a and b arrive by bubbling and are told apart by
    // their target.
    auto h = f.stage.addListener(events::tap, [&](Event& e) {
        taps.push_back(e.target == &f.stage ? "stage" : e.target->name());
    });
    f.stage.pointerDown(10, 10);
    f.stage.pointerUp(210, 10);  // released on another element
    // Down and up are 10 units apart both ways but stay inside b, so this still counts as a tap.
    f.stage.pointerDown(210, 10);
    f.stage.pointerUp(220, 20);
    f.stage.pointerDown(500, 400);
    f.stage.pointerUp(510, 400);  // the stage itself can be tapped
    EXPECT_EQ(taps, (std::vector<std::string>{"b", "stage"}));
}

TEST(PointerEvents, RollOverAndPointerOutPerElement) {
    Fixture f;
    auto panel = f.box(f.stage, "panel", "sq");
    // The widened shape lies behind left (0..100) and right (200..300), so moving between the two
    // never leaves the panel.
    panel->childAt(0)->setScaleX(4);  // 400 wide
    auto left = f.box(*panel, "left", "sq");
    auto right = f.box(*panel, "right", "sq", 200, 0);
    std::vector<std::string> log;
    std::vector<HandlePtr> hs;
    for (auto* o :
         {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(left.get()),
          static_cast<DisplayObject*>(right.get())}) {
        // The pointer o is copied because the loop variable ends with each pass, long before the
        // listener runs.
        hs.push_back(o->addListener(events::rollOver,
                                    [&, o](Event&) { log.push_back("over " + o->name()); }));
    }
    hs.push_back(f.stage.addListener(events::pointerOut,
                                     [&](Event& e) { log.push_back("out " + e.target->name()); }));
    // The expected log has no "bubbled" entry: rollOver does not climb to the stage, whereas
    // pointerOut does.
    hs.push_back(f.stage.addListener(events::rollOver, [&](Event&) { log.push_back("bubbled"); }));

    f.stage.pointerMove(600, 400);  // empty stage
    f.stage.pointerMove(10, 10);
    f.stage.pointerMove(20, 20);  // same element: nothing new
    // Only left is exited and only right entered. The panel contains both, so it gets no second
    // "over".
    f.stage.pointerMove(210, 10);
    f.stage.pointerMove(600, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"over panel", "over left", "out left", "over right",
                                             "out right"}));
}

TEST(PointerEvents, IsOverArmedLooksAtTheTargetAndItsAncestors) {
    Fixture f;
    auto button = f.box(f.stage, "button", "sq");
    EXPECT_FALSE(f.stage.isOverArmed());
    f.stage.pointerMove(10, 10);
    EXPECT_FALSE(f.stage.isOverArmed());
    // The pointer does not move between the two checks, so the armed flag must be read when the
    // question is asked.
    button->setArmed(true);
    EXPECT_TRUE(f.stage.isOverArmed());
    f.stage.pointerMove(500, 10);
    EXPECT_FALSE(f.stage.isOverArmed());
}

TEST(PointerEvents, DraggedOriginFollowsThePointerInParentCoordinates) {
    Fixture f;
    auto layer = std::make_shared<Container>();
    layer->setX(100);
    layer->setScaleX(2);
    layer->setScaleY(2);
    f.stage.addChild(layer);
    auto tool = f.box(*layer, "tool", "sq");
    f.stage.startDrag(*tool);
    // In the layer's coordinates the pointer is at ((300 - 100) / 2, 50 / 2) = (100, 25), which
    // becomes the tool's origin.
    f.stage.pointerMove(300, 50);
    EXPECT_DOUBLE_EQ(tool->x(), 100);
    EXPECT_DOUBLE_EQ(tool->y(), 25);
    Point p = tool->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(p.x, 300);
    EXPECT_DOUBLE_EQ(p.y, 50);
    f.stage.stopDrag();
    // Had the drag still been on, this move would have put the tool at x (0 - 100) / 2 = -50.
    f.stage.pointerMove(0, 0);
    EXPECT_DOUBLE_EQ(tool->x(), 100);
}

TEST(PointerEvents, DestroyedElementsAreNotTouched) {
    Fixture f;
    // The tool exists on frame 1 of Screen and not on frame 2, so changing frame is what removes
    // it.
    auto lib = std::make_shared<Library>(parseLibrary(R"(
drawing sq box 0 0 100 100
symbol Screen frames=2
  layer a
    span 1 instance Tool name=tool
end
symbol Tool
  layer a
    span 1 drawing sq
end
)"));
    ClipFactory factory(lib);
    auto screen = factory.make("Screen");
    screen->stop();
    f.stage.addChild(screen);
    // A plain pointer that keeps nothing alive. It must not be used after the handler has sent the
    // screen to frame 2.
    DisplayObject* tool = screen->childByName("tool");
    f.stage.startDrag(*tool);
    int outs = 0;
    auto h = f.stage.addListener(events::pointerOut, [&](Event&) { ++outs; });
    auto t = tool->addListener(events::pointerDown, [&](Event&) { screen->gotoAndStop(2); });
    f.stage.pointerDown(10, 10);  // the handler destroys its own target
    EXPECT_EQ(screen->childByName("tool"), nullptr);
    f.stage.pointerMove(20, 20);  // drag and over state let go of it
    f.stage.pointerUp(20, 20);
    EXPECT_EQ(f.stage.dragged(), nullptr);
    // One pointerOut over the whole sequence: neither the later move nor the release reports the
    // lost element again.
    EXPECT_EQ(outs, 1);  // the stage hears that the destroyed element was left
}

TEST(PointerEvents, KeysGoToTheStageWithTheirName) {
    Fixture f;
    std::string key;
    auto h = f.stage.addListener(events::keyDown, [&](Event& e) { key = e.key; });
    f.stage.keyDown("back");
    EXPECT_EQ(key, "back");
}
