// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_layout.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <string>

#include <emscripten/val.h>
#endif

// Takes the layout from the data attributes of the page's canvas element, read afresh on each
// call. Without the canvas, a known panel place or a positive scale factor, the result is the
// default layout as a whole; pointer, screen ratio and columns each fall back on their own. Builds
// without Emscripten get the default.
TPageLayout PageLayout()
{
#ifdef __EMSCRIPTEN__
  // The page writes them on the canvas before it sizes it (web/index.html).
  using emscripten::val;
  const val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
  if (canvas.isNull() || canvas.isUndefined()) return {};
  const val data = canvas["dataset"];
  const val panel = data["panel"];
  const val factor = data["scaleFactor"];
  if (panel.isUndefined() || factor.isUndefined()) return {};
  const val number = val::global("Number");
  const double cssPixel = number(factor).as<double>();
  // Number gives NaN for text that is no number, and NaN fails this comparison too, so the negated
  // form rejects it where cssPixel <= 0 would let it through.
  if (!(cssPixel > 0)) return {};
  TPageLayout asked;
  asked.CssPixel = cssPixel;
  const std::string place = panel.as<std::string>();
  if (place == "below")
    asked.Panel = TPanelPlace::Below;
  else if (place == "beside")
    asked.Panel = TPanelPlace::Beside;
  else
    return {};
  const val pointer = data["pointer"];
  asked.Pointer = !pointer.isUndefined() && pointer.as<std::string>() == "coarse" ? TPointer::Coarse : TPointer::Fine;
  const val screen = data["screenRatio"];
  const double screenRatio = screen.isUndefined() ? 0 : number(screen).as<double>();
  // With a factor of 0.5 and a ratio of 3, one window pixel covers 1.5 device pixels; a missing
  // ratio leaves the default 1.
  if (screenRatio > 0) asked.ScreenPixels = cssPixel * screenRatio;
  const val columns = data["columns"];
  const int wanted = columns.isUndefined() ? 1 : number(columns).as<int>();
  // Only the counts the panel comes in; anything else is one column.
  if (std::find(PanelColumns.begin(), PanelColumns.end(), wanted) != PanelColumns.end()) asked.Columns = wanted;
  return asked;
#else
  return {};
#endif
}
