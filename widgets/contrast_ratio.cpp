// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast_ratio.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB encoding of a channel from 0 to 255: 10 (0.039) is still on the straight part,
// 11 (0.043) takes the power.
double Linear(int channel)
{
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2's relative luminance of an sRGB colour.
double Luminance(QRgb colour)
{
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

}  // namespace

double ContrastRatio(QRgb a, QRgb b)
{
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The lighter colour goes on top, so the order of a and b is free; black on white gives 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
