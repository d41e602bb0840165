// SPDX-License-Identifier: GPL-3.0-or-later
#include "finger_layout.h"

#include <algorithm>

namespace {

constexpr int Margin = 12;
constexpr int Gap = 8;
constexpr int ColumnGap = 24;
// The stride from one row's top to the next, 48 + 8 = 56, so the last row of a column needs only
// Target, without a gap.
constexpr int Row = Finger::Target + Gap;
// "Verschiebung" at 16 pixels, with room to spare; three digits; the two arrows side by side.
constexpr int LabelWidth = 112;
constexpr int FieldWidth = 64;
constexpr int ArrowsWidth = 2 * Finger::Target;
constexpr int Column = LabelWidth + Gap + FieldWidth + Gap + ArrowsWidth;
// The parameters, the two check boxes, the buttons side by side.
constexpr int OneColumnHeight = 2 * Margin + 5 * Row + Finger::Target;
// 24 + 2 * 288 + 24 = 624, the narrowest width that takes both columns.
constexpr int TwoColumnsWidth = 2 * Margin + 2 * Column + ColumnGap;
constexpr int TwoColumnsHeight = 2 * Margin + 2 * Row + Finger::Target;

bool TwoColumns(TPanelPlace place, int width)
{
  // FingerPanelSize and LayOutForFinger both decide here, so the height reserved matches the rows
  // placed. Beside the picture it stays one column, however wide.
  return place == TPanelPlace::Below && width >= TwoColumnsWidth;
}

}  // namespace

QSize FingerPanelSize(TPanelPlace place, int width)
{
  if (place == TPanelPlace::Beside) return {2 * Margin + Column, OneColumnHeight};
  // The width comes back unchanged, even below the 312 one column needs; only the height depends
  // on it: 184 from 624 up, else 352.
  return {width, TwoColumns(place, width) ? TwoColumnsHeight : OneColumnHeight};
}

TFingerPanel LayOutForFinger(TPanelPlace place, const QSize& panel)
{
  const bool two = TwoColumns(place, panel.width());
  const QSize used = two ? QSize(TwoColumnsWidth, TwoColumnsHeight)
                         : QSize(2 * Margin + Column, OneColumnHeight);
  // A panel 700 wide in two columns gives (700 - 624) / 2 + 12 = 50. In one too small, the clamp
  // keeps the margin at the left and top, and the controls run over the right and bottom.
  const int left = std::max(0, (panel.width() - used.width()) / 2) + Margin;
  const int top = std::max(0, (panel.height() - used.height()) / 2) + Margin;
  const auto row = [&](int column, int index) { return QPoint(left + column * (Column + ColumnGap), top + index * Row); };
  const auto box = [](QPoint at, int width) { return QRect(at, QSize(width, Finger::Target)); };

  TFingerPanel laid;
  for (int i = 0; i < 3; ++i) {
    const QPoint at = row(0, i);
    laid.Parameters[std::size_t(i)] = {box(at, LabelWidth),
                                       box(at + QPoint(LabelWidth + Gap, 0), FieldWidth),
                                       box(at + QPoint(LabelWidth + Gap + FieldWidth + Gap, 0), ArrowsWidth)};
  }
  // Two columns: the check boxes and buttons beside the parameters; one: below them.
  const int column = two ? 1 : 0;
  // Three rows follow from here: 0 to 2 in the second column, or 3 to 5 under the parameters.
  const int first = two ? 0 : 3;
  laid.ShowCurve = box(row(column, first), Column);
  laid.ShowPolygon = box(row(column, first + 1), Column);
  // (288 - 8) / 2 = 140, so both buttons and their gap fill the column exactly.
  const int button = (Column - Gap) / 2;
  laid.StartStop = box(row(column, first + 2), button);
  laid.Reset = box(row(column, first + 2) + QPoint(button + Gap, 0), button);
  return laid;
}
