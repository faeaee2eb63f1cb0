#include <gtest/gtest.h>

#include <string>

#include "platform/headless/EventLog.h"

using namespace pc;

// A log that is drained reports everything since the last drain; one nobody drains stays
// bounded and keeps the newest entries.
TEST(EventLog, DrainedInFullUndrainedStaysBounded) {
    EventLog log;
    log.add("1");
    log.add("2");
    EXPECT_EQ(log.drain(), "[1,2]");
    EXPECT_EQ(log.drain(), "[]");

    for (size_t i = 0; i < 10 * EventLog::kLimit; ++i) log.add(std::to_string(i));
    EXPECT_LE(log.entries().size(), 2 * EventLog::kLimit);
    EXPECT_GE(log.entries().size(), EventLog::kLimit);
    EXPECT_EQ(log.entries().back(), std::to_string(10 * EventLog::kLimit - 1));
    // What is kept is the newest run without gaps.
    size_t first = std::stoul(log.entries().front());
    EXPECT_EQ(first + log.entries().size(), 10 * EventLog::kLimit);
}
