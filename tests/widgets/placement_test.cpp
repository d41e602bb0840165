// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, FrameCentredWhereItFitsElseAtTheTopLeft)
{
  struct Case {
    const char* what;
    QRect available;
    QSize frame;
    QPoint expected;
  };
  // The spare space is halved in whole pixels: 768 - 581 leaves 187, so the top is 93. The
  // available area's own corner is added, as in 1920 + 136 = 2056. One side too large ends the
  // centring on both.
  const Case cases[] = {
      {"fits", {0, 0, 1024, 768}, {1008, 581}, {8, 93}},
      {"fits exactly", {0, 0, 1008, 581}, {1008, 581}, {0, 0}},
      {"below a panel", {0, 30, 1024, 738}, {1008, 581}, {8, 108}},
      {"on a second screen", {1920, 0, 1280, 1024}, {1008, 581}, {2056, 221}},
      {"too narrow", {0, 0, 800, 600}, {1008, 581}, {0, 0}},
      {"too low", {0, 0, 1280, 560}, {1008, 581}, {0, 0}},
      {"too small, below a panel", {0, 27, 853, 656}, {1008, 581}, {0, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameTopLeft(c.available, c.frame), c.expected) << c.what;
}

}  // namespace
