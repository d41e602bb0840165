// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's cost in its worst case, against the floor of creating and whitening an
// image of the drawing area's size, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <QApplication>

#include "bitmap.h"
#include "frame.h"
#include "paint_box.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

void BM_Floor(benchmark::State& state)
{
  for (auto _ : state) {
    TBitmap bitmap(W, H);
    benchmark::DoNotOptimize(bitmap.Finished().constBits());
  }
}
BENCHMARK(BM_Floor);

// Size 25 with 20 corners, polygon and curve shown, the trace full: 1597 samples drawn.
// The program's path: frames keep their ground and memory, the drawing area shares the
// finished image. The window is not shown, so nothing reaches a screen.
void BM_WorstFrame(benchmark::State& state)
{
  TScene scene;
  scene.Trace.CreateTrace(W);
  TPaintBox paintBox;
  paintBox.resize(W, H);
  TFrameCache cache;
  const TFrameControls controls{u"25", u"20", u"50", true, true};
  scene.Angle = 0.0;
  for (int tick = 0; tick < scene.Trace.TraceLimit; ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, paintBox.Canvas(), W, H, &cache);
  }
  const double angle = scene.Angle;
  for (auto _ : state) {
    scene.Angle = angle;
    scene.Trace.TraceCount = scene.Trace.TraceLimit;
    DrawFrame(scene, controls, paintBox.Canvas(), W, H, &cache);
    benchmark::DoNotOptimize(paintBox.Picture().constBits());
  }
}
BENCHMARK(BM_WorstFrame);

// The same frame drawn plainly: a new image, every step drawn, copied onto a target.
void BM_WorstFramePlain(benchmark::State& state)
{
  TScene scene;
  scene.Trace.CreateTrace(W);
  QImage image(W, H, QImage::Format_RGB32);
  TCanvas target(&image);
  const TFrameControls controls{u"25", u"20", u"50", true, true};
  scene.Angle = 0.0;
  for (int tick = 0; tick < scene.Trace.TraceLimit; ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, W, H);
  }
  const double angle = scene.Angle;
  for (auto _ : state) {
    scene.Angle = angle;
    scene.Trace.TraceCount = scene.Trace.TraceLimit;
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
      if (single || median) times[run.run_name.function_name] = run.GetAdjustedRealTime();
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
  const double floor = reporter.times["BM_Floor"];
  const double frame = reporter.times["BM_WorstFrame"];
  const double plain = reporter.times["BM_WorstFramePlain"];
  if (floor > 0 && frame > 0)
    std::printf("frame / floor = %.2f (frame %.1f us, floor %.1f us)\n", frame / floor,
                frame / 1000.0, floor / 1000.0);
  if (floor > 0 && plain > 0)
    std::printf("plain frame / floor = %.2f (%.1f us)\n", plain / floor, plain / 1000.0);
  benchmark::Shutdown();
  return 0;
}
