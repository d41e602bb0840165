// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_steps.h"

#include <algorithm>

namespace {

// Draws the shapes of one frame: the ground, the polygon, the curve, then the arm with its
// markers. A step clears the canvas's record of touched pixels, draws, and returns that record as
// a box covering its own shapes alone. The steps share the canvas's pen and brush, whose settings
// carry over from one to the next.
constexpr TColor GroundHatchColor{0xFF8080};
constexpr TColor PolygonFillColor{0xC0FFFF};
constexpr TColor SpokeColor{0x80CFCF};

void DrawLine(TCanvas& canvas, TPoint from, TPoint to)
{
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

void DrawDot(TCanvas& canvas, TPoint point)
{
  // The right and bottom edges are exclusive: at X = 100 the dot covers 96 to 104, nine pixels
  // centred on the point.
  canvas.Ellipse(point.X - 4, point.Y - 4, point.X + 5, point.Y + 5);
}

void DrawMarker(TCanvas& canvas, TPoint point, const QString& letter)
{
  canvas.Brush.SetColor(clYellow);
  DrawDot(canvas, point);
  // A clear brush keeps TextOut from filling a box behind the letter. SetColor makes it solid
  // again for the next dot.
  canvas.Brush.SetStyle(TBrushStyle::Clear);
  canvas.TextOut(point.X + 4, point.Y + 4, letter);
}

}  // namespace

QRect TCurve::SegmentBox(int i) const
{
  const TPoint from = Point(i - 1);
  const TPoint to = Point(i);
  return {QPoint(std::min(from.X, to.X), std::min(from.Y, to.Y)),
          QPoint(std::max(from.X, to.X), std::max(from.Y, to.Y))};
}

void TCurve::DrawSegment(TCanvas& canvas, int i) const
{
  DrawLine(canvas, Point(i - 1), Point(i));
}

void TCurve::DrawSegments(TCanvas& canvas, int first, int end) const
{
  // Segment 0 would need a point -1.
  first = std::max(first, 1);
  if (first >= end) return;
  // Each line starts where the one before ended: the pen goes on from there.
  const TPoint start = Point(first - 1);
  canvas.MoveTo(start.X, start.Y);
  for (int i = first; i < end; ++i) {
    const TPoint to = Point(i);
    canvas.LineTo(to.X, to.Y);
  }
}

QRect DrawGround(TCanvas& canvas, int width, int height)
{
  canvas.ResetDrawn();
  const int groundY = GroundY(height);
  canvas.Brush.SetColor(GroundHatchColor);
  canvas.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
  canvas.Pen.Style = TPenStyle::Clear;
  // Without a pen, Rectangle stops two short of its end coordinates: for width 400 it gets 401 and
  // fills up to column 399.
  canvas.Rectangle(0, groundY, width + 1, height + 1);

  // Two pixels thick, the line covers the strip's top row and the row above it.
  canvas.Brush.SetStyle(TBrushStyle::Solid);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 2;
  DrawLine(canvas, {0, groundY + 1}, {width, groundY + 1});
  return canvas.Drawn();
}

QRect DrawPolygon(TCanvas& canvas, const TPolygonPoints& polygon)
{
  canvas.ResetDrawn();
  const auto outline = polygon.Outline();
  canvas.Pen = TPen{clBlack, 1, TPenStyle::Solid};
  // SetColor turns a clear brush solid but leaves a hatch alone, so this relies on the solid style
  // DrawGround ends with.
  canvas.Brush.SetColor(PolygonFillColor);
  canvas.Polygon(outline);
  canvas.Pen.Color = SpokeColor;
  for (const TPoint& corner : outline) DrawLine(canvas, polygon.Centre, corner);
  return canvas.Drawn();
}

void UseCurvePen(TCanvas& canvas)
{
  canvas.Pen = TPen{clBlue, 1, TPenStyle::Solid};
}

TCurveBoxes DrawCurve(TCanvas& canvas, const TCurve& curve, bool shown)
{
  UseCurvePen(canvas);
  TCurveBoxes boxes;
  if (!shown) return boxes;
  const int points = curve.Points();
  canvas.ResetDrawn();
  // With 5 stored samples, points is 6: segments 1 to 4 here, segment 5 below. With none, both
  // calls draw nothing.
  curve.DrawSegments(canvas, 1, points - 1);
  boxes.Whole = canvas.Drawn();
  // The segment to the frame's own sample is drawn on its own, so that its box is known.
  canvas.ResetDrawn();
  curve.DrawSegments(canvas, points - 1, points);
  boxes.Last = canvas.Drawn();
  boxes.Whole |= boxes.Last;
  return boxes;
}

QRect DrawArmAndMarkers(TCanvas& canvas, TPoint centre, TPoint tracer)
{
  canvas.ResetDrawn();
  canvas.Pen = TPen{clBlack, 1, TPenStyle::Solid};
  // Drawn first, so that the dots cover the arm's ends.
  DrawLine(canvas, centre, tracer);
  DrawMarker(canvas, centre, QStringLiteral("M"));
  DrawMarker(canvas, tracer, QStringLiteral("F"));
  return canvas.Drawn();
}
