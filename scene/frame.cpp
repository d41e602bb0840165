// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "bitmap.h"

namespace {

constexpr TColor GroundHatchColor{0xFF8080};
constexpr TColor PolygonFillColor{0xC0FFFF};
constexpr TColor SpokeColor{0x80CFCF};

// The frame's helpers on one canvas, with its current pen and brush.
void DrawLine(TCanvas& canvas, TPoint from, TPoint to)
{
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

void DrawDot(TCanvas& canvas, TPoint point)
{
  canvas.Ellipse(point.X - 4, point.Y - 4, point.X + 5, point.Y + 5);
}

void DrawMarker(TCanvas& canvas, TPoint point, const QString& letter)
{
  canvas.Brush.SetColor(clYellow);
  DrawDot(canvas, point);
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  canvas.TextOut(point.X + 4, point.Y + 4, letter);
}

TPoint Rounded(const TTracePoint& p)
{
  return {RoundPixel(p.X), RoundPixel(p.Y)};
}

// What a frame computes before it draws or records anything.
struct FrameGeometry {
  TFrameParameters Parameters;
  TPose Pose;
  TTracedPoint Traced;
};

FrameGeometry ComputeFrame(const TScene& scene, const TFrameControls& controls, int height)
{
  assert(!scene.Trace.TraceReleased() && "a frame on a released trace");
  const TFrameParameters parameters = ReadParameters(controls);
  const TPose pose =
      ComputePose(parameters.Apothem, parameters.Corners, scene.Angle, GroundY(height));
  return {parameters, pose, ComputeTracedPoint(pose, parameters.Offset, scene.Angle)};
}

// Point i of a frame's curve: a stored sample, or after them the frame's own.
TPoint CurvePoint(std::span<const TTracePoint> samples, const TTracePoint& latest, int i)
{
  const auto index = static_cast<std::size_t>(i);
  return Rounded(index < samples.size() ? samples[index] : latest);
}

}  // namespace

TFrameParameters ReadParameters(const TFrameControls& controls)
{
  // In this order, as the fields are read.
  const int apothem = ReadParameter(controls.SizeText, MinApothem, MaxApothem);
  const int corners = ReadParameter(controls.CornersText, MinCorners, MaxCorners);
  const int offset = ReadParameter(controls.OffsetText, MinOffset, MaxOffset);
  return {apothem, corners, offset};
}

TFrameCache::TFrameCache()
{
  // Both markers are the same dot, drawn at a few places within a device pixel.
  for (Buffer& buffer : buffers_) buffer.Bitmap.Canvas().ReuseEllipses(true);
}

TBitmap& TFrameCache::Begin(int width, int height, double pixelRatio, std::uint32_t restarts,
                            bool showCurve)
{
  bool fresh = false;
  if (ground_.deviceIndependentSize().toSize() != QSize(width, height) ||
      ground_.devicePixelRatio() != pixelRatio) {
    TBitmap ground(width, height, pixelRatio);
    DrawGround(ground.Canvas(), width, height);
    ground_ = ground.Finished();
    havePrevious_ = false;
    fresh = true;
  }
  sameCurve_ = havePrevious_ && restarts == restarts_;
  restarts_ = restarts;

  size_ = QSize(width, height);
  Buffer& buffer = buffers_[next_];
  next_ = 1 - next_;
  current_ = &buffer;
  keepCurve_ = false;
  if (fresh || buffer.Bitmap.Image().size() != ground_.size() ||
      buffer.Bitmap.Image().devicePixelRatio() != pixelRatio) {
    buffer.Bitmap.Assign(ground_);
    restored_ = QRect(QPoint(0, 0), size_);
  } else {
    keepCurve_ = showCurve && buffer.Restarts == restarts && buffer.Points > 0;
    restored_ = keepCurve_ ? buffer.Shapes : buffer.Shapes | buffer.Curve;
    // A shared image is not drawn on: its memory is new and holds the ground alone.
    if (!buffer.Bitmap.Restore(ground_, restored_)) keepCurve_ = false;
  }
  return buffer.Bitmap;
}

void TFrameCache::IndexCurve(std::span<const TTracePoint> samples, const TTracePoint& latest)
{
  const int points = static_cast<int>(samples.size()) + 1;
  // A restarted curve, or one that has shrunk without a restart (only a test stages
  // that), is indexed afresh.
  if (indexRestarts_ != restarts_ || index_.Points() > points || index_.Area() != size_) {
    index_.Reset(size_);
    indexRestarts_ = restarts_;
  }
  for (int i = std::max(index_.Points(), 1); i < points; ++i) {
    const TPoint from = CurvePoint(samples, latest, i - 1);
    const TPoint to = CurvePoint(samples, latest, i);
    index_.Add(i, QRect(QPoint(std::min(from.X, to.X), std::min(from.Y, to.Y)),
                        QPoint(std::max(from.X, to.X), std::max(from.Y, to.Y))));
  }
}

TCurveBoxes TFrameCache::DrawCurve(TCanvas& canvas, std::span<const TTracePoint> samples,
                                   const TTracePoint& latest, bool shown, const QRect& polygon)
{
  IndexCurve(samples, latest);
  const int points = static_cast<int>(samples.size()) + 1;
  points_ = shown ? points : 0;
  canvas.Pen = TPen{clBlue, 1, TPenStyle::psSolid};
  const auto segment = [&](int i) {
    const TPoint from = CurvePoint(samples, latest, i - 1);
    const TPoint to = CurvePoint(samples, latest, i);
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
  };
  if (shown) {
    // The image holds the segments before kept, except where Begin restored the ground
    // or the polygon was drawn since; the curve is one colour, so the order of the
    // segments changes no pixel.
    const int kept = keepCurve_ ? current_->Points : 1;
    if (keepCurve_) {
      redraw_.clear();
      // On a denser screen the restored device pixels reach into the next pixel around.
      index_.Collect((restored_ | polygon).adjusted(-1, -1, 1, 1), redraw_);
      for (const int i : redraw_)
        if (i < kept) segment(i);
    }
    for (int i = std::max(kept, 1); i < points; ++i) segment(i);
  }

  TCurveBoxes boxes;
  if (shown && points >= 2) {
    const QRect picture(QPoint(0, 0), size_);
    boxes.Whole = index_.Whole().intersected(picture);
    boxes.Last = index_.Box(points - 1).intersected(picture);
  }
  return boxes;
}

std::optional<QRect> TFrameCache::Finish(const QRect& shapes, const TCurveBoxes& curve)
{
  std::optional<QRect> changed;
  if (havePrevious_) {
    const bool appended = sameCurve_ && !previousCurve_.isNull() && !curve.Whole.isNull();
    changed = previousShapes_ | shapes | (appended ? curve.Last : previousCurve_ | curve.Whole);
  }
  if (current_ != nullptr) {
    current_->Shapes = shapes;
    current_->Curve = curve.Whole;
    current_->Restarts = restarts_;
    current_->Points = points_;
  }
  havePrevious_ = true;
  previousShapes_ = shapes;
  previousCurve_ = curve.Whole;
  lastChanged_ = changed;
  return changed;
}

QRect DrawGround(TCanvas& canvas, int width, int height)
{
  canvas.ResetDrawn();
  const int groundY = GroundY(height);
  canvas.Brush.SetColor(GroundHatchColor);
  canvas.Brush.SetStyle(TBrushStyle::bsFDiagonal);
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Rectangle(0, groundY, width + 1, height + 1);

  // Two pixels thick, the line covers the strip's top row and the row above it.
  canvas.Brush.SetStyle(TBrushStyle::bsSolid);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 2;
  DrawLine(canvas, {0, groundY + 1}, {width, groundY + 1});
  return canvas.Drawn();
}

QRect DrawPolygon(TCanvas& canvas, const TPose& pose, int corners)
{
  canvas.ResetDrawn();
  const auto vertices = ComputeCorners(pose, corners);
  const auto outline = std::span(vertices).first(static_cast<std::size_t>(corners));
  canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
  canvas.Brush.SetColor(PolygonFillColor);
  canvas.Polygon(outline);
  canvas.Pen.Color = SpokeColor;
  for (const TPoint& corner : outline) DrawLine(canvas, pose.Centre, corner);
  return canvas.Drawn();
}

TCurveBoxes DrawCurve(TCanvas& canvas, std::span<const TTracePoint> samples,
                      const TTracePoint& latest, bool shown)
{
  canvas.Pen = TPen{clBlue, 1, TPenStyle::psSolid};
  const TPoint first = Rounded(samples.empty() ? latest : samples.front());
  canvas.MoveTo(first.X, first.Y);
  TCurveBoxes boxes;
  if (!shown) return boxes;
  canvas.ResetDrawn();
  for (const TTracePoint& sample : samples.subspan(samples.empty() ? 0 : 1)) {
    const TPoint p = Rounded(sample);
    canvas.LineTo(p.X, p.Y);
  }
  boxes.Whole = canvas.Drawn();
  // The segment to the frame's own sample is drawn on its own, so that its box is known.
  canvas.ResetDrawn();
  if (!samples.empty()) {
    const TPoint p = Rounded(latest);
    canvas.LineTo(p.X, p.Y);
  }
  boxes.Last = canvas.Drawn();
  boxes.Whole |= boxes.Last;
  return boxes;
}

QRect DrawArmAndMarkers(TCanvas& canvas, TPoint centre, TPoint tracer)
{
  canvas.ResetDrawn();
  canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
  DrawLine(canvas, centre, tracer);
  DrawMarker(canvas, centre, QStringLiteral("M"));
  DrawMarker(canvas, tracer, QStringLiteral("F"));
  return canvas.Drawn();
}

void RecordFrame(TScene& scene, const TTracedPoint& traced, const TPose& pose, int width)
{
  scene.Trace.AppendTrace(static_cast<double>(traced.X), static_cast<double>(traced.Y));
  scene.Trace.WrapTrace();
  // The polygon has rolled out of sight on the right: it enters again from the left.
  if (static_cast<long double>(pose.Centre.X) > width + pose.R) {
    scene.Angle = 0.0;
    scene.Trace.RestartTrace();
  }
}

void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFrameCache* cache)
{
  const FrameGeometry frame = ComputeFrame(scene, controls, height);
  RecordFrame(scene, frame.Traced, frame.Pose, width);
  if (cache != nullptr) cache->Skipped();
}

void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache)
{
  const auto [parameters, pose, traced] = ComputeFrame(scene, controls, height);
  // The curve runs through the samples stored so far and ends at this frame's own.
  const TTracePoint latest{static_cast<double>(traced.X), static_cast<double>(traced.Y)};

  std::optional<TBitmap> plain;
  TBitmap* bitmap = nullptr;
  if (cache != nullptr) {
    bitmap =
        &cache->Begin(width, height, target.PixelRatio(), scene.Trace.Restarts, controls.ShowCurve);
  } else {
    plain.emplace(width, height, target.PixelRatio());
    DrawGround(plain->Canvas(), width, height);
    bitmap = &*plain;
  }
  TCanvas& canvas = bitmap->Canvas();

  QRect shapes;
  if (controls.ShowPolygon) shapes = DrawPolygon(canvas, pose, parameters.Corners);
  const TCurveBoxes curve =
      cache != nullptr
          ? cache->DrawCurve(canvas, scene.Trace.Samples(), latest, controls.ShowCurve, shapes)
          : DrawCurve(canvas, scene.Trace.Samples(), latest, controls.ShowCurve);
  if (controls.ShowPolygon) shapes |= DrawArmAndMarkers(canvas, pose.Centre, traced.Tracer);

  RecordFrame(scene, traced, pose, width);

  std::optional<QRect> changed;
  if (cache != nullptr) changed = cache->Finish(shapes, curve);
  bitmap->EndDrawing();
  target.Draw(0, 0, *bitmap, changed);
}
