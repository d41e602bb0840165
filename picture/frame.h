// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include <QRect>

#include "canvas.h"
#include "frame_painter.h"
#include "frame_steps.h"
#include "kinematics.h"
#include "scene.h"

/// What a frame is, worked out from the scene before anything is drawn or recorded.
struct TFrame {
  TPose Pose;
  TTracedPoint Traced;
  /// Through the samples stored so far, ending at this frame's own: a view of the trace.
  TCurve Curve;
  /// The trace's count of restarts before this frame.
  std::uint32_t Restarts = 0;
};

/// The frame that follows the scene as it stands, in a drawing area height pixels high.
/// The trace must not be released.
[[nodiscard]] TFrame ComputeFrame(const TScene& scene, const TFrameParameters& parameters,
                                  int height);

/// The frame's only changes to the scene, in their order: its sample appended, the
/// trace's wrap rule, and the restart once the polygon has rolled out of sight on the
/// right of a drawing area width pixels wide.
void RecordFrame(TScene& scene, const TFrame& frame, int width);

/// Hands the frame of a width x height drawing area at that pixel ratio to the painter as
/// the frame shown, to be drawn by TFramePainter::Draw; the scene is left as it is. Returns
/// the part of the picture that may differ from the frame shown before, none for all of it.
std::optional<QRect> PrepareFrame(const TFrame& frame, const TFrameControls& controls, int width,
                                  int height, double pixelRatio, TFramePainter& painter);

/// A frame that nobody can see: computed and recorded in the scene exactly as with
/// DrawFrame, but nothing is drawn; the painter, if any, forgets the frame it showed.
void SkipFrame(TScene& scene, const TFrameControls& controls, int width, int height,
               TFramePainter* painter = nullptr);

/// Draws one whole frame of a width x height drawing area onto target at (0, 0), at the
/// target's resolution, and records it in the scene. The trace must not be released.
/// Without a painter every step is drawn into a new image that is then copied; with one,
/// the frame is prepared and only what changed is drawn, straight onto target, which
/// must hold the frame drawn there before. The pixels are the same. Returns the part of
/// the picture that may differ from the frame drawn before, none for all of it.
std::optional<QRect> DrawFrame(TScene& scene, const TFrameControls& controls, TCanvas& target,
                               int width, int height, TFramePainter* painter = nullptr);
