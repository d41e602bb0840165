// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <gtest/gtest.h>

namespace {

TEST(Trace, CreateSizesFromTheWidth)
{
  TTrace trace;
  trace.CreateTrace(1006);
  EXPECT_EQ(trace.Storage.size(), 1606u);
  EXPECT_EQ(trace.TraceLimit, 1596);
  EXPECT_EQ(trace.TraceCount, 0);
  EXPECT_FALSE(trace.TraceReleased());
}

// The standard window's trace wraps when the sample at index 1596 is stored.
TEST(Trace, WrapsAfterTheSampleAtTheLimit)
{
  TTrace trace;
  trace.CreateTrace(1006);
  for (int i = 0; i < 1596; ++i) {
    trace.AppendTrace(i, -i);
    trace.WrapTrace();
  }
  EXPECT_EQ(trace.TraceCount, 1596);
  trace.AppendTrace(1596, -1596);
  EXPECT_EQ(trace.TraceCount, 1597);
  EXPECT_EQ(trace.Storage[1596].X, 1596.0);
  trace.WrapTrace();
  EXPECT_EQ(trace.TraceCount, 0);

  // The next sample starts the curve at index 0; the old values stay until overwritten.
  trace.AppendTrace(7, 8);
  EXPECT_EQ(trace.TraceCount, 1);
  EXPECT_EQ(trace.Storage[0].X, 7.0);
  EXPECT_EQ(trace.Storage[1].X, 1.0);
}

TEST(Trace, RestartAndRelease)
{
  TTrace trace;
  trace.CreateTrace(100);
  trace.AppendTrace(1, 2);
  trace.AppendTrace(3, 4);
  trace.RestartTrace();
  EXPECT_EQ(trace.TraceCount, 0);
  trace.ReleaseTrace();
  EXPECT_TRUE(trace.TraceReleased());
  EXPECT_EQ(trace.Storage.size(), 0u);
  // A released trace takes nothing.
  trace.AppendTrace(5, 6);
  EXPECT_EQ(trace.TraceCount, 0);
}

}  // namespace
