#include "frame.h"

#include <optional>
#include <span>

#include "bitmap.h"
#include "kinematics.h"

namespace {

constexpr TColor GroundHatchColor = 0xFF8080;
constexpr TColor PolygonFillColor = 0xC0FFFF;
constexpr TColor SpokeColor = 0x80CFCF;

}  // namespace

TBitmap& TFrameCache::Begin(int width, int height, double pixelRatio, int samples,
                            bool showCurve)
{
  bool fresh = false;
  if (ground_.deviceIndependentSize().toSize() != QSize(width, height) ||
      ground_.devicePixelRatio() != pixelRatio) {
    TBitmap ground(width, height, pixelRatio);
    DrawGround(ground.Canvas(), width, height);
    ground_ = ground.Image();
    havePrevious_ = false;
    fresh = true;
  }
  sameCurve_ = samples == lastSamples_ + 1;
  if (!sameCurve_) ++epoch_;
  lastSamples_ = samples;

  Buffer& buffer = buffers_[next_];
  next_ = 1 - next_;
  current_ = &buffer;
  if (fresh || buffer.Bitmap.Image().size() != ground_.size() ||
      buffer.Bitmap.Image().devicePixelRatio() != pixelRatio) {
    buffer.Bitmap.Assign(ground_);
  } else {
    const bool keepCurve = showCurve && buffer.Epoch == epoch_;
    buffer.Bitmap.Restore(ground_, keepCurve ? buffer.Shapes : buffer.Shapes | buffer.Curve);
  }
  return buffer.Bitmap;
}

void TFrameCache::Finish(TBitmap& bitmap, const QRect& shapes, const QRect& curve,
                         const QRect& lastSegment)
{
  if (havePrevious_) {
    const bool appended = sameCurve_ && !previousCurve_.isNull() && !curve.isNull();
    const QRect curveChange = appended ? lastSegment : previousCurve_ | curve;
    bitmap.Changed = previousShapes_ | shapes | curveChange;
  }
  lastChanged_ = bitmap.Changed;
  if (current_ != nullptr) {
    current_->Shapes = shapes;
    current_->Curve = curve;
    current_->Epoch = epoch_;
  }
  havePrevious_ = true;
  previousShapes_ = shapes;
  previousCurve_ = curve;
}

void DrawGround(TCanvas& canvas, int width, int height)
{
  canvas.Brush.SetColor(GroundHatchColor);
  canvas.Brush.SetStyle(TBrushStyle::bsFDiagonal);
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Rectangle(0, height - 80, width + 1, height + 1);

  canvas.Brush.SetStyle(TBrushStyle::bsSolid);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 2;
  canvas.MoveTo(0, height - 79);
  canvas.LineTo(width, height - 79);
}

void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache)
{
  const int groundY = height - 80;
  std::optional<TBitmap> fresh;
  const double pixelRatio = target.PixelRatio();
  if (cache == nullptr) {
    fresh.emplace(width, height, pixelRatio);
    DrawGround(fresh->Canvas(), width, height);
  }
  TBitmap& bitmap = cache != nullptr ? cache->Begin(width, height, pixelRatio,
                                                    scene.TraceCount + 1, controls.ShowCurve)
                                     : *fresh;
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

  canvas.ResetDrawn();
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

  QRect shapes = canvas.Drawn();
  canvas.ResetDrawn();

  const TTracedPoint traced = ComputeTracedPoint(pose, offset, scene.Angle);
  const TPoint tracer = traced.Tracer;
  scene.AppendTrace(static_cast<double>(traced.X), static_cast<double>(traced.Y));

  canvas.Pen.Color = clBlue;
  const auto rounded = [](const TTracePoint& p) {
    return TPoint{RoundPixel(p.X), RoundPixel(p.Y)};
  };
  const TPoint first = rounded(scene.Trace.front());
  canvas.MoveTo(first.X, first.Y);
  QRect curve;
  QRect lastSegment;
  if (controls.ShowCurve) {
    // The last segment is drawn on its own so that its box is known apart.
    const std::int32_t last = scene.TraceCount - 1;
    for (std::int32_t i = 1; i < last; ++i) {
      const TPoint p = rounded(scene.Trace[static_cast<std::size_t>(i)]);
      canvas.LineTo(p.X, p.Y);
    }
    curve = canvas.Drawn();
    canvas.ResetDrawn();
    if (last >= 1) {
      const TPoint p = rounded(scene.Trace[static_cast<std::size_t>(last)]);
      canvas.LineTo(p.X, p.Y);
    }
    lastSegment = canvas.Drawn();
    curve |= lastSegment;
    canvas.ResetDrawn();
  }

  scene.WrapTrace();
  canvas.Pen.Color = clBlack;

  if (controls.ShowPolygon) {
    DrawLine(centre.X, centre.Y, tracer.X, tracer.Y);
    DrawMarker(centre, QStringLiteral("M"));
    DrawMarker(tracer, QStringLiteral("F"));
  }

  shapes |= canvas.Drawn();

  // The polygon has rolled out of sight on the right: it enters again from the left.
  if (static_cast<long double>(centre.X) > width + pose.R) {
    scene.Angle = 0.0;
    scene.RestartTrace();
  }

  if (cache != nullptr)
    cache->Finish(bitmap, shapes, curve, lastSegment);
  target.Draw(0, 0, bitmap);
}
