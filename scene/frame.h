// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "frame_cache.h"
#include "frame_steps.h"
#include "kinematics.h"
#include "scene.h"

/// What a frame shows: the parameters, already read from the fields and bounded, and
/// the two switches.
struct TFrameControls {
  TFrameParameters Parameters;
  bool ShowCurve = true;    ///< "Kurve zeichnen"
  bool ShowPolygon = true;  ///< "Polygon zeichnen"
};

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
/// pixel, drawn with less work; without one, every step is drawn into a new image.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache = nullptr);
