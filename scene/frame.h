#pragma once

#include <string_view>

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

/// Draws one whole frame of a width x height drawing area into a fresh off-screen image
/// and copies it onto target at (0, 0). Appends the frame's traced point to the scene's
/// trace and applies the wrap and restart rules. The trace must not be released.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height);
