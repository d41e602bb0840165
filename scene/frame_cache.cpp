// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_cache.h"

#include <algorithm>

bool TGround::Fit(int width, int height, double pixelRatio)
{
  if (image_.deviceIndependentSize().toSize() == QSize(width, height) &&
      image_.devicePixelRatio() == pixelRatio)
    return false;
  TBitmap ground(width, height, pixelRatio);
  DrawGround(ground.Canvas(), width, height);
  image_ = ground.Finished();
  return true;
}

TImagePair::TImagePair()
{
  // Both markers are the same dot, drawn at a few places within a device pixel.
  for (TImage& image : images_) image.Bitmap.Canvas().ReuseEllipses(true);
}

TImagePair::TImage& TImagePair::Next()
{
  TImage& image = images_[next_];
  next_ = 1 - next_;
  return image;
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
  previous_ = Frame{shapes, curve.Whole, restarts};
  last_ = changed;
  return changed;
}

TCachedFrame TFrameCache::Begin(int width, int height, double pixelRatio, std::uint32_t restarts,
                                bool showCurve)
{
  const bool fresh = ground_.Fit(width, height, pixelRatio);
  if (fresh) changed_.Forget();
  TCachedFrame frame(*this, images_.Next(), QSize(width, height), restarts);
  frame.continues_ = changed_.Continues(restarts);

  TBitmap& bitmap = frame.image_.Bitmap;
  const TDrawnOver& drawn = frame.image_.Drawn;
  const QImage& ground = ground_.Image();
  if (fresh || bitmap.Image().size() != ground.size() ||
      bitmap.Image().devicePixelRatio() != pixelRatio) {
    bitmap.Assign(ground);
    frame.restored_ = QRect(QPoint(0, 0), frame.size_);
  } else {
    frame.keepsCurve_ = showCurve && drawn.Restarts == restarts && drawn.Points > 0;
    frame.restored_ = frame.keepsCurve_ ? drawn.Shapes : drawn.Shapes | drawn.Curve;
    // A shared image is not drawn on: its memory is new and holds the ground alone.
    if (!bitmap.Restore(ground, frame.restored_)) frame.keepsCurve_ = false;
  }
  return frame;
}

TCurveBoxes TCachedFrame::DrawCurve(const TCurve& curve, bool shown, const QRect& polygon)
{
  TIndexedCurve& indexed = cache_.curve_;
  indexed.Update(curve, restarts_, size_);
  const int points = curve.Points();
  points_ = shown ? points : 0;
  TCanvas& canvas = Canvas();
  UseCurvePen(canvas);
  if (!shown) return {};
  // The image holds the segments before kept, except where Begin restored the ground or
  // the polygon was drawn since; the curve is one colour, so the order of the segments
  // changes no pixel.
  const int kept = keepsCurve_ ? image_.Drawn.Points : 1;
  if (keepsCurve_) {
    // On a denser screen the restored device pixels reach into the next pixel around.
    for (const int i : indexed.Meeting((restored_ | polygon).adjusted(-1, -1, 1, 1), kept))
      curve.DrawSegment(canvas, i);
  }
  curve.DrawSegments(canvas, kept, points);
  return indexed.Boxes(points);
}

std::optional<QRect> TCachedFrame::Finish(const QRect& shapes, const TCurveBoxes& curve)
{
  image_.Drawn = {shapes, curve.Whole, restarts_, points_};
  image_.Bitmap.EndDrawing();
  return cache_.changed_.Record(shapes, curve, restarts_, continues_);
}
