// SPDX-License-Identifier: GPL-3.0-or-later
// The frame routine driven for a long time with everything the user can change changing
// at random: the trace stays within its storage, the angle stays bounded, and memory does
// not grow once the first pass is over.
#include "frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "random_user.h"
#include "resident_memory.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

TEST(Soak, RandomTicksTogglesResetsAndRepaints)
{
  const long ticks = SOAK_TICKS;
  TScene scene;
  scene.Trace.Allocate(W);
  scene.Angle = StartAngle;
  const std::size_t storage = scene.Trace.Capacity();
  QImage picture(W, H, QImage::Format_RGB32);
  TCanvas target(&picture);
  TFramePainter cache;
  TFrameControls controls{{70, 4, 50}, true, true};

  RandomUser user(1000000u, {.Tick = 970, .Reset = 5, .FieldChange = 10, .Toggle = 10});
  const long firstPass = ticks / 20;
  long residentAfterFirstPass = 0;
  double largestAngle = 0;
  for (long tick = 0; tick < ticks; ++tick) {
    Apply(user.Next(), scene, controls);

    ASSERT_LT(static_cast<std::size_t>(scene.Trace.Count()), storage);
    DrawFrame(scene, controls, target, W, H, &cache);

    ASSERT_GE(scene.Trace.Count(), 0);
    ASSERT_LE(scene.Trace.Count(), scene.Trace.Limit());
    ASSERT_EQ(scene.Trace.Capacity(), storage);
    ASSERT_GE(scene.Angle, 0.0);
    // The longest pass, size 25 with 20 corners begun at the start angle, ends near 40.9.
    ASSERT_LT(scene.Angle, 42.0) << "tick " << tick;
    largestAngle = std::max(largestAngle, scene.Angle);
    if (tick == firstPass) residentAfterFirstPass = ResidentKiB();
  }
  const long residentAtEnd = ResidentKiB();
  std::printf("%ld ticks: largest angle %.4f; resident memory %ld KiB after the first %ld "
              "ticks, %ld KiB at the end\n",
              ticks, largestAngle, residentAfterFirstPass, firstPass, residentAtEnd);
  // The sanitizers hold on to freed memory for a while, so only a plain build tells.
  if (SOAK_CHECK_MEMORY) {
    EXPECT_LE(residentAtEnd - residentAfterFirstPass, 2048);
  }
}

}  // namespace
