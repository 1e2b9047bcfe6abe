#include "diagnostics/monitor_filter.h"

#include <gtest/gtest.h>

#include "diagnostics/levels.h"

namespace ovrin {
namespace {

TEST(MonitorFilter, ShowsMessagesUpToTheReportingLevel) {
    EXPECT_FALSE(ShouldShow(rlLow, rlNone));
    EXPECT_TRUE(ShouldShow(rlLow, rlLow));
    EXPECT_FALSE(ShouldShow(rlMedium, rlLow));
    EXPECT_TRUE(ShouldShow(rlMedium, rlHigh));
    EXPECT_TRUE(ShouldShow(rlHigh, rlHigh));
    EXPECT_TRUE(ShouldShow(rlHigh, 4));   // a larger stored level shows everything
    EXPECT_FALSE(ShouldShow(rlLow, -1));  // a negative one nothing
}

}  // namespace
}  // namespace ovrin
