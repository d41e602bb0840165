// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast_ratio.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

// The yardstick, at points that do not depend on it: black on white and a colour on
// itself, the ends of WCAG 2's scale, and pairs as WebAIM's contrast checker publishes them.
TEST(ContrastRatio, MeasuresAsWcagDefinesIt)
{
  struct Pair {
    QRgb A, B;
    double Ratio;
  };
  const Pair pairs[] = {
      {qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},     {qRgb(255, 255, 255), qRgb(0, 0, 0), 21.0},
      {qRgb(18, 96, 138), qRgb(18, 96, 138), 1.0},     {qRgb(0x77, 0x77, 0x77), qRgb(255, 255, 255), 4.48},
      {qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255), 4.54}, {qRgb(0, 0, 255), qRgb(255, 255, 255), 8.59},
      {qRgb(255, 0, 0), qRgb(255, 255, 255), 4.00},    {qRgb(0x80, 0x80, 0x80), qRgb(0xf0, 0xf0, 0xf0), 3.47},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(QColor(pair.A).name().toStdString() + " on " + QColor(pair.B).name().toStdString());
    EXPECT_NEAR(ContrastRatio(pair.A, pair.B), pair.Ratio, 0.005);
  }
}

}  // namespace
