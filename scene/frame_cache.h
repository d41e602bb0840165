// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

#include "bitmap.h"
#include "curve_index.h"
#include "frame_steps.h"

/// The ground of a drawing area, drawn once per size and pixel ratio.
class TGround {
public:
  /// Draws the ground anew where the size or the ratio differs; returns whether it did.
  bool Fit(int width, int height, double pixelRatio);
  [[nodiscard]] const QImage& Image() const { return image_; }

private:
  QImage image_;
};

/// What a frame drew over the ground of its image.
struct TDrawnOver {
  QRect Shapes;                           ///< polygon, arm and markers
  QRect Curve;                            ///< the curve
  std::optional<std::uint32_t> Restarts;  ///< the trace's restarts when it drew the curve
  int Points = 0;                         ///< how many points it drew the curve through
};

/// Two off-screen images used in turn, so that the one being shown is never drawn on,
/// each with what its last frame drew over the ground.
class TImagePair {
public:
  struct TImage {
    TBitmap Bitmap;
    TDrawnOver Drawn;
  };

  TImagePair();
  /// The image the next frame draws on.
  TImage& Next();

private:
  TImage images_[2];
  int next_ = 0;
};

/// The segments of the curve the frames draw, found by where they lie; indexed once per
/// segment, afresh when the curve starts again.
class TIndexedCurve {
public:
  /// Brings the index up to the curve's points.
  void Update(const TCurve& curve, std::uint32_t restarts, const QSize& area);
  /// The segments before end that meet area, each once, in no order.
  [[nodiscard]] const std::vector<int>& Meeting(const QRect& area, int end);
  /// The curve's boxes within the drawing area, once indexed through points points.
  [[nodiscard]] TCurveBoxes Boxes(int points) const;

private:
  TCurveIndex index_;
  std::optional<std::uint32_t> restarts_;
  std::vector<int> found_;
};

/// The part of the picture that each frame may have changed from the one shown before.
class TChangedArea {
public:
  /// Whether a frame with that count of restarts continues the curve last recorded.
  [[nodiscard]] bool Continues(std::uint32_t restarts) const
  {
    return previous_.has_value() && restarts == previous_->Restarts;
  }
  /// Records a frame's boxes; returns what may differ from the frame before, none for all
  /// of it. continues: what Continues said before the frame was drawn.
  std::optional<QRect> Record(const QRect& shapes, const TCurveBoxes& curve, std::uint32_t restarts,
                              bool continues);
  /// The next frame shows all of its picture.
  void Forget() { previous_.reset(); }
  [[nodiscard]] const std::optional<QRect>& Last() const { return last_; }

private:
  struct Frame {
    QRect Shapes;
    QRect Curve;
    std::uint32_t Restarts = 0;
  };
  std::optional<Frame> previous_;
  std::optional<QRect> last_;
};

class TFrameCache;

/// One frame drawn through the cache, from TFrameCache::Begin to Finish: an image that,
/// wherever the frame will draw, holds the ground or what the frame draws there anyway.
class TCachedFrame {
public:
  [[nodiscard]] TCanvas& Canvas() { return image_.Bitmap.Canvas(); }
  /// Draws of the curve only what the image lacks: the segments it has not drawn yet,
  /// and those that meet what was restored from the ground or the polygon drawn since
  /// (polygon, the box DrawPolygon returned). The pixels are those of DrawCurve.
  TCurveBoxes DrawCurve(const TCurve& curve, bool shown, const QRect& polygon);
  /// Ends the frame: records where it drew over the ground and returns the part of the
  /// picture that may differ from the last frame's, none for all of it.
  std::optional<QRect> Finish(const QRect& shapes, const TCurveBoxes& curve);
  /// The frame's pixels, once finished.
  [[nodiscard]] const TBitmap& Bitmap() const { return image_.Bitmap; }

private:
  friend class TFrameCache;
  TCachedFrame(TFrameCache& cache, TImagePair::TImage& image, const QSize& size,
               std::uint32_t restarts)
      : cache_(cache), image_(image), size_(size), restarts_(restarts)
  {
  }

  TFrameCache& cache_;
  TImagePair::TImage& image_;
  QSize size_;
  std::uint32_t restarts_;
  bool continues_ = false;   // the frame before drew a beginning of this frame's curve
  QRect restored_;           // what Begin restored from the ground
  bool keepsCurve_ = false;  // the image holds its last frame's curve outside restored_
  int points_ = 0;           // the points this frame draws its curve through
};

/// What one drawing area's frames keep from one to the next without changing a pixel
/// of them: the ground, the pair of images and the curve drawn into them, and what the
/// frame before drew, so that a frame draws and shows only what changed.
class TFrameCache {
public:
  /// Starts a frame of a width x height drawing area. restarts: the trace's count of
  /// restarts before this frame; showCurve: whether the frame draws the curve at all.
  [[nodiscard]] TCachedFrame Begin(int width, int height, double pixelRatio, std::uint32_t restarts,
                                   bool showCurve);
  /// Frames went by without being drawn: the next one shows all of its picture.
  void Skipped() { changed_.Forget(); }
  /// What the last Finish returned, for checking it against the pixels.
  [[nodiscard]] std::optional<QRect> LastChanged() const { return changed_.Last(); }

private:
  friend class TCachedFrame;
  TGround ground_;
  TImagePair images_;
  TIndexedCurve curve_;
  TChangedArea changed_;
};
