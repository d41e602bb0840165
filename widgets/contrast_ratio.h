// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

/// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21
/// (black and white).
[[nodiscard]] double ContrastRatio(QRgb a, QRgb b);
