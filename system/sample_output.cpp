// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_output.h"

#include <array>

// Shares one synthesizer between the caller's thread, which sets what sounds, and the rendering
// thread, which locks it only to fill a block, not while the device makes it wait.
TSampleOutput::~TSampleOutput() = default;

bool TSampleOutput::Start()
{
  if (running_) return true;
  if (!Open()) return false;
  {
    // A new start begins in silence, not where the last one ended.
    const std::lock_guard lock(mutex_);
    synth_ = TToneSynth(SampleRate);
  }
  running_ = true;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void TSampleOutput::Stop()
{
  // Asks the thread, not running_: after a failed Write the loop has ended by itself, yet the
  // thread must still be joined.
  if (!thread_.joinable()) return;
  running_ = false;
  thread_.join();
  Close();
}

void TSampleOutput::Follow(const TSoundFrame& frame)
{
  const std::lock_guard lock(mutex_);
  synth_.Follow(frame);
}

void TSampleOutput::Play(std::vector<TSoundFrame> frames, std::chrono::milliseconds each)
{
  const std::lock_guard lock(mutex_);
  // 250 ms make 250 * 44100 / 1000 = 11025 samples.
  synth_.Play(std::move(frames), static_cast<int>(each.count() * SampleRate / 1000));
}

void TSampleOutput::Run()
{
  std::array<float, 2 * BlockFrames> block{};
  while (running_) {
    {
      const std::lock_guard lock(mutex_);
      synth_.Render(block);
    }
    if (!Write(block)) break;
  }
}
