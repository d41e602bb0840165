// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Tells Qt's accessibility what the program's own widgets are, where Qt's defaults say
/// less: a text field with spin arrows is a spin box (TAccessibleField), a drawing
/// area an image, a plain frame a panel, a top-level window a frame. Call once the
/// application exists.
void InstallAccessibleInterfaces();
