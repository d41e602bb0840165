// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the curve's sound through the system's output as the window does, a tick every
// 10 ms, and writes what it asked for: "MILLISECONDS FREQUENCY PAN BELOW TIPPED", one tick
// a line.
// Usage: sound_probe SIZE CORNERS OFFSET TICKS LOG
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "curve_sound.h"
#include "scene.h"
#include "sound.h"

int main(int argc, char** argv)
{
  if (argc != 6) {
    std::fputs("usage: sound_probe SIZE CORNERS OFFSET TICKS LOG\n", stderr);
    return 2;
  }
  const TFrameParameters parameters{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
  const int ticks = std::atoi(argv[4]);
  std::FILE* log = std::fopen(argv[5], "w");
  if (log == nullptr) return 2;
  const auto output = MakeSoundOutput();
  if (!output->Start()) {
    std::fputs("sound_probe: no sound output\n", stderr);
    return 1;
  }
  constexpr int width = 1006;
  constexpr int height = 497;
  double angle = StartAngle;
  long double rolled = ComputePose(parameters.Apothem, parameters.Corners, angle, GroundY(height)).X0;
  const auto start = std::chrono::steady_clock::now();
  for (int tick = 0; tick < ticks; ++tick) {
    angle = AdvanceAngle(angle);
    const TSoundFrame frame = SoundOfFrame(parameters, angle, rolled, width, height);
    output->Follow(frame);
    const auto now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(log, "%.1f %.3f %.4f %d %d\n", now, frame.Frequency, frame.Pan, frame.BelowGround ? 1 : 0,
                 frame.Tipped ? 1 : 0);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (tick + 1)));
  }
  output->Stop();
  std::fclose(log);
  return 0;
}
