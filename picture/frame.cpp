// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include <cassert>

// Advances the scene one frame at a time: ComputeFrame only reads it, and RecordFrame makes the
// changes. DrawFrame and SkipFrame both go through these two, so a hidden frame moves the scene on
// just as a drawn one does. With a painter, PrepareFrame hands the frame over and only the changed
// part is redrawn; without one, the whole frame is drawn in a bitmap and copied to the target.
TFrame ComputeFrame(const TScene& scene, const TFrameParameters& parameters, int height)
{
  assert(!scene.Trace.Released() && "a frame on a released trace");
  const TPose pose =
      ComputePose(parameters.Apothem, parameters.Corners, scene.Angle, GroundY(height));
  const TTracedPoint traced = ComputeTracedPoint(pose, parameters.Offset, scene.Angle);
  // The curve ends at this frame's own sample, which is stored only once it is drawn.
  const TCurve curve(scene.Trace.Samples(),
                     {static_cast<double>(traced.X), static_cast<double>(traced.Y)});
  return {pose, traced, curve, scene.Trace.Restarts()};
}

void RecordFrame(TScene& scene, const TFrame& frame, int width)
{
  scene.Trace.Append(static_cast<double>(frame.Traced.X), static_cast<double>(frame.Traced.Y));
  scene.Trace.Wrap();
  // The polygon has rolled out of sight on the right: it enters again from the left.
  if (PastRightEdge(frame.Pose, width)) {
    // The angle and the trace start again together; the new count of restarts makes the painter
    // index the curve afresh.
    scene.Angle = 0.0;
    scene.Trace.Restart();
  }
}

std::optional<QRect> PrepareFrame(const TFrame& frame, const TFrameControls& controls, int width,
                                  int height, double pixelRatio, TFramePainter& painter)
{
  return painter.SetFrame(
      controls, PolygonPoints(frame.Pose, controls.Parameters.Corners, controls.ShowPolygon),
      frame.Traced.Tracer, frame.Curve, QSize(width, height), pixelRatio, frame.Restarts);
}

void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFramePainter* painter)
{
  RecordFrame(scene, ComputeFrame(scene, controls.Parameters, height), width);
  // For a curve that only grew, the painter redraws just its last segment, which would miss those
  // added by skipped frames.
  if (painter != nullptr) painter->DrawWholeNext();
}

std::optional<QRect> DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target,
                               int width, int height, TFramePainter* painter)
{
  const TFrame frame = ComputeFrame(scene, controls.Parameters, height);
  if (painter != nullptr) {
    // Must precede Draw, which draws the frame that SetFrame stored.
    const std::optional<QRect> changed =
        PrepareFrame(frame, controls, width, height, target.PixelRatio(), *painter);
    RecordFrame(scene, frame, width);
    // No changed area means that anything may differ, so the whole picture is drawn.
    painter->Draw(target, changed.value_or(QRect(0, 0, width, height)));
    return changed;
  }
  TBitmap bitmap(width, height, target.PixelRatio());
  DrawGround(bitmap.Canvas(), width, height);
  DrawOverGround(bitmap.Canvas(), controls,
                 PolygonPoints(frame.Pose, controls.Parameters.Corners, controls.ShowPolygon),
                 frame.Traced.Tracer,
                 [&] { DrawCurve(bitmap.Canvas(), frame.Curve, controls.ShowCurve); });
  RecordFrame(scene, frame, width);
  bitmap.EndDrawing();
  target.Draw(0, 0, bitmap.Image());
  return std::nullopt;
}
