// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_layout.h"

#ifdef __EMSCRIPTEN__
#include <string>

#include <emscripten/val.h>
#endif

TPageLayout PageLayout()
{
#ifdef __EMSCRIPTEN__
  // The page writes both on the canvas before it sizes it (web/index.html).
  using emscripten::val;
  const val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
  if (canvas.isNull() || canvas.isUndefined()) return {};
  const val data = canvas["dataset"];
  const val panel = data["panel"];
  const val factor = data["scaleFactor"];
  if (panel.isUndefined() || factor.isUndefined()) return {};
  const std::string place = panel.as<std::string>();
  const double cssPixel = val::global("Number")(factor).as<double>();
  if (!(cssPixel > 0)) return {};
  if (place == "below") return {TPanelPlace::Below, cssPixel};
  if (place == "beside") return {TPanelPlace::Beside, cssPixel};
#endif
  return {};
}
