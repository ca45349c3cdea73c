/*
 * Checks on one thread that a slot keeps just the newest value, hands it out once, and after
 * closing still gives up what it held but accepts nothing new.
 */
#include "platform/backends/desktop/tracking/latest_slot.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::LatestSlot;

namespace {

constexpr std::chrono::milliseconds noWait{0};

TEST(LatestSlot, TheNewestValueWinsAndTheOthersCountAsDropped) {
    LatestSlot<int> slot;
    for (int v : {1, 2, 3}) {
        int value = v;
        slot.put(value);
    }
    int taken = 0;
    ASSERT_TRUE(slot.take(taken, noWait));
    EXPECT_EQ(taken, 3);
    // 1 and 2 were replaced before being taken; 3 was taken, so it does not count.
    EXPECT_EQ(slot.dropped(), 2u);
    EXPECT_FALSE(slot.take(taken, noWait));
}

TEST(LatestSlot, AfterCloseWhatIsLeftIsTakenAndNothingMoreComes) {
    LatestSlot<int> slot;
    int value = 7;
    slot.put(value);
    slot.close();
    value = 8;
    slot.put(value);
    int taken = 0;
    ASSERT_TRUE(slot.take(taken, noWait));
    EXPECT_EQ(taken, 7);
    EXPECT_FALSE(slot.take(taken, std::chrono::hours(1)));  // closed: returns at once
}

}  // namespace
