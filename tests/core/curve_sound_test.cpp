// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "scene.h"
#include "tone_synth.h"

namespace {

constexpr int Width = 1006;
constexpr int Height = 497;
constexpr int Ground = Height - 80;

// Semitones from 220 Hz.
double Semitones(double frequency)
{
  return 12 * std::log2(frequency / 220);
}

struct SoundCase {
  const char* Name;
  TFrameParameters Parameters;
};

class CurveSound : public testing::TestWithParam<SoundCase> {};

// Tick by tick over two turns, the tone follows F as the trace has it: its pitch two
// octaves over the picture's height above the ground, its pan across the picture, the
// noise exactly where F is below the ground, a tick each time the corner changes.
TEST_P(CurveSound, FollowsTheTracedPoint)
{
  const TFrameParameters& p = GetParam().Parameters;
  long double rolled = ComputePose(p.Apothem, p.Corners, StartAngle, Ground).X0;
  int ticks = 0;
  int below = 0;
  for (double angle = AdvanceAngle(StartAngle); angle < StartAngle + 4 * std::numbers::pi; angle = AdvanceAngle(angle)) {
    const TPose pose = ComputePose(p.Apothem, p.Corners, angle, Ground);
    const TPoint f = ComputeTracedPoint(pose, p.Offset, angle).Tracer;
    const long double before = rolled;
    const TSoundFrame sound = SoundOfFrame(p, angle, rolled, Width, Height);
    const int height = Ground - f.Y;
    const double expected = std::clamp(height * 24.0 / Ground, -12.0, 36.0);
    ASSERT_NEAR(Semitones(sound.Frequency), expected, 0.06) << "height " << height;
    ASSERT_NEAR(sound.Pan, std::clamp(2.0 * f.X / Width - 1, -1.0, 1.0), 0.0025) << "x " << f.X;
    if (std::abs(height) >= 1) {
      ASSERT_EQ(sound.BelowGround, height < 0) << "height " << height;
    }
    below += sound.BelowGround;
    ASSERT_EQ(sound.Tipped, pose.X0 != before);
    ticks += sound.Tipped;
  }
  EXPECT_EQ(ticks, 2 * p.Corners) << "a tick at each corner of two turns";
  EXPECT_EQ(below > 0, p.Offset > p.Apothem);
}

INSTANTIATE_TEST_SUITE_P(Parameters, CurveSound,
                         testing::Values(SoundCase{"first", {70, 4, 50}}, SoundCase{"cusps", {70, 4, 70}},
                                         SoundCase{"loops", {100, 6, 140}}, SoundCase{"far", {25, 3, 200}},
                                         SoundCase{"many", {160, 20, 0}}),
                         [](const testing::TestParamInfo<SoundCase>& sound) { return std::string(sound.param.Name); });

// Stopped, one turn from left to right: the pan evenly across, the pitch F's height.
TEST(CurveSound, ATurnRunsFromLeftToRightAtFsHeights)
{
  const TFrameParameters p{70, 4, 50};
  // Off an angle where a side lies flat: a turn tips onto every corner once.
  const double start = StartAngle + 0.1;
  const std::vector<TSoundFrame> turn = SoundOfTurn(p, start, 120, Height);
  ASSERT_EQ(turn.size(), 120u);
  EXPECT_DOUBLE_EQ(turn.front().Pan, -1);
  EXPECT_DOUBLE_EQ(turn.back().Pan, 1);
  EXPECT_TRUE(std::is_sorted(turn.begin(), turn.end(), [](const TSoundFrame& a, const TSoundFrame& b) { return a.Pan < b.Pan; }));
  int tips = 0;
  for (std::size_t i = 0; i < turn.size(); ++i) {
    const double angle = start + 2 * std::numbers::pi * static_cast<double>(i) / 120;
    const TPose pose = ComputePose(p.Apothem, p.Corners, angle, Ground);
    const int height = Ground - ComputeTracedPoint(pose, p.Offset, angle).Tracer.Y;
    EXPECT_NEAR(Semitones(turn[i].Frequency), height * 24.0 / Ground, 0.06);
    tips += turn[i].Tipped;
  }
  EXPECT_EQ(tips, p.Corners);
}

// The pitch of the samples, by their upward zero crossings, and each channel's level.
struct TMeasured {
  double Frequency;
  double Left;
  double Right;
};

TMeasured Measure(const std::vector<float>& stereo, int rate)
{
  int crossings = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  double left = 0;
  double right = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2) {
    const float a = stereo[i - 2] + stereo[i - 1];
    const float b = stereo[i] + stereo[i + 1];
    if (a < 0 && b >= 0) {
      if (crossings == 0) first = i / 2;
      last = i / 2;
      ++crossings;
    }
    left += stereo[i] * stereo[i];
    right += stereo[i + 1] * stereo[i + 1];
  }
  const double frequency = crossings > 1 ? (crossings - 1) * rate / static_cast<double>(last - first) : 0;
  const double n = static_cast<double>(stereo.size() / 2);
  return {frequency, std::sqrt(left / n), std::sqrt(right / n)};
}

TEST(ToneSynth, PlaysThePitchAndPanItFollows)
{
  constexpr int rate = 44100;
  for (const auto& [frequency, pan] : {std::pair{220.0, 0.0}, std::pair{440.0, -1.0}, std::pair{880.0, 1.0}, std::pair{330.0, 0.5}}) {
    SCOPED_TRACE(frequency);
    TToneSynth synth(rate);
    synth.Follow({frequency, pan, false, false});
    std::vector<float> warm(2 * rate / 10);
    synth.Render(warm);
    std::vector<float> samples(2 * rate / 2);
    synth.Render(samples);
    const TMeasured measured = Measure(samples, rate);
    EXPECT_NEAR(Semitones(measured.Frequency), Semitones(frequency), 0.05);
    // Equal power: the channels' levels as the cosine and sine of the pan's quarter turn.
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const double rms = TToneSynth::ToneLevel / std::sqrt(2.0);
    EXPECT_NEAR(measured.Left, rms * std::cos(angle), 0.005);
    EXPECT_NEAR(measured.Right, rms * std::sin(angle), 0.005);
  }
}

// From frame to frame the tone glides: no sample jumps further than the highest pitch's
// own steps allow, whatever the jump in pitch and pan between two frames.
TEST(ToneSynth, GlidesWithoutClicks)
{
  constexpr int rate = 44100;
  TToneSynth synth(rate);
  const double maxStep = 2 * std::numbers::pi * HighestPitch / rate * TToneSynth::ToneLevel;
  float before = 0;
  bool started = false;
  for (int frame = 0; frame < 60; ++frame) {
    synth.Follow({frame % 2 == 0 ? LowestPitch : 1500.0, frame % 3 == 0 ? -1.0 : 1.0, false, false});
    std::vector<float> block(2 * rate / 100);
    synth.Render(block);
    for (std::size_t i = 0; i < block.size(); i += 2) {
      if (started) {
        ASSERT_LT(std::abs(block[i] - before), maxStep) << "frame " << frame;
      }
      before = block[i];
      started = true;
    }
  }
}

// The noise sounds only below the ground, the tick only as the polygon tips, and a turn
// played ends in silence.
TEST(ToneSynth, NoiseBelowTheGroundATickAtACornerSilenceAfterATurn)
{
  constexpr int rate = 44100;
  // What a tone alone leaves: its difference from sample to sample is small.
  const auto roughness = [](const std::vector<float>& stereo) {
    double sum = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) sum += std::abs(stereo[i] - stereo[i - 2]);
    return sum / static_cast<double>(stereo.size() / 2);
  };
  const auto play = [&](TSoundFrame frame) {
    TToneSynth synth(rate);
    synth.Follow({220, 0, false, false});
    std::vector<float> warm(2 * rate / 10);
    synth.Render(warm);
    synth.Follow(frame);
    std::vector<float> block(2 * rate / 20);
    synth.Render(block);
    return roughness(block);
  };
  const double plain = play({220, 0, false, false});
  EXPECT_GT(play({220, 0, true, false}), 5 * plain) << "noise below the ground";
  EXPECT_GT(play({220, 0, false, true}), 1.5 * plain) << "a tick";

  TToneSynth synth(rate);
  synth.Play(SoundOfTurn({70, 4, 50}, StartAngle, 120, Height), rate / 40);
  std::vector<float> turn(2 * 120 * (rate / 40));
  synth.Render(turn);
  EXPECT_GT(Measure(turn, rate).Left, 0.05);
  std::vector<float> after(2 * rate / 5);
  synth.Render(after);
  const std::vector<float> tail(after.end() - 2 * rate / 20, after.end());
  EXPECT_EQ(Measure(tail, rate).Left, 0.0);
  EXPECT_FALSE(synth.Sounding());
}

}  // namespace
