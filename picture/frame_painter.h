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
  bool DrawFor(int width, int height, double pixelRatio);
  [[nodiscard]] const QImage& Image() const { return image_; }
  /// How many rows of pixels from the top are white all across: the sky over the ground.
  [[nodiscard]] int SkyRows() const { return skyRows_; }

private:
  QImage image_;
  // What the image was drawn for: its size in device pixels is rounded up, and does not
  // give the logical size back at every ratio.
  QSize size_;
  double pixelRatio_ = 0;
  int skyRows_ = 0;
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

private:
  struct TFrameBoxes {
    QRect Shapes;
    QRect Curve;
    std::uint32_t Restarts = 0;
  };
  std::optional<TFrameBoxes> previous_;
};

/// The frame shown: what it draws, so that any part of it can be drawn again. Its curve
/// is a view of the trace, valid until the next frame.
struct TShownFrame {
  TFrameControls Controls;
  TPolygonPoints Polygon;
  TPoint Tracer;
  TCurve Curve;
  QSize Size;
  QRect Shapes;  ///< the box of polygon, arm and markers
};

/// What one drawing area's frames keep from one to the next without changing a pixel of
/// them: the ground, the curve's segments by where they lie, what the frame before drew,
/// and the frame shown. Nothing is drawn until a part of the picture is asked for, and
/// then only that part, straight where it is shown.
class TFramePainter {
public:
  /// Takes the frame to show of a drawing area at that pixel ratio (its Shapes are
  /// measured here). restarts: the trace's count of restarts before this frame. Returns
  /// the part of the picture that may differ from the frame shown before, none for all.
  std::optional<QRect> SetFrame(const TFrameControls& controls, const TPolygonPoints& polygon,
                                TPoint tracer, const TCurve& curve, const QSize& size,
                                double pixelRatio, std::uint32_t restarts);
  /// Frames went by without being drawn: the next one shows all of its picture.
  void DrawWholeNext()
  {
    changed_.Forget();
    shown_.reset();
  }
  /// Draws the frame shown within area (in pixels of the picture) on canvas, whose image
  /// is the picture, of the frame's size. Shapes that reach past area are drawn whole,
  /// over the ground restored under them; what else is drawn past area equals the frame.
  /// On a canvas of another ratio than the frame's, the frame is drawn at the canvas's
  /// and the next one shows all of its picture. Returns false, drawing nothing, without
  /// a frame or memory for the ground.
  bool Draw(TCanvas& canvas, const QRect& area);

private:
  // The box of the shapes a frame draws, on a picture of that size and ratio.
  QRect MeasureShapes(const TFrameControls& controls, const TPolygonPoints& polygon,
                      TPoint tracer, const QSize& size, double pixelRatio);

  TGround ground_;
  TIndexedCurve curve_;
  TChangedArea changed_;
  std::optional<TShownFrame> shown_;
  // Measures the shapes of each frame; kept for its laid-out letters.
  std::optional<TCanvas> measure_;
};
