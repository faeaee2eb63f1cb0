/*
 * Plays, changes and stops one sound through the recording port for each of several names, and
 * compares the three logged lines with the same objects built by JsonWriter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessSoundPort.h"
#include "platform/headless/JsonWriter.h"

using namespace pc;

// The recording sound port writes its lines by hand: they must read exactly as JsonWriter
// writes them, names that need escaping included.
TEST(HeadlessSoundLog, LinesReadAsJsonWriterWritesThem) {
    for (const std::string name : {"giftsound", "", "a \"quoted\" \\ name", "line\nbreak\x01"}) {
        EventLog log;
        HeadlessSoundPort port(log);
        // The slot name is made from the sound name, so the characters that need escaping pass
        // through two fields of the line.
        auto ch = port.play("113", name, 2, name + "Channel");
        ch->setVolume(0.25);
        ch->stop();
        auto expected = [&](const char* event) {
            JsonWriter j;
            j.beginObject().field("event", event).field("sound", name);
            // Whole lines are compared, so the order of the field calls matters. The start line
            // has volume 1.0 because setVolume is called only after play.
            if (std::string(event) == "start")
                j.field("package", "113")
                    .field("slot", name + "Channel")
                    .field("repeats", 2)
                    .field("volume", 1.0);
            else
                j.field("slot", name + "Channel");
            if (std::string(event) == "volume") j.field("volume", 0.25);
            return j.endObject().str();
        };
        ASSERT_EQ(log.entries().size(), 3U) << name;
        EXPECT_EQ(log.entries()[0], expected("start")) << name;
        EXPECT_EQ(log.entries()[1], expected("volume")) << name;
        EXPECT_EQ(log.entries()[2], expected("stop")) << name;
    }
}
