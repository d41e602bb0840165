#include "frame.h"

#include <span>

#include "bitmap.h"
#include "kinematics.h"

namespace {

constexpr TColor GroundHatchColor = 0xFF8080;
constexpr TColor PolygonFillColor = 0xC0FFFF;
constexpr TColor SpokeColor = 0x80CFCF;

}  // namespace

void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height)
{
  const int groundY = height - 80;
  TBitmap bitmap(width, height);
  TCanvas& canvas = bitmap.Canvas();

  const auto DrawLine = [&canvas](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  const auto DrawDot = [&canvas](int x, int y) { canvas.Ellipse(x - 4, y - 4, x + 5, y + 5); };
  const auto DrawMarker = [&canvas, &DrawDot](const TPoint& point, const QString& letter) {
    canvas.Brush.SetColor(clYellow);
    DrawDot(point.X, point.Y);
    canvas.Brush.SetStyle(TBrushStyle::bsClear);
    canvas.TextOut(point.X + 4, point.Y + 4, letter);
  };

  const int apothem = ReadParameter(controls.SizeText, MinApothem, MaxApothem);
  const int corners = ReadParameter(controls.CornersText, MinCorners, MaxCorners);
  const int offset = ReadParameter(controls.OffsetText, MinOffset, MaxOffset);

  canvas.Brush.SetColor(GroundHatchColor);
  canvas.Brush.SetStyle(TBrushStyle::bsFDiagonal);
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Rectangle(0, groundY, width + 1, height + 1);

  canvas.Brush.SetStyle(TBrushStyle::bsSolid);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 2;
  DrawLine(0, groundY + 1, width, groundY + 1);

  canvas.Pen.Width = 1;
  canvas.Pen.Color = clBlack;

  const TPose pose = ComputePose(apothem, corners, scene.Angle, groundY);
  const TPoint centre = pose.Centre;

  if (controls.ShowPolygon) {
    const auto vertices = ComputeCorners(pose, corners);
    const auto outline = std::span(vertices).first(static_cast<std::size_t>(corners));
    canvas.Brush.SetColor(PolygonFillColor);
    canvas.Polygon(outline);
    canvas.Pen.Color = SpokeColor;
    for (const TPoint& corner : outline) DrawLine(centre.X, centre.Y, corner.X, corner.Y);
  }

  const TTracedPoint traced = ComputeTracedPoint(pose, offset, scene.Angle);
  const TPoint tracer = traced.Tracer;
  scene.AppendTrace(static_cast<double>(traced.X), static_cast<double>(traced.Y));

  canvas.Pen.Color = clBlue;
  const auto rounded = [](const TTracePoint& p) {
    return TPoint{RoundPixel(p.X), RoundPixel(p.Y)};
  };
  const TPoint first = rounded(scene.Trace.front());
  canvas.MoveTo(first.X, first.Y);
  if (controls.ShowCurve) {
    for (std::int32_t i = 1; i < scene.TraceCount; ++i) {
      const TPoint p = rounded(scene.Trace[static_cast<std::size_t>(i)]);
      canvas.LineTo(p.X, p.Y);
    }
  }

  scene.WrapTrace();
  canvas.Pen.Color = clBlack;

  if (controls.ShowPolygon) {
    DrawLine(centre.X, centre.Y, tracer.X, tracer.Y);
    DrawMarker(centre, QStringLiteral("M"));
    DrawMarker(tracer, QStringLiteral("F"));
  }

  // The polygon has rolled out of sight on the right: it enters again from the left.
  if (static_cast<long double>(centre.X) > width + pose.R) {
    scene.Angle = 0.0;
    scene.RestartTrace();
  }

  target.Draw(0, 0, bitmap);
}
