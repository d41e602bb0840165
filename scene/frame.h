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
/// in turn so that the one being shown is never drawn on; and where the last frame drew
/// over the ground, so that each frame can tell which part of the picture changed.
class TFrameCache {
public:
  /// An off-screen image of that size holding the ground, its canvas reset.
  TBitmap& Begin(int width, int height);

  /// Records what this frame drew over the ground and marks what differs from the last.
  void Finish(TBitmap& bitmap, const QRect& shapes, const QRect& curve, const QRect& lastSegment,
              int samplesDrawn);

  /// What the last frame marked as changed since the one before; none means all of it.
  [[nodiscard]] std::optional<QRect> LastChanged() const { return lastChanged_; }

private:
  struct Buffer {
    TBitmap Bitmap;
    QRect Drawn;  ///< where the frame last drawn here drew over the ground
  };

  QImage ground_;
  Buffer buffers_[2];
  int next_ = 0;
  bool havePrevious_ = false;
  QRect previousShapes_;
  QRect previousCurve_;
  int previousSamples_ = 0;
  std::optional<QRect> lastChanged_;
};

/// Draws the hatched ground strip and the ground line of a width x height drawing area.
void DrawGround(TCanvas& canvas, int width, int height);

/// Draws one whole frame of a width x height drawing area into an off-screen image and
/// copies it onto target at (0, 0). Appends the frame's traced point to the scene's
/// trace and applies the wrap and restart rules. The trace must not be released.
/// With a cache the picture is the same, pixel for pixel, drawn with less work.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache = nullptr);
