// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "frame_steps.h"

/// What the picture shows, in German, for a screen reader: the polygon, where the traced
/// point lies, whether it rolls, the curve's shape (its arches, heights and what it does at
/// the ground line), and which parts are shown. It depends on nothing that
/// changes from one tick to the next.
[[nodiscard]] QString DescribePicture(const TFrameControls& controls, bool running);
