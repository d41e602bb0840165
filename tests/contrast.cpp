// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Computes WCAG contrast ratios from 8-bit colours: channels are made linear and weighted into
// luminances, two luminances give a ratio, and a region's pixels are compared with its most
// frequent colour.
double Linear(int channel)
{
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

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
  // Adding 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrast(const QImage& image, const QRect& region)
{
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRect area = region.intersected(pixels.rect());
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[pixels.pixel(x, y)];
  // An empty region, or one outside the image, has no most frequent colour to dereference below.
  if (counts.empty()) return 1.0;
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  double best = 1.0;
  for (const auto& [colour, count] : counts)
    best = std::max(best, ContrastRatio(colour, background));
  return best;
}
