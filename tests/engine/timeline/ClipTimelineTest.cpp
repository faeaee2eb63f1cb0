#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/library/LibraryParser.h"
#include "engine/timeline/ClipFactory.h"

using namespace pc;

namespace {

const char* kLib = R"(
drawing dot box -5 -5 10 10

symbol Ball frames=6
  label bounce 1
  label rest 4
  stop 6
  layer ball
    span 1-6 drawing dot
end

symbol Once frames=3
  layer a
    span 1-3 drawing dot
end

symbol Root frames=5
  label start 1
  label mid 3
  label last 5
  layer low
    span 1-3 instance Ball name=keep x=10
    span 4-5 instance Ball name=keep x=40 y=7
  layer high
    span 2-3 instance Ball name=gone
    span 5 instance Ball name=late
  layer moving
    span 1-4 instance Once name=slider x=0 s=1 alpha=0 tween
    span 5 instance Once name=slider x=100 s=3 alpha=1
end

symbol Eased frames=5
  layer a
    span 1-4 drawing dot x=0 tween=quadIn
    span 5 drawing dot x=100
end
)";

struct Fixture {
    std::shared_ptr<const Library> lib = std::make_shared<Library>(parseLibrary(kLib));
    ClipFactory factory{lib};
    Stage stage{800, 480};
    std::shared_ptr<Clip> put(const std::string& symbol) {
        auto c = factory.make(symbol);
        stage.addChild(c);
        return c;
    }
};

Clip* clipNamed(Clip& c, const std::string& name) {
    return dynamic_cast<Clip*>(c.childByName(name));
}

}  // namespace

TEST(ClipTimeline, FramesLabelsAndEnds) {
    Fixture f;
    auto root = f.put("Root");
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(root->totalFrames(), 5);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_EQ(root->currentLabel(), "start");

    root->gotoAndStop("mid");
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_FALSE(root->isPlaying());
    root->nextFrame();
    EXPECT_EQ(root->currentFrame(), 4);
    EXPECT_EQ(root->currentLabel(), "mid");  // the label in force
    root->gotoAndPlay(5);
    EXPECT_TRUE(root->isPlaying());
    root->nextFrame();  // past the end: nothing, still playing
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_TRUE(root->isPlaying());
    root->gotoAndStop(1);
    root->prevFrame();
    EXPECT_EQ(root->currentFrame(), 1);

    std::vector<std::string> reported;
    f.stage.setBadGotoHook([&](const std::string& w) { reported.push_back(w); });
    root->gotoAndPlay("nowhere");
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(f.stage.badGotoCount(), 1);
    EXPECT_EQ(f.factory.badGotoCount(), 1);
    EXPECT_EQ(reported, std::vector<std::string>{"Root:nowhere"});
    root->gotoAndStop(99);  // clamped to the last frame, and reported
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(f.stage.badGotoCount(), 2);
}

TEST(ClipTimeline, TicksWrapAndStopFramesStop) {
    Fixture f;
    auto root = f.put("Root");
    auto ball = f.put("Ball");
    for (int i = 0; i < 5; ++i) f.stage.advanceFrame();
    EXPECT_EQ(root->currentFrame(), 1);  // 5 frames: wrapped back to 1
    EXPECT_EQ(ball->currentFrame(), 6);  // stopped itself on frame 6
    EXPECT_FALSE(ball->isPlaying());
    f.stage.advanceFrame();
    EXPECT_EQ(ball->currentFrame(), 6);
    ball->play();
    f.stage.advanceFrame();
    EXPECT_EQ(ball->currentFrame(), 1);
}

TEST(ClipTimeline, ChildrenPersistAreDestroyedAndAreBuiltFresh) {
    Fixture f;
    auto root = f.put("Root");
    root->stop();
    Clip* keep = clipNamed(*root, "keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(clipNamed(*root, "gone"), nullptr);

    root->gotoAndStop(2);
    std::weak_ptr<DisplayObject> gone = root->childByName("gone")->weak_from_this();
    Clip* goneClip = clipNamed(*root, "gone");
    f.stage.advanceFrame();
    f.stage.advanceFrame();
    EXPECT_EQ(goneClip->currentFrame(), 3);

    keep->gotoAndStop(4);
    keep->setY(-20);       // code takes the position over from the timeline
    root->gotoAndStop(4);  // next span of "keep": same object, state kept
    EXPECT_EQ(clipNamed(*root, "keep"), keep);
    EXPECT_EQ(keep->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(keep->y(), -20);
    EXPECT_TRUE(gone.expired());  // absent from frame 4: destroyed

    // "gone" appears again on re-entry: a new object, at its frame 1.
    root->gotoAndStop(2);
    Clip* again = clipNamed(*root, "gone");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentFrame(), 1);

    // Layers keep their order: "keep" below "gone".
    EXPECT_LT(root->childIndex(root->childByName("keep")), root->childIndex(again));
}

TEST(ClipTimeline, SpanPropsOnEntryAndTweensInterpolate) {
    Fixture f;
    auto root = f.put("Root");
    root->stop();
    Clip* keep = clipNamed(*root, "keep");
    root->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(keep->x(), 40);  // new span's props applied on entry
    EXPECT_DOUBLE_EQ(keep->y(), 7);

    root->gotoAndStop(3);  // mid-tween: t = (3 - 1) / (5 - 1)
    Clip* slider = clipNamed(*root, "slider");
    EXPECT_DOUBLE_EQ(slider->x(), 50);
    EXPECT_DOUBLE_EQ(slider->scaleX(), 2);
    EXPECT_DOUBLE_EQ(slider->alpha(), 0.5);
    root->gotoAndStop(5);
    EXPECT_EQ(clipNamed(*root, "slider"), slider);
    EXPECT_DOUBLE_EQ(slider->x(), 100);

    auto eased = f.put("Eased");
    eased->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(eased->childAt(0)->x(), 25);  // quadIn at t = 0.5
}

TEST(ClipTimeline, CuesRunInsideTheCallSymbolCuesFirst) {
    Fixture f;
    std::vector<std::string> log;
    f.factory.addFrameCue("Root", "mid", [&](Clip& c) {
        log.push_back("symbol@" + std::to_string(c.currentFrame()));
        EXPECT_NE(c.childByName("gone"), nullptr);  // the frame's children exist
    });
    auto root = f.put("Root");
    auto h = root->addFrameCue(3, [&](Clip&) { log.push_back("instance"); });
    auto other = f.put("Root");
    root->gotoAndStop(3);
    EXPECT_EQ(log, (std::vector<std::string>{"symbol@3", "instance"}));
    root->gotoAndStop(3);  // already there: no cues
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    h->cancel();
    EXPECT_FALSE(h->alive());
    root->gotoAndStop(1);
    f.stage.advanceFrame();
    f.stage.advanceFrame();  // other reaches frame 3 on a tick; root is stopped
    EXPECT_EQ(log, std::vector<std::string>{"symbol@3"});
    EXPECT_EQ(other->currentFrame(), 3);
}

TEST(ClipTimeline, NestedFrameChangeLeavesNothingStale) {
    Fixture f;
    std::vector<std::string> log;
    auto root = f.put("Root");
    root->stop();
    root->addFrameCue(2, [&](Clip& c) {
        log.push_back("2a");
        c.gotoAndStop(5);
    });
    root->addFrameCue(2, [&](Clip&) { log.push_back("2b"); });  // stale after the jump
    root->addFrameCue(5, [&](Clip&) { log.push_back("5"); });
    root->nextFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"2a", "5"}));
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(root->childByName("gone"), nullptr);
    EXPECT_NE(root->childByName("late"), nullptr);
}

TEST(ClipTimeline, CueThatDestroysItsClipStopsThere) {
    Fixture f;
    auto root = f.put("Root");
    root->stop();
    root->gotoAndStop(2);
    Clip* gone = clipNamed(*root, "gone");
    int after = 0;
    gone->addFrameCue(2, [&](Clip&) { root->gotoAndStop(4); });  // removes "gone"
    gone->addFrameCue(2, [&](Clip&) { ++after; });
    gone->nextFrame();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(root->childByName("gone"), nullptr);
    EXPECT_EQ(root->currentFrame(), 4);
}

TEST(ClipTimeline, NewChildrensFrameOneCuesRunBeforeTheParents) {
    Fixture f;
    std::vector<std::string> log;
    f.factory.addFrameCue("Ball", 1, [&](Clip& c) {
        log.push_back("ball " + c.name());
        c.stop();
    });
    f.factory.addFrameCue("Root", 2, [&](Clip& c) {
        log.push_back("root");
        auto* gone = dynamic_cast<Clip*>(c.childByName("gone"));
        EXPECT_FALSE(gone->isPlaying());  // the child's set-up already ran
        gone->gotoAndPlay("rest");        // and the parent may override it
    });
    f.factory.addFrameCue("Root", 1, [&](Clip& c) { EXPECT_EQ(c.stage(), &f.stage); });
    auto root = f.factory.make("Root", f.stage);            // on the stage before its cues run
    EXPECT_EQ(log, std::vector<std::string>{"ball keep"});  // made: frame-1 cues ran
    root->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ball keep", "ball gone", "root"}));
    EXPECT_EQ(clipNamed(*root, "gone")->currentFrame(), 4);
}

TEST(ClipTimeline, ChildCueJumpingTheParentStillSetsUpItsSiblings) {
    Fixture f;
    std::vector<std::string> log;
    f.factory.addFrameCue("Ball", 1, [&](Clip& c) {
        log.push_back(c.name());
        if (c.name() == "gone") dynamic_cast<Clip*>(c.parent())->gotoAndStop(5);
    });
    f.factory.addFrameCue("Root", 2, [&](Clip&) { log.push_back("root2"); });
    f.factory.addFrameCue("Root", 5, [&](Clip&) { log.push_back("root5"); });
    auto root = f.put("Root");
    root->stop();
    log.clear();
    root->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gone", "late", "root5"}));
}

TEST(ClipTimeline, AdvanceSkipsClipsCreatedOrMovedDuringTheWalk) {
    Fixture f;
    auto first = f.put("Once");
    auto second = f.put("Once");
    std::shared_ptr<Clip> made;
    first->addFrameCue(2, [&](Clip&) {
        second->gotoAndPlay(3);         // moved by a cue: not stepped again now
        made = f.factory.make("Once");  // created now: not stepped now
        f.stage.addChild(made);
    });
    f.stage.advanceFrame();
    EXPECT_EQ(first->currentFrame(), 2);
    EXPECT_EQ(second->currentFrame(), 3);
    EXPECT_EQ(made->currentFrame(), 1);
    f.stage.advanceFrame();
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_EQ(made->currentFrame(), 2);
}

// The tick finds clips under plain containers wherever code moves them, and skips lists of
// leaves only while they hold no container.
TEST(ClipTimeline, AdvanceFindsClipsThatCodeMovesBetweenContainers) {
    Fixture f;
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    f.stage.addChild(outer);
    outer->addChild(f.factory.makeShape("dot"));
    auto clip = f.factory.make("Once");
    outer->addChild(clip);
    f.stage.advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);

    outer->removeChild(clip.get());  // outer holds a shape only
    f.stage.advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);

    inner->addChild(f.factory.makeShape("dot"));
    inner->addChild(clip);
    outer->addChild(inner);  // two levels down, beside shapes
    f.stage.advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 3);

    f.stage.addChild(clip);  // taken from inner by the stage itself
    EXPECT_FALSE(inner->hasContainerChildren());
    EXPECT_TRUE(outer->hasContainerChildren());
    f.stage.advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    inner->removeAllChildren();
    outer->removeAllChildren();
    EXPECT_FALSE(outer->hasContainerChildren());

    // Taken off the stage during the walk by an earlier clip's cue: not stepped.
    auto first = f.put("Once");
    f.stage.advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    f.stage.setChildIndex(first.get(), 0);  // now stepped first
    first->gotoAndPlay(3);
    first->addFrameCue(1, [&](Clip&) { f.stage.removeChild(clip.get()); });
    f.stage.advanceFrame();
    EXPECT_EQ(first->currentFrame(), 1);
    EXPECT_EQ(clip->currentFrame(), 2);
}

// New timeline children go between the lower and the higher layers' children, whatever code
// added on top or took away.
TEST(ClipTimeline, NewChildrenTakeTheirLayersPlace) {
    Fixture f;
    auto root = f.put("Root");
    root->stop();
    auto order = [&] {
        std::string s;
        for (auto& c : root->children())
            s += (s.empty() ? "" : " ") + (c->name().empty() ? "?" : c->name());
        return s;
    };
    auto byCode = f.factory.makeShape("dot");
    byCode->setName("code");
    root->addChild(byCode);
    EXPECT_EQ(order(), "keep slider code");
    root->gotoAndStop(2);
    EXPECT_EQ(order(), "keep gone slider code");
    root->gotoAndStop(5);
    EXPECT_EQ(order(), "keep late slider code");
    root->gotoAndStop(1);
    auto keep = root->removeChild(root->childByName("keep"));  // taken by code
    auto slider = root->removeChild(root->childByName("slider"));
    root->gotoAndStop(2);  // nothing of the lower layers left to go by: at the bottom
    EXPECT_EQ(order(), "gone code");
}

// A frame step places a new child by its layer, however code left the child list: untouched,
// reordered, or with a timeline child taken to another parent.
TEST(ClipTimeline, SteppedChildFindsItsPlaceAfterCodeEdits) {
    struct Case {
        const char* what;
        void (*edit)(Clip& root, Container& elsewhere);
        const char* order;  // after the step to frame 2
    };
    const Case cases[] = {
        {"untouched", [](Clip&, Container&) {}, "keep gone slider"},
        {"reordered", [](Clip& r, Container&) { r.setChildIndex(r.childByName("slider"), 0); },
         "gone slider keep"},
        {"moved to the top and back",
         [](Clip& r, Container&) {
             r.setChildIndex(r.childByName("keep"), 1);
             r.setChildIndex(r.childByName("keep"), 0);
         },
         "keep gone slider"},
        {"taken elsewhere", [](Clip& r, Container& e) { e.addChild(r.children().front()); },
         "gone slider"},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto root = f.put("Root");
        root->stop();
        Container elsewhere;
        c.edit(*root, elsewhere);
        root->nextFrame();
        std::string order;
        for (auto& child : root->children()) order += (order.empty() ? "" : " ") + child->name();
        EXPECT_EQ(order, c.order) << c.what;
    }
}

// Clips with more layers and more fresh child clips than are kept in place: every child is
// built in its layer's place and set up before the parent, and a later child still finds
// its place between its neighbours.
TEST(ClipTimeline, ManyLayersBuildInOrderAndSetUpEveryChild) {
    std::string text =
        "drawing dot box -5 -5 10 10\nsymbol Kid frames=1\n  layer a\n"
        "    span 1 drawing dot\nend\nsymbol Wide frames=2\n";
    for (int i = 0; i < 12; ++i) {
        text += "  layer l" + std::to_string(i) + "\n";
        text += i == 6 ? "    span 2 instance Kid name=late\n"
                       : "    span 1-2 instance Kid name=k" + std::to_string(i) + "\n";
    }
    text += "end\n";
    auto lib = std::make_shared<Library>(parseLibrary(text));
    ClipFactory factory{lib};
    std::vector<std::string> log;
    factory.addFrameCue("Kid", 1, [&](Clip& c) { log.push_back(c.name()); });
    factory.addFrameCue("Wide", 1, [&](Clip&) { log.push_back("wide"); });
    auto wide = factory.make("Wide");
    std::vector<std::string> built, names;
    for (int i = 0; i < 12; ++i)
        if (i != 6) built.push_back("k" + std::to_string(i));
    for (auto& c : wide->children()) names.push_back(c->name());
    EXPECT_EQ(names, built);
    std::vector<std::string> expected = built;
    expected.push_back("wide");
    EXPECT_EQ(log, expected);

    wide->gotoAndStop(2);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(wide->childIndex(wide->childByName("late")), 6);
    EXPECT_EQ(wide->childIndex(wide->childByName("k7")), 7);
}

namespace {

// Steps to the next frame skip the layers whose child stays as it is: what a stepped clip
// shows must match a clip sent straight to each frame.
const char* kSteps = R"(
drawing dot box -5 -5 10 10
drawing bar box 0 0 40 4

symbol Steps frames=9
  layer moving
    span 1-4 drawing dot x=0 y=0 tween=quadIn
    span 5-6 drawing dot x=80 y=-8 alpha=0.5 tween
    span 7 drawing dot x=20 y=4
  layer still
    span 1-3 drawing bar x=3 alpha=0.5 tween
    span 4-5 drawing bar x=3 alpha=0.5 tween
    span 6-8 drawing bar x=9 hidden
  layer gaps
    span 2-3 instance Once name=a x=1
    span 4 instance Once name=a x=2
    span 6-7 instance Once name=b x=3 tween
    span 8 instance Once name=b x=3
  layer swap
    span 1-2 drawing dot x=5
    span 3-9 drawing bar x=5
end

symbol Once frames=3
  layer a
    span 1-3 drawing dot
end
)";

std::string shows(const Clip& c) {
    std::string out;
    for (auto& child : c.children()) {
        auto* shape = dynamic_cast<const Shape*>(child.get());
        out += (shape ? shape->drawing()->name : child->name()) + "@" + std::to_string(child->x()) +
               "," + std::to_string(child->y()) + "," + std::to_string(child->alpha()) +
               (child->visible() ? "" : " hidden") + "; ";
    }
    return out;
}

}  // namespace

TEST(ClipTimeline, SteppingShowsWhatGoingStraightThereShows) {
    auto lib = std::make_shared<Library>(parseLibrary(kSteps));
    ClipFactory factory(lib);
    auto stepped = factory.make("Steps");
    stepped->stop();
    for (int f = 2; f <= 9; ++f) {
        auto a = stepped->childByName("a");
        stepped->nextFrame();
        auto direct = factory.make("Steps");
        direct->gotoAndStop(f);
        EXPECT_EQ(shows(*stepped), shows(*direct)) << "frame " << f;
        if (f == 4) EXPECT_EQ(stepped->childByName("a"), a) << "a persists into its next span";
    }
}

// What code set on a child stays through steps, tweened or not; a child code takes out of
// the clip is not placed again.
TEST(ClipTimeline, SteppingLeavesWhatCodeSet) {
    auto lib = std::make_shared<Library>(parseLibrary(kSteps));
    ClipFactory factory(lib);
    auto clip = factory.make("Steps");
    clip->stop();
    clip->gotoAndStop(2);
    DisplayObject* mover = clip->childAt(0);
    DisplayObject* still = clip->childAt(1);
    mover->setX(-50);
    still->setAlpha(1);
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_DOUBLE_EQ(mover->x(), -50);
    EXPECT_DOUBLE_EQ(still->alpha(), 1);
    clip->gotoAndStop(2);
    auto a = clip->removeChild(clip->childByName("a"));
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_DOUBLE_EQ(a->x(), 1);                 // not placed at the x of its next span
    EXPECT_EQ(clip->childByName("a"), nullptr);  // nor built again while its spans last
}

// Elements are built in blocks freed by earlier ones: each comes out as new, whether its block
// was kept or the heap's (more are freed at once than are kept).
TEST(ClipTimeline, ElementsBuiltInFreedBlocksStartAfresh) {
    Fixture f;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::shared_ptr<Clip>> made;
        for (int i = 0; i < 100; ++i) {
            auto c = f.factory.make("Root");
            EXPECT_EQ(c->currentFrame(), 1);
            EXPECT_EQ(c->listenerCount(), 0u);
            ASSERT_NE(clipNamed(*c, "keep"), nullptr);
            EXPECT_DOUBLE_EQ(clipNamed(*c, "keep")->x(), 10);
            c->setX(99);
            c->setName("used");
            auto h = c->addListener(events::tap, [](Event&) {});
            c->gotoAndStop(4);
            made.push_back(c);
        }
        for (auto& c : made) EXPECT_EQ(c->x(), 99);
    }
}
