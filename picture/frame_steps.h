// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

#include <QRect>

#include "canvas.h"
#include "kinematics.h"
#include "trace.h"

/// The curve a frame draws: through the stored samples, then on to the frame's own
/// sample, each rounded to pixels. Segment i joins point i - 1 to point i. A view: the
/// samples must outlive it and stay unchanged.
class TCurve {
public:
  TCurve(std::span<const TTracePoint> samples, const TTracePoint& latest)
      : samples_(samples), latest_(latest)
  {
  }

  [[nodiscard]] int Points() const { return static_cast<int>(samples_.size()) + 1; }
  [[nodiscard]] TPoint Point(int i) const
  {
    const auto index = static_cast<std::size_t>(i);
    const TTracePoint& p = index < samples_.size() ? samples_[index] : latest_;
    return {RoundPixel(p.X), RoundPixel(p.Y)};
  }
  /// The box of segment i's end points.
  [[nodiscard]] QRect SegmentBox(int i) const;
  /// Draws segment i with the canvas's pen.
  void DrawSegment(TCanvas& canvas, int i) const;
  /// Draws the segments first .. end - 1 with the canvas's pen. Each segment is a line of
  /// its own with both its end points, so any order and any split of them gives the same
  /// pixels: a point two segments share is drawn twice, alike.
  void DrawSegments(TCanvas& canvas, int first, int end) const;

private:
  std::span<const TTracePoint> samples_;
  TTracePoint latest_;
};

/// The polygon of a pose as it is drawn: its centre and corners, in pixels.
struct TPolygonPoints {
  TPoint Centre;
  std::array<TPoint, MaxCorners> Corners{};
  int Count = 0;
  [[nodiscard]] std::span<const TPoint> Outline() const
  {
    return std::span(Corners).first(static_cast<std::size_t>(Count));
  }
};

/// The corners are computed once a frame: the trigonometry costs more than the drawing.
/// A hidden polygon keeps only its centre.
inline TPolygonPoints PolygonPoints(const TPose& pose, int corners, bool shown)
{
  if (!shown) return {pose.Centre, {}, 0};
  return {pose.Centre, ComputeCorners(pose, corners), corners};
}

/// What a frame shows: the parameters, already read from the fields and bounded, and
/// the two switches.
struct TFrameControls {
  TFrameParameters Parameters;
  bool ShowCurve = true;    ///< "Kurve zeichnen"
  bool ShowPolygon = true;  ///< "Polygon zeichnen"
};

/// Where one frame's curve lies: all of it, and the segment to the frame's own sample.
struct TCurveBoxes {
  QRect Whole;
  QRect Last;
};

// The drawing steps of a frame, in the order a frame takes them. Each draws with the pen
// and brush it sets itself and returns the box of the pixels it touched.

/// The hatched ground strip and the ground line of a width x height drawing area.
QRect DrawGround(TCanvas& canvas, int width, int height);
/// The filled polygon with its outline and its spokes from the centre to each corner.
QRect DrawPolygon(TCanvas& canvas, const TPolygonPoints& polygon);
/// Sets the curve's pen on the canvas.
void UseCurvePen(TCanvas& canvas);
/// The whole curve, when shown.
TCurveBoxes DrawCurve(TCanvas& canvas, const TCurve& curve, bool shown);
/// The arm from the centre to the traced point, and the "M" and "F" markers.
QRect DrawArmAndMarkers(TCanvas& canvas, TPoint centre, TPoint tracer);

/// The steps over the ground, in their order; drawCurve() draws the curve between the
/// polygon and the arm. Returns the box of the shapes drawn.
template <typename CurveStep>
QRect DrawOverGround(TCanvas& canvas, const TFrameControls& controls,
                     const TPolygonPoints& polygon, TPoint tracer, CurveStep drawCurve)
{
  QRect shapes;
  if (controls.ShowPolygon) shapes = DrawPolygon(canvas, polygon);
  drawCurve();
  if (controls.ShowPolygon) shapes |= DrawArmAndMarkers(canvas, polygon.Centre, tracer);
  return shapes;
}
