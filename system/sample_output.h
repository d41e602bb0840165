// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <thread>

#include "sound.h"
#include "tone_synth.h"

/// A desktop's sound output that takes samples: a thread of its own renders the tone in
/// blocks of 10 ms and hands them to the device, which blocks until it has room, so that
/// the tone follows each tick within a few blocks.
class TSampleOutput : public TSoundOutput {
public:
  static constexpr int SampleRate = 44100;
  static constexpr int BlockFrames = SampleRate / 100;

  ~TSampleOutput() override;
  bool Start() override;
  void Stop() override;
  void Follow(const TSoundFrame& frame) override;
  void Play(std::vector<TSoundFrame> frames, std::chrono::milliseconds each) override;

protected:
  /// The device opened for float stereo at SampleRate; false where there is none.
  virtual bool Open() = 0;
  /// Hands one block to the device, waiting for room; false once it has failed.
  virtual bool Write(std::span<const float> stereo) = 0;
  virtual void Close() = 0;
  /// Called by a derived class's destructor, while its device can still be closed.
  void StopBeforeDestruction() { Stop(); }

private:
  void Run();

  std::mutex mutex_;
  TToneSynth synth_{SampleRate};
  std::thread thread_;
  std::atomic<bool> running_{false};
};
