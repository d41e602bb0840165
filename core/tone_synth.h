// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "curve_sound.h"

/// Makes the samples of the curve's sound, for a platform's output that takes samples: a
/// sine tone gliding from one frame's pitch and pan to the next (no clicks between them),
/// a soft noise while F is below the ground, a short tick as the polygon tips. Stereo,
/// interleaved left and right, as floats between -1 and 1.
class TToneSynth {
public:
  explicit TToneSynth(int sampleRate);

  /// What is played from now on: this frame, reached over the next block.
  void Follow(const TSoundFrame& frame);
  /// Frames played one after the other, each for samplesEach samples, then silence.
  void Play(std::vector<TSoundFrame> frames, int samplesEach);
  /// Fills frames x 2 samples.
  void Render(std::span<float> stereo);
  /// Whether there is anything to play: a frame followed, or frames left to play.
  [[nodiscard]] bool Sounding() const { return following_ || !queue_.empty() || level_ > 0; }

  [[nodiscard]] int SampleRate() const { return sampleRate_; }

  static constexpr float ToneLevel = 0.25F;
  static constexpr float NoiseLevel = 0.06F;

private:
  void Target(const TSoundFrame& frame);

  int sampleRate_;
  // Where the glide is and where it goes.
  double frequency_ = GroundPitch;
  double targetFrequency_ = GroundPitch;
  double pan_ = 0;
  double targetPan_ = 0;
  float noise_ = 0;
  float targetNoise_ = 0;
  float level_ = 0;
  float targetLevel_ = 0;
  double phase_ = 0;
  // The tick: samples left of it, and its own phase.
  int tickLeft_ = 0;
  double tickPhase_ = 0;
  std::uint32_t random_ = 0x2545F491u;
  bool following_ = false;
  std::deque<TSoundFrame> queue_;
  int samplesEach_ = 0;
  int samplesLeft_ = 0;
};
