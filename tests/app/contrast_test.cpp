// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include "main_window.h"

namespace {

// qt6ct's "darker" scheme, role by role.
QPalette Darker()
{
  QPalette p;
  p.setColor(QPalette::WindowText, QColor(0xffffff));
  p.setColor(QPalette::Button, QColor(0x424245));
  p.setColor(QPalette::Light, QColor(0x979797));
  p.setColor(QPalette::Midlight, QColor(0x5e5c5b));
  p.setColor(QPalette::Dark, QColor(0x302f2e));
  p.setColor(QPalette::Mid, QColor(0x4a4947));
  p.setColor(QPalette::Text, QColor(0xffffff));
  p.setColor(QPalette::BrightText, QColor(0xffffff));
  p.setColor(QPalette::ButtonText, QColor(0xffffff));
  p.setColor(QPalette::Base, QColor(0x3d3d3d));
  p.setColor(QPalette::Window, QColor(0x222020));
  p.setColor(QPalette::Shadow, QColor(0xe7e4e0));
  p.setColor(QPalette::Highlight, QColor(0x12608a));
  p.setColor(QPalette::HighlightedText, QColor(0xf9f9f9));
  return p;
}

// White on black, as the high-contrast schemes of the desktops have it.
QPalette HighContrastBlack()
{
  QPalette p(QColor(Qt::black), QColor(Qt::black));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::BrightText, QPalette::Light})
    p.setColor(role, Qt::white);
  p.setColor(QPalette::Highlight, QColor(0x1aebff));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

struct PaletteCase {
  const char* name;
  std::function<QPalette()> palette;  ///< none: the one the desktop gives
};

void PrintTo(const PaletteCase& c, std::ostream* out)
{
  *out << c.name;
}

class Contrast : public testing::TestWithParam<PaletteCase> {
protected:
  void SetUp() override
  {
    if (GetParam().palette) QApplication::setPalette(GetParam().palette());
  }
  void TearDown() override { QApplication::setPalette(saved_); }

private:
  const QPalette saved_ = QApplication::palette();
};

struct Text {
  std::string name;
  QRect region;  ///< in the window's pixels
};

// Where each text of the window lies, cut to the part that holds the text itself.
std::vector<Text> TextsOf(const TMainWindow& window)
{
  std::vector<Text> texts;
  const auto where = [&window](const QWidget* widget, const QMargins& cut) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()) - cut;
  };
  for (const QLabel* label : window.findChildren<QLabel*>())
    texts.push_back({label->objectName().toStdString(), where(label, {})});
  for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    texts.push_back({box->objectName().toStdString(), where(box, {indicator, 0, 0, 0})});
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>())
    texts.push_back({button->objectName().toStdString(), where(button, {4, 4, 4, 4})});
  for (const QLineEdit* field : window.findChildren<QLineEdit*>())
    texts.push_back({field->objectName().toStdString(), where(field, {3, 3, 3, 3})});
  // The marker letters of the starting pose, both on the polygon's fill; their cells
  // start 4 pixels right of and below the points, past the dots.
  const QPoint paintBox =
      window.findChild<QWidget*>(QStringLiteral("DrawingArea"))->mapTo(&window, QPoint(0, 0));
  texts.push_back({"letter M", QRect(paintBox + QPoint(140 + 5, 347 + 5), QSize(9, 12))});
  texts.push_back({"letter F", QRect(paintBox + QPoint(90 + 5, 347 + 5), QSize(9, 12))});
  return texts;
}

// Every text in the window stands out from what lies behind it by at least the 4.5 : 1
// that WCAG 2 asks of body text, whatever the desktop's colour scheme.
TEST_P(Contrast, EveryTextIsReadable)
{
  if (!GetParam().palette &&
      qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QStringLiteral("qt6ct")) {
    ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80)
        << "qt6ct did not give its dark scheme";
  }
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage shot = window.grab().toImage();
  const std::vector<Text> texts = TextsOf(window);
  ASSERT_EQ(texts.size(), 12u);
  std::string report;
  for (const Text& text : texts) {
    const double ratio = TextContrast(shot, text.region);
    EXPECT_GE(ratio, 4.5) << text.name;
    report += " " + text.name + " " + std::to_string(ratio).substr(0, 4);
  }
  std::cout << GetParam().name << ":" << report << "\n";
}

// Where the keyboard's focus is, each control and the picture show it by pixels that differ from
// same control unfocused and stand out from the panel behind it by at least the 3 : 1
// that WCAG 2 asks of a focus indicator: at least half the control's outline of them.
TEST_P(Contrast, EveryFocusIndicatorStandsOut)
{
  TMainWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const char* order[] = {"SizeField",      "CornersField",    "OffsetField", "ShowCurveBox",
                         "ShowPolygonBox", "StartStopButton", "ResetButton", "DrawingArea"};
  std::vector<QWidget*> controls;
  for (const char* name : order) controls.push_back(window.findChild<QWidget*>(QString::fromLatin1(name)));
  // Each is reached by Tab, as the keyboard does, which is when the styles draw focus.
  controls.back()->setFocus(Qt::TabFocusReason);
  const QRgb panel = window.findChild<QWidget*>(QStringLiteral("ControlPanel"))->palette().color(QPalette::Window).rgb();
  std::string report;
  for (QWidget* control : controls) {
    const QRect region = QRect(control->mapTo(&window, QPoint(0, 0)), control->size()) + QMargins(3, 3, 3, 3);
    const QImage unfocused = window.grab(region).toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control);
    // The text cursor blinks: a field is measured without it.
    if (auto* field = qobject_cast<QLineEdit*>(control)) field->setCursorPosition(0);
    const QImage focused = window.grab(region).toImage();
    int standing = 0;
    for (int y = 0; y < focused.height(); ++y)
      for (int x = 0; x < focused.width(); ++x)
        if (focused.pixel(x, y) != unfocused.pixel(x, y) && ContrastRatio(focused.pixel(x, y), panel) >= 3.0)
          ++standing;
    EXPECT_GE(standing, control->width() + control->height()) << control->objectName().toStdString();
    // Appended piece by piece: mingw's GCC 12 warns falsely of an overlap in a + chain.
    report.append(" ").append(control->objectName().toStdString()).append(" ").append(std::to_string(standing));
  }
  std::cout << GetParam().name << ": focus pixels at 3 : 1 or more:" << report << "\n";
}

// Where a control meets the panel, its edge: the two pixels just inside it at the middle of
// each side whose neighbour outside is the panel (a neighbouring arrow is not).
double EdgeContrast(const QImage& shot, const QRect& control, QRgb panel)
{
  struct Side {
    QPoint Edge, Inward;
  };
  const QPoint middle = control.center();
  const Side sides[] = {{{control.left(), middle.y()}, {1, 0}},
                        {{control.right(), middle.y()}, {-1, 0}},
                        {{middle.x(), control.top()}, {0, 1}},
                        {{middle.x(), control.bottom()}, {0, -1}}};
  double least = 21;
  for (const Side& side : sides) {
    const QPoint outside = side.Edge - side.Inward;
    if (!shot.rect().contains(outside) || shot.pixel(outside) != panel) continue;
    least = std::min(least, std::max(ContrastRatio(shot.pixel(side.Edge), panel),
                                     ContrastRatio(shot.pixel(side.Edge + side.Inward), panel)));
  }
  return least;
}

// Every field, arrow, button and check box's box shows where it is by an edge that stands
// out from the panel by at least the 3 : 1 that WCAG 2 asks of a control's boundary
// (1.4.11), in the window's own layout and the panel laid out for a mouse and a finger.
TEST_P(Contrast, EveryControlsEdgeStandsOutFromThePanel)
{
  struct Layout {
    const char* Name;
    TPageLayout Asked;
    QSize Window;
  };
  const Layout layouts[] = {
      {"own", {}, TMainWindow::ClientSize},
      {"mouse", {TPanelPlace::Below, 3, TPointer::Fine, 1}, {1006, 497 + 80}},
      {"finger", {TPanelPlace::Beside, 1, TPointer::Coarse, 1}, {1006 + 320, 497}},
  };
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QRgb panel = window.findChild<QWidget*>(QStringLiteral("ControlPanel"))->palette().color(QPalette::Window).rgb();
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    window.resize(layout.Window);
    window.LayOut(layout.Asked);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto place = [&window](const QWidget* widget, const QRect& rect) {
      return QRect(widget->mapTo(&window, rect.topLeft()), rect.size());
    };
    std::vector<std::pair<std::string, QRect>> edges;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
      edges.emplace_back(field->objectName().toStdString(), place(field, field->rect()));
    for (const QPushButton* button : window.findChildren<QPushButton*>())
      edges.emplace_back(button->objectName().toStdString(), place(button, button->rect()));
    for (const QToolButton* arrow : window.findChildren<QToolButton*>())
      edges.emplace_back(arrow->parentWidget()->objectName().toStdString() + " " + arrow->objectName().toStdString(),
                         place(arrow, arrow->rect()));
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
      QStyleOptionButton option;
      option.initFrom(box);
      edges.emplace_back(box->objectName().toStdString(),
                         place(box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)));
    }
    ASSERT_EQ(edges.size(), 13u);
    std::string report;
    for (const auto& [name, rect] : edges) {
      const double ratio = EdgeContrast(shot, rect, panel);
      EXPECT_GE(ratio, 3.0) << name;
      report.append(" ").append(name).append(" ").append(std::to_string(ratio).substr(0, 4));
    }
    std::cout << GetParam().name << ", " << layout.Name << " layout: edges" << report << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, Contrast,
                         testing::Values(PaletteCase{"Desktop", {}}, PaletteCase{"Darker", Darker},
                                         PaletteCase{"HighContrastBlack", HighContrastBlack}),
                         [](const testing::TestParamInfo<PaletteCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
