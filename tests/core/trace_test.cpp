// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <gtest/gtest.h>

namespace {

TEST(Trace, AllocateSizesFromTheWidth)
{
  TTrace trace;
  trace.Allocate(1006);
  EXPECT_EQ(trace.Capacity(), 1606u);
  EXPECT_EQ(trace.Limit(), 1596);
  EXPECT_EQ(trace.Count(), 0);
  EXPECT_FALSE(trace.Released());
}

// The standard window's trace wraps when the sample at index 1596 is stored.
TEST(Trace, WrapsAfterTheSampleAtTheLimit)
{
  TTrace trace;
  trace.Allocate(1006);
  for (int i = 0; i < 1596; ++i) {
    trace.Append(i, -i);
    trace.Wrap();
  }
  EXPECT_EQ(trace.Count(), 1596);
  const std::uint32_t restarts = trace.Restarts();
  trace.Append(1596, -1596);
  EXPECT_EQ(trace.Count(), 1597);
  EXPECT_EQ(trace.Samples().back().X, 1596.0);
  trace.Wrap();
  EXPECT_EQ(trace.Count(), 0);
  EXPECT_EQ(trace.Restarts(), restarts + 1);

  // The next sample starts the curve at index 0.
  trace.Append(7, 8);
  ASSERT_EQ(trace.Count(), 1);
  EXPECT_EQ(trace.Samples()[0].X, 7.0);
  EXPECT_EQ(trace.Samples()[0].Y, 8.0);
}

// Without the wrap rule the storage fills up and takes no more.
TEST(Trace, FullStorageTakesNoMore)
{
  TTrace trace;
  trace.Allocate(10);
  for (int i = 0; i < 700; ++i) trace.Append(i, i);
  EXPECT_EQ(trace.Count(), 610);
  EXPECT_EQ(trace.Samples().back().X, 609.0);
}

TEST(Trace, RestartAndRelease)
{
  TTrace trace;
  trace.Allocate(100);
  trace.Append(1, 2);
  trace.Append(3, 4);
  trace.Restart();
  EXPECT_EQ(trace.Count(), 0);
  EXPECT_EQ(trace.Restarts(), 1u);
  trace.Release();
  EXPECT_TRUE(trace.Released());
  EXPECT_EQ(trace.Capacity(), 0u);
  // A released trace takes nothing.
  trace.Append(5, 6);
  EXPECT_EQ(trace.Count(), 0);
}

}  // namespace
