#include "report/core/PageFlow.h"

#include <gtest/gtest.h>

namespace {

using namespace PageFlow;

// A body of 100 from 10 to 110; rows of 10.
TEST(PageFlow, FillSplitsWhereThePageEndsKeepMovesWhole) {
    Flow fill(10, 110);
    fill.Place(75); // 25 left: two rows fit
    const auto runs = fill.PlaceRows({5, 10, 10}, Split::Fill);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Page, 0);
    EXPECT_EQ(runs[0].Top, 85);
    EXPECT_EQ(runs[0].Rows, 2);
    EXPECT_EQ(runs[1].Page, 1);
    EXPECT_EQ(runs[1].Top, 10);
    EXPECT_EQ(runs[1].FirstRow, 2);
    EXPECT_EQ(runs[1].Rows, 3);
    EXPECT_EQ(fill.Y(), 40);

    Flow keep(10, 110);
    keep.Place(75);
    const auto whole = keep.PlaceRows({5, 10, 10}, Split::Keep);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].Page, 1);
    EXPECT_EQ(whole[0].Rows, 5);
}

TEST(PageFlow, ABlockTallerThanAPageIsSplitUnderItsRepeatedHeader) {
    Flow flow(10, 110);
    flow.Place(50);
    int headers = 0;
    // Rows of 10 with 4 of padding per run; the header takes 20 on each new page.
    const auto runs = flow.PlaceRows({20, 10, 10, 0, 4}, Split::Keep, [&] {
        ++headers;
        flow.Place(20);
    });
    // Moved once, then 7 rows (20 + 70 + 4 <= 100) a page.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Page, 1);
    EXPECT_EQ(runs[0].Top, 30);
    EXPECT_EQ(runs[0].Rows, 7);
    EXPECT_EQ(runs[2].FirstRow, 14);
    EXPECT_EQ(runs[2].Rows, 6);
    EXPECT_EQ(headers, 3);
    for (const PageFlow::Run& r : runs)
        EXPECT_LE(r.Top + r.Rows * 10 + 4, 110);
}

TEST(PageFlow, WholeTopsRoundHalfToEvenAndTryingLeavesTheFlow) {
    Flow flow(0, 1000, true);
    const auto a = flow.PlaceRows({1, 10, 2.5, 2.5}, Split::Keep);
    EXPECT_EQ(a[0].Top, 2); // 2.5
    const auto b = flow.PlaceRows({1, 10, 2.5, 1.0}, Split::Keep);
    EXPECT_EQ(b[0].Top, 4); // 3.5
    Flow trial = flow;
    EXPECT_TRUE(trial.Fits({99, 10, 10}));
    trial.Advance({99, 10, 10});
    EXPECT_FALSE(trial.Fits({1, 10, 10}));
    EXPECT_EQ(flow.Y(), 5);
    EXPECT_EQ(flow.Page(), 0);
}

} // namespace
