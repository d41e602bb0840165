// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's cost in its worst case, against the floor of creating and whitening an
// image of the drawing area's size, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include <QApplication>

#include "bitmap.h"
#include "frame.h"
#include "paint_box.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

// Creating and whitening an image of the drawing area at a device pixel ratio.
void BM_Floor(benchmark::State& state)
{
  const auto ratio = static_cast<double>(state.range(0));
  for (auto _ : state) {
    TBitmap bitmap(W, H, ratio);
    benchmark::DoNotOptimize(bitmap.Finished().constBits());
  }
}
BENCHMARK(BM_Floor)->Arg(1)->Arg(2);

// Size 25 with 20 corners, polygon and curve shown, the trace full: 1597 samples drawn.
// The program's path: frames keep their ground and their curve's index, and only what
// changed is drawn, straight onto the window's pixels (here an image standing for them).
// Each round stages the same frame of a running animation: the trace as full as it gets,
// the picture the earlier frames left (the wrap that ends this frame is undone for the
// next round).
void BM_WorstFrame(benchmark::State& state)
{
  const auto ratio = static_cast<double>(state.range(0));
  TScene scene;
  scene.Trace.Allocate(W);
  QImage window(static_cast<int>(W * ratio), static_cast<int>(H * ratio), QImage::Format_RGB32);
  window.setDevicePixelRatio(ratio);
  TCanvas target(&window);
  TFramePainter cache;
  const TFrameControls controls{{25, 20, 50}, true, true};
  scene.Angle = 0.0;
  for (int tick = 0; tick < scene.Trace.Limit(); ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, W, H, &cache);
  }
  const TScene full = scene;
  for (auto _ : state) {
    scene = full;
    DrawFrame(scene, controls, target, W, H, &cache);
    benchmark::DoNotOptimize(window.constBits());
  }
}
BENCHMARK(BM_WorstFrame)->Arg(1)->Arg(2);

// The same frame drawn plainly: a new image, every step drawn, copied onto a target.
void BM_WorstFramePlain(benchmark::State& state)
{
  TScene scene;
  scene.Trace.Allocate(W);
  QImage image(W, H, QImage::Format_RGB32);
  TCanvas target(&image);
  const TFrameControls controls{{25, 20, 50}, true, true};
  scene.Angle = 0.0;
  for (int tick = 0; tick < scene.Trace.Limit(); ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, W, H);
  }
  const TScene full = scene;
  for (auto _ : state) {
    scene = full;
    DrawFrame(scene, controls, target, W, H);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_WorstFramePlain);

// Prints the usual table and keeps each benchmark's time per iteration (the median where
// the run is repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name.append(1, '/').append(run.run_name.args);
      times[name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.times["BM_Floor/1"];
  const double plain = reporter.times["BM_WorstFramePlain"];
  for (const int ratio : {1, 2}) {
    char floorName[32];
    char frameName[32];
    std::snprintf(floorName, sizeof floorName, "BM_Floor/%d", ratio);
    std::snprintf(frameName, sizeof frameName, "BM_WorstFrame/%d", ratio);
    const double ratioFloor = reporter.times[floorName];
    const double ratioFrame = reporter.times[frameName];
    if (ratioFloor > 0 && ratioFrame > 0)
      std::printf("at pixel ratio %d: frame / floor = %.2f (frame %.1f us, floor %.1f us)\n",
                  ratio, ratioFrame / ratioFloor, ratioFrame / 1000.0, ratioFloor / 1000.0);
  }
  if (floor > 0 && plain > 0)
    std::printf("plain frame / floor = %.2f (%.1f us)\n", plain / floor, plain / 1000.0);
  benchmark::Shutdown();
  return 0;
}
