// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_layout.h"

#include <algorithm>

namespace {

// A mouse's targets are 28 high, past WCAG's 24, so that a field's letters sit in it with
// room above and below. The widths are DejaVu Sans's (the page's font) at 17 and 18 pixels:
// "Verschiebung" 115 and 122, "Zurücksetzen" 115 and 122. A finger's panel in one column
// is 316 CSS pixels wide: it fits a phone 320 pixels across.
constexpr TPanelMetrics Fine{28, 16, 1.0, 16, 8, 6, 24, 118, 56, 128};
constexpr TPanelMetrics Coarse{48, 16, 2.0, 24, 12, 8, 24, 124, 56, 136};

// The three parameters, the two check boxes and the buttons' row.
constexpr int Rows = 6;

int ParameterWidth(const TPanelMetrics& m)
{
  return m.LabelWidth + m.Gap + m.FieldWidth + m.Gap + 2 * m.Target;
}

int RowsPerColumn(int columns)
{
  return (Rows + columns - 1) / columns;
}

}  // namespace

const TPanelMetrics& PanelMetrics(TPointer pointer)
{
  return pointer == TPointer::Coarse ? Coarse : Fine;
}

int ColumnWidth(TPointer pointer)
{
  const TPanelMetrics& m = PanelMetrics(pointer);
  return std::max(ParameterWidth(m), 2 * m.ButtonWidth + m.Gap);
}

TPanelSize PanelSize(TPointer pointer, int columns)
{
  const TPanelMetrics& m = PanelMetrics(pointer);
  const int rows = RowsPerColumn(columns);
  return {2 * m.Margin + columns * ColumnWidth(pointer) + (columns - 1) * m.ColumnGap,
          2 * m.Margin + rows * m.Target + (rows - 1) * m.Gap};
}

TPanelControls LayOutPanel(TPointer pointer, int columns, TPanelSize room)
{
  const TPanelMetrics& m = PanelMetrics(pointer);
  const TPanelSize used = PanelSize(pointer, columns);
  const int left = std::max(0, (room.Width - used.Width) / 2) + m.Margin;
  const int top = std::max(0, (room.Height - used.Height) / 2) + m.Margin;
  const int rows = RowsPerColumn(columns);
  const int column = ColumnWidth(pointer);
  const int label = column - (ParameterWidth(m) - m.LabelWidth);
  // The row'th of the six, and a box of the given width and offset in it.
  const auto at = [&](int row, int offset, int width) {
    return TPanelBox{left + row / rows * (column + m.ColumnGap) + offset,
                     top + row % rows * (m.Target + m.Gap), width, m.Target};
  };

  TPanelControls laid;
  for (int i = 0; i < 3; ++i) {
    laid.Parameters[std::size_t(i)] = {at(i, 0, label), at(i, label + m.Gap, m.FieldWidth),
                                       at(i, label + m.Gap + m.FieldWidth + m.Gap, 2 * m.Target)};
  }
  laid.ShowCurve = at(3, 0, column);
  laid.ShowPolygon = at(4, 0, column);
  const int button = (column - m.Gap) / 2;
  laid.StartStop = at(5, 0, button);
  laid.Reset = at(5, button + m.Gap, button);
  return laid;
}
