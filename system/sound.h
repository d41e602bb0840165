// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "curve_sound.h"

class QObject;

/// The curve's sound through the system's own: PulseAudio on Linux (sound_pulse.cpp),
/// waveOut on Windows (sound_windows.cpp), the Web Audio API on a page (sound_web.cpp).
/// Nothing sounds, and nothing of it runs, before Start.
class TSoundOutput {
public:
  TSoundOutput() = default;
  TSoundOutput(const TSoundOutput&) = delete;
  TSoundOutput& operator=(const TSoundOutput&) = delete;
  virtual ~TSoundOutput() = default;

  /// Starts sounding; false where the system gives no sound (no sound server, no device).
  virtual bool Start() = 0;
  /// Stops at once.
  virtual void Stop() = 0;
  /// What sounds from now until the next call: the tone of one tick's frame, gliding there.
  virtual void Follow(const TSoundFrame& frame) = 0;
  /// Frames played one after the other, each for the given time, then silence.
  virtual void Play(std::vector<TSoundFrame> frames, std::chrono::milliseconds each) = 0;
};

[[nodiscard]] std::unique_ptr<TSoundOutput> MakeSoundOutput();

/// Where the system itself hears the key that turns the sound on and off (a page, whose
/// controls' elements take the keys before the program sees them): calls pressed, through
/// receiver's event queue, each time it is pressed, and says true. False elsewhere, where
/// the window's own shortcut hears it.
bool WatchSoundKey(QObject* receiver, std::function<void()> pressed);
