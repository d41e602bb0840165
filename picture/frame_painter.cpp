// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_painter.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame is drawn from a new canvas's pen, brush and font.
void StartFrame(TCanvas& canvas)
{
  canvas.Pen = TPen{};
  canvas.Brush = TBrush{};
  canvas.Font = TFont{};
}

}  // namespace

bool TGround::DrawFor(int width, int height, double pixelRatio)
{
  if (size_ == QSize(width, height) && pixelRatio_ == pixelRatio && !image_.isNull()) return false;
  TBitmap ground(width, height, pixelRatio);
  DrawGround(ground.Canvas(), width, height);
  image_ = ground.Finished();
  size_ = QSize(width, height);
  pixelRatio_ = pixelRatio;
  int rows = 0;
  for (; rows < image_.height(); ++rows) {
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(rows));
    if (!std::all_of(row, row + image_.width(), [](QRgb pixel) { return pixel == 0xffffffffu; }))
      break;
  }
  skyRows_ = static_cast<int>(std::floor(rows / pixelRatio));
  return true;
}

void TIndexedCurve::Update(const TCurve& curve, std::uint32_t restarts, const QSize& area)
{
  const int points = curve.Points();
  // A restarted curve, or one that has shrunk without a restart (only a test stages
  // that), is indexed afresh.
  if (restarts_ != restarts || index_.Points() > points || index_.Area() != area) {
    index_.Reset(area);
    restarts_ = restarts;
  }
  for (int i = std::max(index_.Points(), 1); i < points; ++i) index_.Add(i, curve.SegmentBox(i));
}

const std::vector<int>& TIndexedCurve::Meeting(const QRect& area, int end)
{
  found_.clear();
  index_.Collect(area, found_);
  std::erase_if(found_, [end](int i) { return i >= end; });
  return found_;
}

TCurveBoxes TIndexedCurve::Boxes(int points) const
{
  if (points < 2) return {};
  const QRect picture(QPoint(0, 0), index_.Area());
  return {index_.Whole().intersected(picture), index_.Box(points - 1).intersected(picture)};
}

std::optional<QRect> TChangedArea::Record(const QRect& shapes, const TCurveBoxes& curve,
                                          std::uint32_t restarts, bool continues)
{
  std::optional<QRect> changed;
  if (previous_) {
    // A curve that only grew changed by its last segment.
    const bool appended = continues && !previous_->Curve.isNull() && !curve.Whole.isNull();
    changed = previous_->Shapes | shapes | (appended ? curve.Last : previous_->Curve | curve.Whole);
  }
  previous_ = TFrameBoxes{shapes, curve.Whole, restarts};
  return changed;
}

std::optional<QRect> TFramePainter::SetFrame(const TFrameControls& controls,
                                       const TPolygonPoints& polygon, TPoint tracer,
                                       const TCurve& curve, const QSize& size, double pixelRatio,
                                       std::uint32_t restarts)
{
  if (ground_.DrawFor(size.width(), size.height(), pixelRatio)) changed_.Forget();
  const bool continues = changed_.Continues(restarts);
  curve_.Update(curve, restarts, size);
  const TCurveBoxes curveBoxes = controls.ShowCurve ? curve_.Boxes(curve.Points()) : TCurveBoxes{};

  const QRect shapes = MeasureShapes(controls, polygon, tracer, size, pixelRatio);
  shown_.emplace(TShownFrame{controls, polygon, tracer, curve, size, shapes});
  return changed_.Record(shapes, curveBoxes, restarts, continues);
}

QRect TFramePainter::MeasureShapes(const TFrameControls& controls, const TPolygonPoints& polygon,
                                 TPoint tracer, const QSize& size, double pixelRatio)
{
  if (!measure_ || measure_->LogicalSize() != size || measure_->PixelRatio() != pixelRatio)
    measure_.emplace(size, pixelRatio);
  TCanvas& measure = *measure_;
  StartFrame(measure);
  return DrawOverGround(measure, controls, polygon, tracer, [] {});
}

bool TFramePainter::Draw(TCanvas& canvas, const QRect& area)
{
  if (!shown_) return false;
  TShownFrame& frame = *shown_;
  // The window's pixels moved to another ratio since the frame was taken (another
  // screen, a zoom): its ground and shapes are made anew for them.
  if (ground_.DrawFor(frame.Size.width(), frame.Size.height(), canvas.PixelRatio())) {
    changed_.Forget();
    frame.Shapes = MeasureShapes(frame.Controls, frame.Polygon, frame.Tracer, frame.Size,
                                 canvas.PixelRatio());
  }
  if (ground_.Image().isNull()) return false;
  const QRect drawn = (area | frame.Shapes).intersected(QRect(QPoint(0, 0), frame.Size));
  StartFrame(canvas);
  // Both markers are the same dot, drawn at a few places within a device pixel.
  canvas.ReuseEllipses(true);
  // The sky is filled, only the ground itself copied: writing white costs less than
  // copying it.
  const QRect sky = drawn.intersected(QRect(0, 0, frame.Size.width(), ground_.SkyRows()));
  canvas.FillArea(sky, clWhite);
  canvas.CopyArea(ground_.Image(), sky.isEmpty() ? drawn : drawn.adjusted(0, sky.height(), 0, 0));
  const int points = frame.Curve.Points();
  DrawOverGround(canvas, frame.Controls, frame.Polygon, frame.Tracer, [&] {
    UseCurvePen(canvas);
    if (!frame.Controls.ShowCurve) return;
    // The curve is one colour: the order of its segments changes no pixel. On a denser
    // screen the restored device pixels reach into the next pixel around.
    for (const int i : curve_.Meeting(drawn.adjusted(-1, -1, 1, 1), points))
      frame.Curve.DrawSegment(canvas, i);
  });
  return true;
}
