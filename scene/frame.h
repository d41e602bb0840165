// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <QImage>
#include <QRect>

#include "bitmap.h"
#include "canvas.h"
#include "curve_index.h"
#include "kinematics.h"
#include "scene.h"

/// What a frame reads from the window's controls.
struct TFrameControls {
  std::u16string_view SizeText;     ///< "Größe"
  std::u16string_view CornersText;  ///< "Eckenzahl"
  std::u16string_view OffsetText;   ///< "Verschiebung"
  bool ShowCurve = true;            ///< "Kurve zeichnen"
  bool ShowPolygon = true;          ///< "Polygon zeichnen"
};

/// The three parameters, read from the fields and bounded.
struct TFrameParameters {
  int Apothem = MinApothem;
  int Corners = MinCorners;
  int Offset = MinOffset;
};
[[nodiscard]] TFrameParameters ReadParameters(const TFrameControls& controls);

/// Where one frame's curve lies: all of it, and the segment to the frame's own sample.
struct TCurveBoxes {
  QRect Whole;
  QRect Last;
};

/// What one drawing area's frames keep from one to the next without changing a pixel
/// of them: the ground, drawn once per size; the memory of two off-screen images, used
/// in turn so that the one being shown is never drawn on; and where earlier frames drew
/// over the ground, so that a frame restores only that and can tell what it changed.
class TFrameCache {
public:
  TFrameCache();

  /// An off-screen image of that size that, where this frame will draw, holds the
  /// ground or what this frame draws there anyway; its canvas reset. restarts is the
  /// trace's count of restarts before this frame (a curve drawn under the same count is
  /// a beginning of this frame's), showCurve whether the frame draws the curve at all.
  TBitmap& Begin(int width, int height, double pixelRatio, std::uint32_t restarts, bool showCurve);

  /// Draws the curve through the stored samples and then the frame's own sample, as
  /// ::DrawCurve does, but only what the image from Begin lacks: the segments it has not
  /// drawn yet, and those that meet what was restored from the ground or the polygon
  /// drawn since (polygon, the box DrawPolygon returned).
  TCurveBoxes DrawCurve(TCanvas& canvas, std::span<const TTracePoint> samples,
                        const TTracePoint& latest, bool shown, const QRect& polygon);

  /// Records where this frame drew over the ground; returns the part of the picture that
  /// may differ from the last frame's, none for all of it.
  std::optional<QRect> Finish(const QRect& shapes, const TCurveBoxes& curve);

  /// Frames went by without being drawn: the next one shows all of its picture.
  void Skipped() { havePrevious_ = false; }

  /// What the last Finish returned, for checking it against the pixels.
  [[nodiscard]] std::optional<QRect> LastChanged() const { return lastChanged_; }

private:
  struct Buffer {
    TBitmap Bitmap;
    QRect Shapes;                           ///< where its last frame drew polygon, arm and markers
    QRect Curve;                            ///< where its last frame drew the curve
    std::optional<std::uint32_t> Restarts;  ///< the curve that frame drew a beginning of
    int Points = 0;  ///< how many of its points that frame drew the curve through
  };

  // Brings the index up to the frame's points, the stored samples and its own.
  void IndexCurve(std::span<const TTracePoint> samples, const TTracePoint& latest);

  QImage ground_;
  Buffer buffers_[2];
  Buffer* current_ = nullptr;
  int next_ = 0;
  QSize size_;
  QRect restored_;  // what Begin restored from the ground in the current image
  bool keepCurve_ = false;
  TCurveIndex index_;
  std::optional<std::uint32_t> indexRestarts_;
  std::vector<int> redraw_;
  int points_ = 0;  // what the current frame draws its curve through
  std::uint32_t restarts_ = 0;
  bool sameCurve_ = false;
  bool havePrevious_ = false;
  QRect previousShapes_;
  QRect previousCurve_;
  std::optional<QRect> lastChanged_;
};

/// The drawing steps of a frame, in the order a frame takes them. Each draws with the
/// pen and brush it sets itself and returns the box of the pixels it touched.
/// The hatched ground strip and the ground line of a width x height drawing area.
QRect DrawGround(TCanvas& canvas, int width, int height);
/// The filled polygon with its outline and its spokes from the centre to each corner.
QRect DrawPolygon(TCanvas& canvas, const TPose& pose, int corners);
/// The curve through the stored samples and then the frame's own sample, when shown.
TCurveBoxes DrawCurve(TCanvas& canvas, std::span<const TTracePoint> samples,
                      const TTracePoint& latest, bool shown);
/// The arm from the centre to the traced point, and the "M" and "F" markers.
QRect DrawArmAndMarkers(TCanvas& canvas, TPoint centre, TPoint tracer);

/// The frame's only changes to the scene, in their order: its sample appended, the
/// trace's wrap rule, and the restart once the polygon has rolled out of sight on the
/// right of a drawing area width pixels wide.
void RecordFrame(TScene& scene, const TTracedPoint& traced, const TPose& pose, int width);

/// A frame that nobody can see: the scene changes exactly as with DrawFrame (the sample,
/// the wrap and the restart rules), but nothing is drawn or shown.
void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFrameCache* cache = nullptr);

/// Draws one whole frame of a width x height drawing area into an off-screen image at the
/// target's resolution, copies it onto target at (0, 0) and records it in the scene.
/// The trace must not be released. With a cache the picture is the same, pixel for
/// pixel, drawn with less work.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache = nullptr);
