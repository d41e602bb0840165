// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The control panel laid out on a page in CSS pixels, below or beside the picture, for the
// pointer there. Its six rows (the three parameters, the two check boxes, the two buttons
// side by side) stand in one, two, three or six columns. The page chooses where the panel
// goes and in how many columns from the sizes given here, which panel_sizes prints for it
// when the site is built; the window places its controls by the same numbers. Plain C++,
// so that the page's build can run it.

/// Where the control panel goes: the window's own layout, or below or beside the picture.
enum class TPanelPlace { Own, Below, Beside };

/// What the page is worked with: a mouse or a touchpad, or a finger on a touch screen.
enum class TPointer { Fine, Coarse };

struct TPanelSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TPanelSize&, const TPanelSize&) = default;
};

struct TPanelBox {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TPanelBox&, const TPanelBox&) = default;
};

/// The window's own size, and its drawing area's, in its own pixels: the layout file's.
constexpr TPanelSize OwnWindowSize{1006, 560};
constexpr TPanelSize PictureSize{1006, 497};

/// A panel's measures for one pointer, in CSS pixels. The letters are Text pixels at
/// least; rounded up to the window's whole pixels, they stand under Text + 1 where one
/// window pixel makes at most one CSS pixel, under Text + 2 at up to two (LargestScale),
/// and the boxes that hold words hold them at that size.
struct TPanelMetrics {
  int Target;        ///< every control's height, and each of a field's two arrows' width
  int Text;          ///< the letters' least pixel size
  double LargestScale;  ///< the most CSS pixels a window pixel is shown at
  int Indicator;     ///< a check box's box
  int Margin;        ///< around the controls
  int Gap;           ///< between the controls of a row, and between rows
  int ColumnGap;     ///< between columns
  int LabelWidth;    ///< "Verschiebung" at the largest letters
  int FieldWidth;    ///< three digits
  int ButtonWidth;   ///< "Zurücksetzen" at the largest letters, with a button's margins
};

/// WCAG 2.2 asks 24 x 24 CSS pixels of a target (2.5.8); a finger needs 44 (2.5.5), and
/// gets 48 as Android and Material give it. The letters are 16 CSS pixels either way, so
/// that they grow with the browser's zoom.
[[nodiscard]] const TPanelMetrics& PanelMetrics(TPointer pointer);

/// A column's width: a parameter's label, field and arrows, or the two buttons side by
/// side, whichever is wider; a label's box takes what is left of it.
[[nodiscard]] int ColumnWidth(TPointer pointer);

/// The column counts the panel comes in: its six rows divided evenly.
constexpr std::array<int, 4> PanelColumns{1, 2, 3, 6};

/// The room the panel needs in columns (one of PanelColumns), in CSS pixels.
[[nodiscard]] TPanelSize PanelSize(TPointer pointer, int columns);

/// Where each control goes, from the panel's top left, in CSS pixels.
struct TPanelControls {
  struct TParameter {
    TPanelBox Label, Field, Arrows;
  };
  /// Size, corner count, offset, in the window's order.
  std::array<TParameter, 3> Parameters;
  TPanelBox ShowCurve, ShowPolygon, StartStop, Reset;
};

/// The controls in columns, centred in a room of the given size (at least PanelSize):
/// filled column by column in the window's order, so that reading and Tab go alike.
[[nodiscard]] TPanelControls LayOutPanel(TPointer pointer, int columns, TPanelSize room);
