// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include <cassert>

namespace {

// What a frame computes before it draws or records anything.
struct FrameGeometry {
  TPose Pose;
  TTracedPoint Traced;
};

FrameGeometry ComputeFrame(const TScene& scene, const TFrameParameters& parameters, int height)
{
  assert(!scene.Trace.Released() && "a frame on a released trace");
  const TPose pose =
      ComputePose(parameters.Apothem, parameters.Corners, scene.Angle, GroundY(height));
  return {pose, ComputeTracedPoint(pose, parameters.Offset, scene.Angle)};
}

}  // namespace

void RecordFrame(TScene& scene, const TTracedPoint& traced, const TPose& pose, int width)
{
  scene.Trace.Append(static_cast<double>(traced.X), static_cast<double>(traced.Y));
  scene.Trace.Wrap();
  // The polygon has rolled out of sight on the right: it enters again from the left.
  if (PastRightEdge(pose, width)) {
    scene.Angle = 0.0;
    scene.Trace.Restart();
  }
}

void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFrameCache* cache)
{
  const FrameGeometry frame = ComputeFrame(scene, controls.Parameters, height);
  RecordFrame(scene, frame.Traced, frame.Pose, width);
  if (cache != nullptr) cache->Skipped();
}

void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache)
{
  if (cache != nullptr) {
    const std::optional<QRect> changed =
        PrepareFrame(scene, controls, width, height, target.PixelRatio(), *cache);
    cache->Draw(target, changed.value_or(QRect(0, 0, width, height)));
    return;
  }
  const FrameGeometry frame = ComputeFrame(scene, controls.Parameters, height);
  // The curve runs through the samples stored so far and ends at this frame's own; it is
  // drawn before the frame's sample is stored.
  const TCurve curve(scene.Trace.Samples(),
                     {static_cast<double>(frame.Traced.X), static_cast<double>(frame.Traced.Y)});
  TBitmap bitmap(width, height, target.PixelRatio());
  DrawGround(bitmap.Canvas(), width, height);
  DrawOverGround(bitmap.Canvas(), controls,
                 PolygonPoints(frame.Pose, controls.Parameters.Corners, controls.ShowPolygon),
                 frame.Traced.Tracer, [&] { DrawCurve(bitmap.Canvas(), curve, controls.ShowCurve); });
  RecordFrame(scene, frame.Traced, frame.Pose, width);
  bitmap.EndDrawing();
  target.Draw(0, 0, bitmap);
}

std::optional<QRect> PrepareFrame(TScene& scene, const TFrameControls& controls, int width,
                                  int height, double pixelRatio, TFrameCache& cache)
{
  const FrameGeometry frame = ComputeFrame(scene, controls.Parameters, height);
  // The curve runs through the samples stored so far and ends at this frame's own; it is
  // drawn before the frame's sample is stored.
  const TCurve curve(scene.Trace.Samples(),
                     {static_cast<double>(frame.Traced.X), static_cast<double>(frame.Traced.Y)});
  const std::optional<QRect> changed =
      cache.Show(controls,
                 PolygonPoints(frame.Pose, controls.Parameters.Corners, controls.ShowPolygon),
                 frame.Traced.Tracer, curve, QSize(width, height), pixelRatio,
                 scene.Trace.Restarts());
  RecordFrame(scene, frame.Traced, frame.Pose, width);
  return changed;
}
