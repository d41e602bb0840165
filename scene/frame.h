#pragma once

#include <optional>
#include <string_view>

#include <QImage>
#include <QRect>

#include "bitmap.h"
#include "canvas.h"
#include "scene.h"

/// What a frame reads from the window's controls.
struct TFrameControls {
  std::u16string_view SizeText;     ///< "Größe"
  std::u16string_view CornersText;  ///< "Eckenzahl"
  std::u16string_view OffsetText;   ///< "Verschiebung"
  bool ShowCurve = true;            ///< "Kurve zeichnen"
  bool ShowPolygon = true;          ///< "Polygon zeichnen"
};

/// What one drawing area's frames keep from one to the next without changing a pixel
/// of them: the ground, drawn once per size; the memory of two off-screen images, used
/// in turn so that the one being shown is never drawn on; and where earlier frames drew
/// over the ground, so that a frame restores only that and can tell what it changed.
class TFrameCache {
public:
  /// An off-screen image of that size that, where this frame will draw, holds the
  /// ground or what this frame draws there anyway; its canvas reset. samples is the
  /// number of trace samples this frame draws its curve through, showCurve whether it
  /// draws the curve at all.
  TBitmap& Begin(int width, int height, double pixelRatio, int samples, bool showCurve);

  /// Records where this frame drew over the ground and marks what differs from the last.
  void Finish(TBitmap& bitmap, const QRect& shapes, const QRect& curve, const QRect& lastSegment);

  /// What the last frame marked as changed since the one before; none means all of it.
  [[nodiscard]] std::optional<QRect> LastChanged() const { return lastChanged_; }

private:
  struct Buffer {
    TBitmap Bitmap;
    QRect Shapes;    ///< where its last frame drew polygon, arm and markers
    QRect Curve;     ///< where its last frame drew the curve
    int Epoch = -1;  ///< the curve that frame drew a beginning of
  };

  QImage ground_;
  Buffer buffers_[2];
  Buffer* current_ = nullptr;
  int next_ = 0;
  // A curve's epoch ends when the trace restarts: until then each frame's curve is the
  // last one's and one more segment, so curve pixels already drawn can stay.
  int epoch_ = 0;
  int lastSamples_ = 0;
  bool sameCurve_ = false;
  bool havePrevious_ = false;
  QRect previousShapes_;
  QRect previousCurve_;
  std::optional<QRect> lastChanged_;
};

/// Draws the hatched ground strip and the ground line of a width x height drawing area.
void DrawGround(TCanvas& canvas, int width, int height);

/// Draws one whole frame of a width x height drawing area into an off-screen image at the
/// target's resolution and copies it onto target at (0, 0). Appends the frame's traced point to the scene's
/// trace and applies the wrap and restart rules. The trace must not be released.
/// With a cache the picture is the same, pixel for pixel, drawn with less work.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache = nullptr);
