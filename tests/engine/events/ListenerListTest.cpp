#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/events/ListenerList.h"

using namespace pc;

// Listeners go by type; custom names share one id and are told apart by name.
TEST(ListenerList, TypesAreMatchedByIdAndCustomNamesByName) {
    Container box;
    std::vector<std::string> log;
    auto a = box.addListener(events::tap, [&](Event&) { log.push_back("tap"); });
    auto b = box.addListener("ping", [&](Event&) { log.push_back("ping"); });
    auto c = box.addListener("pong", [&](Event&) { log.push_back("pong"); });
    box.dispatchEvent("pong");
    box.dispatchEvent(events::tap);
    box.dispatchEvent("pingx");
    box.dispatchEvent(events::pointerDown);
    EXPECT_EQ(log, (std::vector<std::string>{"pong", "tap"}));
}

// The types present are recounted when cancelled listeners are dropped, and a type added
// again after that is heard again.
TEST(ListenerList, CancelledTypesAreForgottenAndCanComeBack) {
    ListenerList list;
    auto h = list.add(events::pointerMove, [](Event&) {});
    auto other = list.add(events::tap, [](Event&) {});
    EXPECT_TRUE(list.has(events::pointerMove));
    h->cancel();
    EXPECT_FALSE(list.has(events::pointerMove));
    auto later = list.add("custom", [](Event&) {});  // drops the cancelled one
    EXPECT_FALSE(list.has(events::pointerMove));
    EXPECT_TRUE(list.has(events::tap));
    EXPECT_EQ(list.count(), 2u);
    auto again = list.add(events::pointerMove, [](Event&) {});
    EXPECT_TRUE(list.has(events::pointerMove));
}

// A dropped listener lets go of what it holds, whether it was cancelled (at the next add or
// dispatch) or its element went away; its handle is then no longer alive.
TEST(ListenerList, DroppedListenersReleaseWhatTheyHold) {
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    auto box = std::make_shared<Container>();
    auto h = box->addListener("ping", [held](Event&) {});
    auto keep = box->addListener("ping", [held](Event&) {});
    held.reset();
    h->cancel();
    box->dispatchEvent("ping");
    EXPECT_FALSE(watch.expired());  // the live one still holds it
    EXPECT_TRUE(keep->alive());
    box.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(keep->alive());
    keep->cancel();  // harmless once the element is gone

    // A dispatch of another type that passes the element drops its cancelled listeners too.
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    outer->addChild(inner);
    held = std::make_shared<int>(2);
    watch = held;
    auto tap = outer->addListener(events::tap, [held](Event&) {});
    auto ping = inner->addListener("ping", [](Event&) {});
    held.reset();
    tap->cancel();
    inner->dispatchEvent("ping");
    EXPECT_TRUE(watch.expired());
}

// Listeners cancelled while a dispatch walks the list stay linked until it ends (a handler
// that cancels the one after it, or itself, does not disturb the walk), and a nested dispatch
// on the same element sees what was added before it began.
TEST(ListenerList, CancellingDuringNestedDispatchesKeepsTheWalkWhole) {
    Container box;
    std::vector<std::string> log;
    HandlePtr first, second, third, added;
    first = box.addListener("ping", [&](Event&) {
        log.push_back("first");
        first->cancel();
        second->cancel();
        if (!added) {
            added = box.addListener("ping", [&](Event&) { log.push_back("added"); });
            box.dispatchEvent("ping");
        }
    });
    second = box.addListener("ping", [&](Event&) { log.push_back("second"); });
    third = box.addListener("ping", [&](Event&) { log.push_back("third"); });
    box.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added", "third"}));
    log.clear();
    box.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(box.listenerCount(), 2u);
}
