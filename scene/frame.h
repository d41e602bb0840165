// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "frame_cache.h"
#include "frame_steps.h"
#include "kinematics.h"
#include "scene.h"

/// The frame's only changes to the scene, in their order: its sample appended, the
/// trace's wrap rule, and the restart once the polygon has rolled out of sight on the
/// right of a drawing area width pixels wide.
void RecordFrame(TScene& scene, const TTracedPoint& traced, const TPose& pose, int width);

/// A frame that nobody can see: the scene changes exactly as with DrawFrame (the sample,
/// the wrap and the restart rules), but nothing is drawn or shown.
void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFrameCache* cache = nullptr);

/// The next frame of a width x height drawing area at that pixel ratio, recorded in the
/// scene and kept in the cache as the frame shown, to be drawn by TFrameCache::Draw.
/// Returns the part of the picture that may differ from the frame shown before, none
/// for all of it. The trace must not be released.
std::optional<QRect> PrepareFrame(TScene& scene, const TFrameControls& controls, int width,
                                  int height, double pixelRatio, TFrameCache& cache);

/// Draws one whole frame of a width x height drawing area onto target at (0, 0), at the
/// target's resolution, and records it in the scene. The trace must not be released.
/// Without a cache every step is drawn into a new image that is then copied; with one,
/// the frame is prepared and only what changed is drawn, straight onto target, which
/// must hold the frame drawn there before. The pixels are the same.
void DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target, int width,
               int height, TFrameCache* cache = nullptr);
