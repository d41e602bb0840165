// SPDX-License-Identifier: GPL-3.0-or-later
#include "tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TickPitch = 1760;
constexpr double TickSeconds = 0.02;
// At full level the tone, noise and tick add up to 0.25 + 0.06 + 0.3 = 0.61, which stays within -1
// to 1.
constexpr float TickLevel = 0.3F;

}  // namespace

TToneSynth::TToneSynth(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

// Sets only where the glide goes; Render moves there sample by sample. A frame without a tip
// leaves a running tick to finish.
void TToneSynth::Target(const TSoundFrame& frame)
{
  targetFrequency_ = frame.Frequency;
  targetPan_ = frame.Pan;
  targetNoise_ = frame.BelowGround ? NoiseLevel : 0.0F;
  targetLevel_ = ToneLevel;
  if (frame.Tipped) {
    tickLeft_ = static_cast<int>(TickSeconds * sampleRate_);
    tickPhase_ = 0;
  }
}

void TToneSynth::Follow(const TSoundFrame& frame)
{
  queue_.clear();
  samplesLeft_ = 0;
  following_ = true;
  Target(frame);
}

void TToneSynth::Play(std::vector<TSoundFrame> frames, int samplesEach)
{
  following_ = false;
  queue_.assign(frames.begin(), frames.end());
  // With 0, Render would not bound the run, and a frame would last the rest of the block.
  samplesEach_ = std::max(samplesEach, 1);
  // Render takes the first queued frame at once instead of waiting out an earlier one.
  samplesLeft_ = 0;
}

void TToneSynth::Render(std::span<float> stereo)
{
  const std::size_t count = stereo.size() / 2;
  std::size_t done = 0;
  while (done < count) {
    // The next frame of those played, once the last has had its time; then silence.
    if (!following_ && samplesLeft_ == 0) {
      if (!queue_.empty()) {
        Target(queue_.front());
        queue_.pop_front();
        samplesLeft_ = samplesEach_;
      } else {
        targetLevel_ = 0;
        targetNoise_ = 0;
      }
    }
    std::size_t run = count - done;
    // With 800 samples a frame and blocks of 512, the first block leaves 288, which the next plays
    // before taking another frame.
    if (!following_ && samplesLeft_ > 0) run = std::min(run, static_cast<std::size_t>(samplesLeft_));
    // Glides over about 10 ms: the pitch in equal steps of its logarithm, the rest evenly.
    const double glide = 1.0 - std::exp(-1.0 / (0.01 * sampleRate_));
    for (std::size_t i = 0; i < run; ++i) {
      frequency_ *= std::pow(targetFrequency_ / frequency_, glide);
      pan_ += (targetPan_ - pan_) * glide;
      noise_ += (targetNoise_ - noise_) * static_cast<float>(glide);
      level_ += (targetLevel_ - level_) * static_cast<float>(glide);
      // The glide only approaches 0; without this cut-off Sounding would stay true long after the
      // tone is inaudible.
      if (targetLevel_ == 0 && level_ < 1e-4F) level_ = 0;
      // Adding up the phase keeps the wave unbroken while the pitch changes.
      phase_ += frequency_ / sampleRate_;
      phase_ -= std::floor(phase_);
      float sample = level_ * static_cast<float>(std::sin(2 * std::numbers::pi * phase_));
      // A small generator of our own: the same noise on every platform.
      random_ = random_ * 1664525u + 1013904223u;
      // The upper 24 bits fit a float exactly and are mapped to -1 up to just below 1.
      sample += noise_ * (static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24) * 2 - 1);
      if (tickLeft_ > 0) {
        const float fade = static_cast<float>(tickLeft_) / static_cast<float>(TickSeconds * sampleRate_);
        tickPhase_ += TickPitch / sampleRate_;
        sample += TickLevel * fade * fade * static_cast<float>(std::sin(2 * std::numbers::pi * tickPhase_));
        --tickLeft_;
      }
      // Equal power across the stereo field.
      const double angle = (pan_ + 1) * std::numbers::pi / 4;
      stereo[2 * (done + i)] = sample * static_cast<float>(std::cos(angle));
      stereo[2 * (done + i) + 1] = sample * static_cast<float>(std::sin(angle));
    }
    done += run;
    if (!following_ && samplesLeft_ > 0) samplesLeft_ -= static_cast<int>(run);
  }
}
