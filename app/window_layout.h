// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include <QFont>
#include <QRect>

#include "system.h"

namespace Ui {
class TMainWindow;
}
class QWidget;

/// The main window's controls laid out as the page asks: the layout file's own layout, or
/// the panel in CSS pixels below or beside the picture (panel_layout.h), the picture
/// keeping its size and its place at the top left. Only the places, fonts and look of the
/// controls change; what they hold and do stays.
class TWindowLayout {
public:
  /// Keeps the window's own layout as it is now, to go back to.
  TWindowLayout(QWidget* window, Ui::TMainWindow& controls);

  /// Lays the window out as asked, at its present size.
  void LayOut(const TPageLayout& asked);
  [[nodiscard]] const TPageLayout& LaidOut() const { return laidOut_; }

private:
  void LayOutOwn();
  void LayOutPanel(const TPageLayout& asked);
  // The controls moved: the page's elements and a screen reader's boxes follow.
  void Moved();

  QWidget* window_;
  Ui::TMainWindow& controls_;
  std::vector<std::pair<QWidget*, QRect>> ownPlaces_;
  QFont ownPanelFont_;
  TPageLayout laidOut_;
};
