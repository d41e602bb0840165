// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "identity.h"
#include "image_memory_limit.h"
#include "kinematics.h"
#include "bitmap.h"
#include "frame.h"
#include "paint_box.h"
#include "spin_arrows.h"
#include "shown_picture.h"

namespace {

// Drives a real TMainWindow through its child controls and checks what follows in the layout, the
// field texts, the scene, the timer and the drawn pixels. Tests find controls by object name, act
// on them by mouse, keys, wheel or accessibility interface, and then read window.Scene() and
// ShownPicture. The length of the scene's trace is the main witness: an ordinary frame adds one
// sample, while a changed parameter normally clears the curve and leaves one. Tests that call Tick
// or ShowFrame directly need no running timer; those that rely on the timer wait in Qt's event
// loop.
template <typename T>
T* Control(const QWidget& window, const char* name)
{
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  // The check does not stop the test: a wrong name is reported here and the null pointer still
  // goes back to the caller.
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Tries the widget classes in turn; QAbstractButton covers both the push buttons and the check
// boxes. A widget of another class gives an empty string.
QString TextOf(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

// Google Test builds a new fixture for each test, so each starts with a window of its own. Because
// SetUp shows it, a frame may already have added samples before the body runs; tests therefore
// compare with a count taken just before the action, or cause a restart first.
class Window : public testing::Test {
protected:
  void SetUp() override
  {
    window.show();
    // A fatal failure in SetUp skips the test's body, so the bodies can rely on an exposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  template <typename T>
  T* C(const char* name) const
  {
    return Control<T>(window, name);
  }
  QTimer* Timer() const { return C<QTimer>("AnimationTimer"); }
  // Clicks near the left end, where the box itself is drawn, instead of at the widget's centre.
  // With a height of 17 the point is (7, 8).
  void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2)); }

  TMainWindow window;
};

// The rectangle is relative to the parent named beside it; a null text means that the widget's
// text is not checked.
struct Geometry {
  const char* name;
  const char* parent;
  QRect rect;
  const char* text;
};

TEST(WindowLayout, EveryControlWhereTheLayoutPutsIt)
{
  TMainWindow window;
  // The numbers fit together: the panel starts where the drawing area ends, and 497 + 63 = 560 is
  // the window's height. Arrows start where their field ends, for the size at 72 + 49 = 121.
  const Geometry controls[] = {
      {"DrawingArea", "MainWindow", {0, 0, 1006, 497}, nullptr},
      {"ControlPanel", "MainWindow", {0, 497, 1006, 63}, nullptr},
      {"SizeLabel", "ControlPanel", {16, 20, 38, 16}, "Größe"},
      {"SizeArrows", "ControlPanel", {121, 16, 16, 24}, nullptr},
      {"SizeField", "ControlPanel", {72, 16, 49, 24}, "70"},
      {"CornersLabel", "ControlPanel", {168, 20, 65, 16}, "Eckenzahl"},
      {"CornersArrows", "ControlPanel", {305, 16, 16, 24}, nullptr},
      {"CornersField", "ControlPanel", {256, 16, 49, 24}, "4"},
      {"OffsetLabel", "ControlPanel", {344, 20, 88, 16}, "Verschiebung"},
      {"OffsetArrows", "ControlPanel", {489, 16, 16, 24}, nullptr},
      {"OffsetField", "ControlPanel", {440, 16, 49, 24}, "50"},
      {"ShowCurveBox", "ControlPanel", {536, 10, 137, 17}, "Kurve zeichnen"},
      {"ShowPolygonBox", "ControlPanel", {536, 29, 137, 17}, "Polygon zeichnen"},
      {"StartStopButton", "ControlPanel", {720, 16, 113, 25}, "Simulation"},
      {"ResetButton", "ControlPanel", {848, 16, 113, 25}, "Zurücksetzen"},
  };
  for (const Geometry& c : controls) {
    SCOPED_TRACE(c.name);
    const QWidget* widget = Control<QWidget>(window, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.rect);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    if (c.text == nullptr) continue;
    // The expected texts hold umlauts, so they are read as UTF-8, while the object names are plain
    // ASCII.
    EXPECT_EQ(TextOf(widget), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(Control<QCheckBox>(window, "ShowCurveBox")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(window, "ShowPolygonBox")->isChecked());
}

TEST(WindowLayout, SpinRangesAndFields)
{
  TMainWindow window;
  struct Spin {
    const char* name;
    const char* field;
    int min, max, number;
  };
  for (const Spin& s : {Spin{"SizeArrows", "SizeField", 25, 160, 70}, Spin{"CornersArrows", "CornersField", 3, 20, 4},
                        Spin{"OffsetArrows", "OffsetField", 0, 200, 50}}) {
    SCOPED_TRACE(s.name);
    const TSpinArrows* spin = Control<TSpinArrows>(window, s.name);
    EXPECT_EQ(spin->Min(), s.min);
    EXPECT_EQ(spin->Max(), s.max);
    EXPECT_EQ(spin->Number(), s.number);
    // Compared by pointer: arrows tied to another field would show the right range and still step
    // the wrong number.
    EXPECT_EQ(spin->Associate(), Control<QLineEdit>(window, s.field));
  }
}

TEST(WindowLayout, WindowIsFixedWhiteAndTitled)
{
  TMainWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Kantenroller"));
  EXPECT_EQ(window.size(), QSize(1006, 560));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), QSize(1006, 560));
  EXPECT_EQ(window.maximumSize(), QSize(1006, 560));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(Control<QWidget>(window, "ControlPanel")->palette().color(QPalette::Window),
            QColor(240, 240, 240));
  EXPECT_EQ(Control<QWidget>(window, "ControlPanel")->font().pixelSize(), 13);
  EXPECT_EQ(Control<QWidget>(window, "StartStopButton")->font().family(), QStringLiteral("Verdana"));
  const QTimer* timer = Control<QTimer>(window, "AnimationTimer");
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 10);
  // Qt's default coarse timer may shift a timeout by up to 5 percent; the precise type tries to
  // keep to the millisecond.
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

// The controls in the layout file's order, then the picture they change; the first of
// them has the focus when the window opens.
TEST_F(Window, TabVisitsTheControlsInTheLayoutOrderThenThePicture)
{
  window.activateWindow();
  // Without an active window QApplication::focusWidget() is null, and the key clicks below would
  // have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("SizeField"));
  const char* order[] = {"SizeField",      "CornersField",    "OffsetField", "ShowCurveBox",
                         "ShowPolygonBox", "StartStopButton", "ResetButton", "DrawingArea",
                         "SizeField"};
  // Entry 0 was checked above, so the loop starts at 1. The last entry names the first control
  // again and so checks that Tab wraps around after the picture.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>(order[i])) << order[i];
  }
}

// Loading the layout raises no change event; creating the window prepares the scene.
TEST(WindowLayout, CreationPreparesTheSceneWithoutDrawing)
{
  TMainWindow window;
  EXPECT_EQ(window.Scene().Angle, StartAngle);
  EXPECT_EQ(window.Scene().Trace.Limit(), 1596);
  EXPECT_EQ(window.Scene().Trace.Capacity(), 1606u);
  // The window has not been shown, so no frame has added a sample yet.
  EXPECT_EQ(window.Scene().Trace.Count(), 0);
}

TEST_F(Window, FirstShowDrawsTheStartingPose)
{
  // How many paint events come with showing a window is up to the window system, so the count has
  // just a lower bound.
  EXPECT_GE(window.Scene().Trace.Count(), 1);
  const QImage& picture = ShownPicture(*C<TPaintBox>("DrawingArea"));
  ASSERT_EQ(picture.size(), QSize(1006, 497));
  // With size 70 the square is 140 high and stands centred on x = 140: (140, 347) is the dot at
  // its centre, and (140, 290), 57 pixels higher, shows its fill.
  EXPECT_EQ(picture.pixel(140, 347), qRgb(255, 255, 0));
  EXPECT_EQ(picture.pixel(140, 290), qRgb(255, 255, 192));
}

TEST_F(Window, StartStopButtonStartsAndStops)
{
  QPushButton* button = C<QPushButton>("StartStopButton");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Timer()->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("Abbruch"));
  // The wait runs the event loop, in which the real timer must raise the ticks; calling Tick here
  // would not prove that the button started anything.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Angle > StartAngle; }));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(Timer()->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("Simulation"));
  const double stoppedAt = window.Scene().Angle;
  EXPECT_GT(stoppedAt, StartAngle);
  // Fifty milliseconds are five intervals of the timer, enough for one still running to move the
  // angle.
  QTest::qWait(50);
  EXPECT_EQ(window.Scene().Angle, stoppedAt);
}

TEST_F(Window, ResetWhileRunningContinuesFromTheStart)
{
  window.StartOrStop();
  // Ticks run by hand move the scene away from the start without waiting, so the reset has
  // something to undo.
  for (int i = 0; i < 40; ++i) window.Tick();
  QTest::mouseClick(C<QPushButton>("ResetButton"), Qt::LeftButton);
  EXPECT_EQ(window.Scene().Angle, StartAngle);
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
  // Reset concerns the scene alone: the timer goes on, and the button keeps the text it has while
  // the simulation runs.
  EXPECT_TRUE(Timer()->isActive());
  EXPECT_EQ(C<QPushButton>("StartStopButton")->text(), QStringLiteral("Abbruch"));
  window.StartOrStop();
}

TEST_F(Window, ResetWhileStoppedDrawsOneSample)
{
  // Calling Tick does not start the timer, so the scene moves while the simulation still counts as
  // stopped.
  for (int i = 0; i < 40; ++i) window.Tick();
  window.Reset();
  EXPECT_EQ(window.Scene().Angle, StartAngle);
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
  EXPECT_FALSE(Timer()->isActive());
}

// A parameter change keeps the angle and starts a new curve at the new pose.
TEST_F(Window, ParameterChangeRestartsTheCurve)
{
  while (window.Scene().Angle < 6.0) window.Tick();
  const double angle = window.Scene().Angle;
  // Adds samples at an unchanged angle, so that a count of 1 afterwards shows that the curve was
  // cleared.
  for (int i = 0; i < 5; ++i) window.ShowFrame();
  C<QLineEdit>("CornersField")->setText(QStringLiteral("3"));
  EXPECT_EQ(window.Scene().Angle, angle);
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
  // 70 and 50 are the size and offset left as they were, 3 is the new number of corners. The
  // traced point lies 50 * sin(angle) to the left of the centre, so the one sample has to match
  // the triangle's pose and not the square's.
  const TPose pose = ComputePose(70, 3, angle, 417);
  EXPECT_NEAR(window.Scene().Trace.Samples()[0].X,
              static_cast<double>(pose.Cx) - 50 * std::sin(angle), 1e-9);
}

// The new pose already lies past the right edge: the same frame restarts the scene.
TEST_F(Window, ParameterChangePastTheEdgeRestartsAtOnce)
{
  while (window.Scene().Angle < 11.0) window.Tick();
  const double angle = window.Scene().Angle;
  window.ShowFrame();
  // A frame with the old settings leaves the angle alone. This shows that the square has not yet
  // left the picture, so the restart below comes from the new text.
  EXPECT_EQ(window.Scene().Angle, angle);
  C<QLineEdit>("CornersField")->setText(QStringLiteral("3"));
  EXPECT_EQ(window.Scene().Angle, 0.0);
  // Unlike an ordinary parameter change, which leaves one sample, the frame that restarts the
  // scene leaves the trace empty.
  EXPECT_EQ(window.Scene().Trace.Count(), 0);
}

TEST_F(Window, TypingInAFieldRestartsTheCurve)
{
  for (int i = 0; i < 10; ++i) window.Tick();
  QLineEdit* edit = C<QLineEdit>("OffsetField");
  edit->setFocus();
  edit->selectAll();
  // With the old text selected, the first key replaces it. The field passes through 1, 12 and 120,
  // and each change restarts the curve, so one sample remains instead of three.
  QTest::keyClicks(edit, QStringLiteral("120"));
  EXPECT_EQ(edit->text(), QStringLiteral("120"));
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
  // Any text is accepted; the frame bounds it.
  edit->setText(QStringLiteral("Straße"));
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
}

// A field holds at most 255 characters, far more than any number typed on purpose: Qt
// lays a field's whole text out again on every change, so a stuck key or a flood of
// pastes would otherwise slow every keystroke. Within the limit every text reads as
// before; at it, keys are refused and a paste is cut.
TEST_F(Window, FieldsHoldTextsUpToTheirLimit)
{
  constexpr int limit = 255;
  QLineEdit* edit = C<QLineEdit>("OffsetField");
  edit->setText(QStringLiteral("120"));
  const double plain = window.Scene().Trace.Samples()[0].X;
  // 252 blanks and 3 digits make exactly 255 characters, so the number sits at the very end of the
  // longest text a field can hold.
  edit->setText(QString(limit - 3, QLatin1Char(' ')) + QStringLiteral("120"));
  ASSERT_EQ(edit->text().size(), limit);
  // No tick has run in between, so equal X positions mean that the same offset was read.
  EXPECT_EQ(window.Scene().Trace.Samples()[0].X, plain) << "blanks before the number are skipped";

  for (const char* name : {"SizeField", "CornersField", "OffsetField"}) {
    QLineEdit* field = C<QLineEdit>(name);
    EXPECT_EQ(field->maxLength(), limit) << name;
    field->setFocus();
    field->setText(QString(limit, QLatin1Char('9')));
    // Taken after the nines are set, since that change draws a frame itself; the refused keys must
    // then leave the count where it is.
    const int count = window.Scene().Trace.Count();
    QTest::keyClicks(field, QStringLiteral("12"));
    EXPECT_EQ(field->text(), QString(limit, QLatin1Char('9'))) << name << ": keys at the limit";
    EXPECT_EQ(window.Scene().Trace.Count(), count) << name << ": a refused key changes nothing";

    // Emptied first, because a full field would refuse the paste. The clipboard text has 1001
    // characters, of which the field keeps the 7 and the first 254 zeros.
    field->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("7") + QString(1000, QLatin1Char('0')));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("7") + QString(limit - 1, QLatin1Char('0')))
        << name << ": a long paste";
  }
}

TEST_F(Window, CheckBoxClickAppendsOneSample)
{
  QCheckBox* box = C<QCheckBox>("ShowPolygonBox");
  const int before = window.Scene().Trace.Count();
  ClickBox(box);
  EXPECT_FALSE(box->isChecked());
  // Hiding a part keeps the curve and draws one more frame, unlike a changed number, which starts
  // the curve anew.
  EXPECT_EQ(window.Scene().Trace.Count(), before + 1);
  // The frame drawn for the click already sees the new state: no polygon.
  EXPECT_EQ(ShownPicture(*C<TPaintBox>("DrawingArea")).pixel(140, 290), qRgb(255, 255, 255));
  ClickBox(C<QCheckBox>("ShowCurveBox"));
  EXPECT_EQ(window.Scene().Trace.Count(), before + 2);
}

// The last member tells whether the step changes the text; where it does not, no frame may be
// drawn and the sample count stays as it was.
struct StepCase {
  const char* spin;
  const char* field;
  const char* start;
  int delta;
  const char* expected;
  bool restarts;
};

TEST_F(Window, SpinStepsWithinRangeWithoutWrapping)
{
  // The number is brought into range before the step, and the result is held in range after it:
  // abc reads as 0, is raised to 3 and steps to 4, while 250 drops to 200, where a step up stays
  // at 200.
  const StepCase cases[] = {
      {"SizeArrows", "SizeField", "70", +1, "71", true},
      {"SizeArrows", "SizeField", "70", -1, "69", true},
      {"SizeArrows", "SizeField", "160", +1, "160", false},
      {"CornersArrows", "CornersField", "3", -1, "3", false},
      {"CornersArrows", "CornersField", "20", +1, "20", false},
      {"OffsetArrows", "OffsetField", "0", -1, "0", false},
      {"OffsetArrows", "OffsetField", "200", +1, "200", false},
      {"OffsetArrows", "OffsetField", "250", +1, "200", true},  // out of range: brought back in
      {"CornersArrows", "CornersField", "abc", +1, "4", true},    // read as 0, raised to 3
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.spin) + " from " + c.start);
    QLineEdit* field = C<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.start));
    // Three more samples lift the count above 1, so that a restart can be told from a step that
    // changes nothing.
    for (int i = 0; i < 3; ++i) window.ShowFrame();
    const int before = window.Scene().Trace.Count();
    C<TSpinArrows>(c.spin)->Step(c.delta);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    EXPECT_EQ(window.Scene().Trace.Count(), c.restarts ? 1 : before);
  }
}

TEST_F(Window, ArrowsAndKeysStepTheField)
{
  QLineEdit* field = C<QLineEdit>("SizeField");
  TSpinArrows* spin = C<TSpinArrows>("SizeArrows");
  // The three spin controls share the child names up and down, so the search has to start at the
  // control and not at the window.
  QTest::mouseClick(spin->findChild<QWidget*>(QStringLiteral("up")), Qt::LeftButton);
  EXPECT_EQ(field->text(), QStringLiteral("71"));
  QTest::mouseClick(spin->findChild<QWidget*>(QStringLiteral("down")), Qt::LeftButton);
  QTest::mouseClick(spin->findChild<QWidget*>(QStringLiteral("down")), Qt::LeftButton);
  EXPECT_EQ(field->text(), QStringLiteral("69"));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Up);
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(field->text(), QStringLiteral("71"));
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(field->text(), QStringLiteral("70"));
  // Each step cleared the curve, so one sample is left however many steps went before.
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
}

// Turns the wheel over widget by delta eighths of a degree (120 is one notch).
void Wheel(QWidget* widget, int delta)
{
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  // The null QPoint is the pixel delta: the receiver gets just the angle delta, as from a plain
  // mouse wheel.
  QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers at once and does not take the event over, so the event may live on the
  // stack and the caller can check the result right away.
  QApplication::sendEvent(widget, &event);
}

// The wheel steps like the arrows: a notch up +1, a notch down -1, only within range, and
// a step restarts the curve as typing does.
TEST_F(Window, WheelOverAFieldOrItsArrowsSteps)
{
  // The deltas are sent as separate events, one after the other. The widget under the wheel may be
  // a child named after a slash, as in SizeArrows/up.
  struct WheelCase {
    const char* what;
    const char* over;  // a field, or a spin control's arrow
    const char* field;
    const char* start;
    std::vector<int> deltas;
    const char* expected;
    bool restarts;
  };
  // A step takes 120, so 60 and 60 give one step from 4 to 5, a lone 60 gives none, and a single
  // -240 gives two steps from 50 to 48.
  const WheelCase cases[] = {
      {"notch up over the field", "SizeField", "SizeField", "70", {120}, "71", true},
      {"notch down over the field", "SizeField", "SizeField", "70", {-120}, "69", true},
      {"three notches", "OffsetField", "OffsetField", "50", {120, 120, 120}, "53", true},
      {"half notches add up", "CornersField", "CornersField", "4", {60, 60}, "5", true},
      {"half a notch does nothing", "CornersField", "CornersField", "4", {60}, "4", false},
      {"one event of two notches", "OffsetField", "OffsetField", "50", {-240}, "48", true},
      {"over the up arrow", "SizeArrows/up", "SizeField", "70", {120}, "71", true},
      {"over the down arrow", "CornersArrows/down", "CornersField", "4", {-120}, "3", true},
      {"at the top of the range", "CornersField", "CornersField", "20", {120}, "20", false},
      {"at the bottom of the range", "OffsetField", "OffsetField", "0", {-120}, "0", false},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit* field = C<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.start));
    for (int i = 0; i < 3; ++i) window.ShowFrame();
    const int before = window.Scene().Trace.Count();
    const QStringList path = QString::fromLatin1(c.over).split(QLatin1Char('/'));
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // lookup that uses its characters.
    QWidget* over = C<QWidget>(path[0].toLatin1().constData());
    if (path.size() > 1) over = over->findChild<QWidget*>(path[1]);
    ASSERT_NE(over, nullptr);
    for (const int delta : c.deltas) Wheel(over, delta);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    EXPECT_EQ(window.Scene().Trace.Count(), c.restarts ? 1 : before);
  }
}

TEST_F(Window, FirstPassLasts432Ticks)
{
  window.Reset();
  // The first pass begins at StartAngle, while a restart sets the angle to exactly 0.0. Hence 431
  // ticks must leave it non-zero, and the 432nd must bring the zero.
  for (int tick = 1; tick < 432; ++tick) {
    window.Tick();
    ASSERT_NE(window.Scene().Angle, 0.0) << tick;
  }
  window.Tick();
  EXPECT_EQ(window.Scene().Angle, 0.0);
}

TEST_F(Window, NothingIsDrawnAfterClose)
{
  // Started first, so that the close falls in the middle of a running animation.
  window.StartOrStop();
  window.close();
  EXPECT_TRUE(window.Scene().Trace.Released());
  // A deep copy, so that drawing into the window's own image could not change the picture it is
  // compared with.
  const QImage before = ShownPicture(*C<TPaintBox>("DrawingArea")).copy();
  // These three calls and the changed text would each draw a frame in an open window. After the
  // close they must leave both the released trace and the picture alone.
  window.Tick();
  window.ShowFrame();
  window.Reset();
  C<QLineEdit>("SizeField")->setText(QStringLiteral("90"));
  EXPECT_EQ(window.Scene().Trace.Count(), 0);
  EXPECT_EQ(ShownPicture(*C<TPaintBox>("DrawingArea")), before);
}

// A repaint asked for by the window system draws exactly one frame.
TEST_F(Window, SystemRepaintDrawsOneFrame)
{
  const int before = window.Scene().Trace.Count();
  // repaint paints before it returns, so the count can be read at once.
  C<TPaintBox>("DrawingArea")->repaint();
  EXPECT_EQ(window.Scene().Trace.Count(), before + 1);
  window.Tick();
  // The tick adds one sample as well: putting its frame on the screen must not count as another
  // repaint by the system.
  EXPECT_EQ(window.Scene().Trace.Count(), before + 2);
}

// A repaint the system asks for of a corner far from the polygon draws a frame: that
// corner at once, the rest of what changed right after, all of it the plain frame's
// pixels. A grab of the drawing area, drawn off-screen, is the frame the window shows.
TEST_F(Window, PartialSystemRepaintAndGrabShowTheWholeNewFrame)
{
  auto* paintBox = C<TPaintBox>("DrawingArea");
  for (int tick = 0; tick < 30; ++tick) window.Tick();
  // Drawing the next frame on a copy of the scene gives the expected pixels without touching the
  // window. That frame adds a sample to the copy, so after the window's repaint the two counts
  // must agree.
  TScene plain = window.Scene();
  QImage expected(paintBox->size(), QImage::Format_RGB32);
  TCanvas target(&expected);
  DrawFrame(plain, {{70, 4, 50}, true, true}, target, paintBox->width(), paintBox->height());
  // The canvas stays in scope during the comparisons below, so it is released by hand before the
  // image is read.
  target.Release();

  paintBox->repaint(QRect(900, 0, 40, 40));
  // The part of the frame outside the 40 by 40 corner is painted through the event loop, so the
  // comparison has to wait for it.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Scene().Trace.Count(), plain.Trace.Count());
  EXPECT_EQ(ShownPicture(*paintBox), expected);

  // Images of different formats compare unequal, so the grab is brought to the format of the
  // expected image first.
  const QImage grabbed = paintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Scene().Trace.Count(), plain.Trace.Count() + 1);
  // Without a tick the new frame's curve only gains a point where it ends: the same picture.
  EXPECT_EQ(grabbed, ShownPicture(*paintBox));
  EXPECT_EQ(grabbed, expected);
}

// Where the clock wakes late it runs the ticks due and shows only the last one's frame:
// after each wakeup the picture and the scene are those of a window whose every tick
// was shown, across a restart, a parameter change and a hidden polygon.
TEST(LateWakeups, CatchingUpShowsThePunctualPicture)
{
  TMainWindow punctual;
  TMainWindow late;
  for (TMainWindow* window : {&punctual, &late}) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // One wakeup of the late window: the changes made to the controls beforehand, then the ticks
  // that are due at once.
  struct Wakeup {
    int ticks;
    const char* size;  // typed into the size field first, unless null
    bool togglePolygon;
  };
  const Wakeup wakeups[] = {{1, nullptr, false}, {2, nullptr, false}, {7, nullptr, false},
                            {1, nullptr, false}, {100, nullptr, false}, {3, "40", false},
                            {250, nullptr, false}, {13, nullptr, true},  {40, nullptr, false},
                            {1, "150", true},    {60, nullptr, false},  {2, nullptr, false}};
  bool rolledOut = false;
  for (const Wakeup& wakeup : wakeups) {
    SCOPED_TRACE(wakeup.ticks);
    // Kept to notice a restart: it sets the angle back to 0, so an angle smaller than before the
    // wakeup means that a pass has ended.
    const double angle = punctual.Scene().Angle;
    for (TMainWindow* window : {&punctual, &late}) {
      if (wakeup.size != nullptr)
        Control<QLineEdit>(*window, "SizeField")->setText(QString::fromLatin1(wakeup.size));
      if (wakeup.togglePolygon) Control<QCheckBox>(*window, "ShowPolygonBox")->click();
    }
    for (int tick = 0; tick < wakeup.ticks; ++tick) punctual.Tick();
    // For 7 ticks the late window gets six calls with false and the seventh with true, while the
    // punctual one has shown a frame for all seven.
    for (int tick = 1; tick <= wakeup.ticks; ++tick) late.Tick(tick == wakeup.ticks);
    EXPECT_EQ(late.Scene().Angle, punctual.Scene().Angle);
    EXPECT_EQ(late.Scene().Trace.Count(), punctual.Scene().Trace.Count());
    const QImage picture = ShownPicture(*Control<TPaintBox>(late, "DrawingArea"));
    // Two null images compare equal, so without this check the comparison below could pass with
    // nothing drawn.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, ShownPicture(*Control<TPaintBox>(punctual, "DrawingArea")));
    rolledOut = rolledOut || punctual.Scene().Angle < angle;
  }
  // Guards the table of wakeups: with too few ticks in it the test would still pass but no longer
  // cover a restart.
  EXPECT_TRUE(rolledOut) << "no wakeup ran past the polygon's leaving on the right";
}

// Throws from inside event delivery, as a failing handler would, but just for QEvent::User; other
// events take the normal path.
class Thrower : public QObject {
public:
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::User) throw std::runtime_error("Kein Speicher");
    return QObject::event(event);
  }
};

TEST(Application, ErrorInAHandlerIsShownInAMessageBox)
{
  QString title;
  QString text;
  // Has to be scheduled before the event is sent, because the message box runs a modal loop inside
  // sendEvent. The timer fires in that loop, notes the texts and accepts the box; without it
  // sendEvent would wait for a user.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  Thrower thrower;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &event);
  // Both strings stay empty if no box was open when the timer fired, so a missing message box
  // fails here too.
  EXPECT_EQ(title, QStringLiteral("Kantenroller"));
  EXPECT_EQ(text, QStringLiteral("Kein Speicher"));
}

}  // namespace

namespace {

TEST_F(Window, EnterAndSpacePressTheFocusedButtonOrBox)
{
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QPushButton* button = C<QPushButton>("StartStopButton");
  button->setFocus();
  // Return and the keypad's Enter are separate key codes in Qt: the button is tried with the
  // first, the check box below with the second.
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_TRUE(Timer()->isActive());
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_FALSE(Timer()->isActive());
  QCheckBox* box = C<QCheckBox>("ShowCurveBox");
  box->setFocus();
  const int before = window.Scene().Trace.Count();
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_FALSE(box->isChecked());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->isChecked());
  // The box went off and on again, and each toggle drew one frame without clearing the curve.
  EXPECT_EQ(window.Scene().Trace.Count(), before + 2);
}

// Qt keeps the interface in a cache of its own, so callers must not delete it. A missing one is
// reported here, but null is returned all the same.
QAccessibleInterface* Accessible(QWidget* widget)
{
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(accessible, nullptr);
  return accessible;
}

struct SpinFieldCase {
  const char* field;
  const char* name;
  int min, max, value;
  const char* range;
};

TEST_F(Window, ScreenReadersKnowEachControlsRoleNameAndValue)
{
  QAccessibleInterface* frame = Accessible(&window);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("Kantenroller"));
  const SpinFieldCase fields[] = {{"SizeField", "Größe", 25, 160, 70, "25 bis 160"},
                                  {"CornersField", "Eckenzahl", 3, 20, 4, "3 bis 20"},
                                  {"OffsetField", "Verschiebung", 0, 200, 50, "0 bis 200"}};
  for (const SpinFieldCase& c : fields) {
    QAccessibleInterface* field = Accessible(C<QWidget>(c.field));
    // The field is a line edit that presents itself as a spin box. It needs the value interface
    // for number, range and step, and the text interface too, since its text can still be edited.
    EXPECT_EQ(field->role(), QAccessible::SpinBox) << c.field;
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.field;
    EXPECT_EQ(field->text(QAccessible::Description), QString::fromUtf8(c.range)) << c.field;
    EXPECT_TRUE(field->state().editable) << c.field;
    // Fatal, because the lines below dereference the interface.
    ASSERT_NE(field->valueInterface(), nullptr) << c.field;
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), c.value) << c.field;
    EXPECT_EQ(field->valueInterface()->minimumValue().toInt(), c.min) << c.field;
    EXPECT_EQ(field->valueInterface()->maximumValue().toInt(), c.max) << c.field;
    EXPECT_EQ(field->valueInterface()->minimumStepSize().toInt(), 1) << c.field;
    ASSERT_NE(field->textInterface(), nullptr) << c.field;
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()),
              QString::number(c.value));
  }
  const std::pair<const char*, const char*> arrows[] = {
      {"SizeArrows", "Größe"}, {"CornersArrows", "Eckenzahl"}, {"OffsetArrows", "Verschiebung"}};
  // An arrow's name joins its field's label and its direction, so that the six arrows can be told
  // apart by name alone.
  for (const auto& [spin, name] : arrows) {
    const QString label = QString::fromUtf8(name);
    EXPECT_EQ(Accessible(C<TSpinArrows>(spin)->findChild<QWidget*>(QStringLiteral("up")))->text(QAccessible::Name),
              label + QStringLiteral(" erhöhen"));
    EXPECT_EQ(Accessible(C<TSpinArrows>(spin)->findChild<QWidget*>(QStringLiteral("down")))->text(QAccessible::Name),
              label + QStringLiteral(" verringern"));
  }
  QAccessibleInterface* area = Accessible(C<QWidget>("DrawingArea"));
  EXPECT_EQ(area->role(), QAccessible::Graphic);
  EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("Zeichenfläche"));
  // The numbers follow from a square of size 70, whose sides are 140 long: one turn rolls 4 * 140
  // = 560 pixels. F comes down to 70 - 50 = 20 and rises to its distance from a far corner, the
  // root of 70 * 70 + 120 * 120, about 139.
  EXPECT_EQ(area->text(QAccessible::Description),
            QStringLiteral("Ein regelmäßiges Vieleck mit 4 Ecken und der Größe 70 ruht auf der "
                           "Grundlinie; die Simulation ist angehalten. Der Punkt F liegt "
                           "innerhalb des Vielecks, 50 Pixel vom Mittelpunkt M entfernt. Bei jeder "
                           "Umdrehung rollt das Vieleck 560 Pixel weit, und F zeichnet 4 Bögen, einen "
                           "um jede Ecke. Die Kurve bleibt über der Grundlinie, 20 bis 139 Pixel hoch. "
                           "Zu sehen sind das Vieleck und die Kurve, die F zeichnet. Alt+T schaltet "
                           "den Ton der Kurve ein und aus."));
}

// A screen reader's toggle changes the box without a click: the picture follows as it
// does for the click.
TEST_F(Window, ToggleThroughAccessibilityDrawsAsTheClickDoes)
{
  // A second window gets the same changes by mouse, so that the two pictures can be compared. The
  // toggles add up: after the loop both the curve and the polygon are hidden.
  TMainWindow clicked;
  clicked.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
  for (const char* name : {"ShowCurveBox", "ShowPolygonBox"}) {
    QCheckBox* box = C<QCheckBox>(name);
    const int before = window.Scene().Trace.Count();
    QAccessibleInterface* accessible = Accessible(box);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(box->isChecked()) << name;
    EXPECT_EQ(window.Scene().Trace.Count(), before + 1) << name;
    ClickBox(Control<QCheckBox>(clicked, name));
    EXPECT_EQ(ShownPicture(*C<TPaintBox>("DrawingArea")),
              ShownPicture(*Control<TPaintBox>(clicked, "DrawingArea"))) << name;
  }
  EXPECT_EQ(ShownPicture(*C<TPaintBox>("DrawingArea")).pixel(140, 290), qRgb(255, 255, 255));
}

TEST_F(Window, PressThroughAccessibilityStartsStopsAndResets)
{
  auto press = [&](const char* name) {
    // Qt carries out an accessible press as an animated click that ends later, in the event loop;
    // that is why the effects below are waited for and not read at once.
    Accessible(C<QWidget>(name))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  press("StartStopButton");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Timer()->isActive(); }));
  EXPECT_EQ(C<QPushButton>("StartStopButton")->text(), QStringLiteral("Abbruch"));
  EXPECT_TRUE(Accessible(C<QWidget>("DrawingArea"))->text(QAccessible::Description).contains(
      QStringLiteral("rollt auf der Grundlinie nach rechts")));
  // Lets the timer move the scene off its start, so that the reset has something to undo.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.TickCount() > 5; }));
  press("StartStopButton");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Timer()->isActive(); }));
  press("ResetButton");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Angle == StartAngle; }));
  EXPECT_EQ(window.Scene().Trace.Count(), 1);
}

// One way of changing the size field through its interface, starting from the text 70.
struct SetThroughAccessibility {
  const char* how;
  std::function<void(QAccessibleInterface*)> act;
  const char* text;  ///< the field's text afterwards
};

// Whatever a screen reader sets is written into the field as typing is: a new curve, the
// picture as for the same text typed.
TEST_F(Window, SpinFieldSetThroughAccessibilityWritesTheField)
{
  // Values are rounded and held in the range: 41.6 gives 42 and 500.4 gives 160. Edited texts are
  // taken as they stand, so 12 and 730 stay in the field although the range is 25 to 160.
  const SetThroughAccessibility cases[] = {
      {"value", [](QAccessibleInterface* a) { a->valueInterface()->setCurrentValue(90); }, "90"},
      {"value out of range", [](QAccessibleInterface* a) { a->valueInterface()->setCurrentValue(500.4); }, "160"},
      {"value as typed", [](QAccessibleInterface* a) { a->valueInterface()->setCurrentValue(41.6); }, "42"},
      {"text replaced", [](QAccessibleInterface* a) { a->editableTextInterface()->replaceText(0, 2, QStringLiteral("12")); }, "12"},
      {"text inserted", [](QAccessibleInterface* a) { a->editableTextInterface()->insertText(1, QStringLiteral("3")); }, "730"},
      {"text deleted", [](QAccessibleInterface* a) { a->editableTextInterface()->deleteText(1, 2); }, "7"},
      {"text as value", [](QAccessibleInterface* a) { a->setText(QAccessible::Value, QStringLiteral("33")); }, "33"},
      {"increase", [](QAccessibleInterface* a) { a->actionInterface()->doAction(QAccessibleActionInterface::increaseAction()); }, "71"},
      {"decrease", [](QAccessibleInterface* a) { a->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction()); }, "69"},
  };
  QLineEdit* field = C<QLineEdit>("SizeField");
  for (const SetThroughAccessibility& c : cases) {
    field->setText(QStringLiteral("70"));
    window.Reset();
    window.Tick();
    // Starting from two samples, the single one expected after the change proves a restart.
    ASSERT_EQ(window.Scene().Trace.Count(), 2);
    c.act(Accessible(field));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.text)) << c.how;
    EXPECT_EQ(window.Scene().Trace.Count(), 1) << c.how << ": a new curve";
    const QImage picture = ShownPicture(*C<TPaintBox>("DrawingArea"));
    // Goes back to the same start and sets the same text directly. The angle is then equal in both
    // runs, so the pictures must be equal too.
    field->setText(QStringLiteral("70"));
    window.Reset();
    window.Tick();
    field->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(ShownPicture(*C<TPaintBox>("DrawingArea")), picture) << c.how;
  }
  // The same text again changes nothing, as the arrows at an end of the range.
  const int before = window.Scene().Trace.Count();
  // The last case left 69 in the field; setting 69 again leaves the text as it is, so no frame may
  // be drawn.
  Accessible(field)->valueInterface()->setCurrentValue(field->text().toInt());
  EXPECT_EQ(window.Scene().Trace.Count(), before);
}

TEST_F(Window, PictureDescriptionFollowsTheControlsNotTheTicks)
{
  auto description = [&] { return Accessible(C<QWidget>("DrawingArea"))->text(QAccessible::Description); };
  const QString start = description();
  window.Tick();
  EXPECT_EQ(description(), start);
  C<QLineEdit>("OffsetField")->setText(QStringLiteral("250"));
  // 250 lies beyond the offset's maximum, so the description must name the 200 that the range
  // allows and not the number typed.
  EXPECT_TRUE(description().contains(QStringLiteral("außerhalb des Vielecks, 200 Pixel"))) << description().toStdString();
  // toggle changes the state without a mouse click, so the description has to follow the state
  // itself.
  C<QCheckBox>("ShowCurveBox")->toggle();
  EXPECT_TRUE(description().contains(QStringLiteral("Zu sehen ist das Vieleck; die Kurve ist ausgeblendet.")));
}

TEST(Application, CarriesItsIcon)
{
  SetApplicationIdentity();
  SetApplicationIcon();
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes().size(), 8);
  // Linux desktops use this name to find the program's desktop entry, and with it the icon for its
  // windows.
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kantenroller.Kantenroller"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Kantenroller"));
}

}  // namespace

namespace {

// Without memory for its images the window shows white, keeps the animation going, and
// draws again as soon as memory is there.
TEST(WindowWithoutMemory, KeepsRunningAndRecovers)
{
  // Set before the window is created, so that the limit already holds for its first images.
  const ImageMemoryLimit noMemory(1024);
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.StartOrStop();
  // Waits for the real timer: samples must go on being added although no picture can be drawn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Trace.Count() > 2; }));
  window.StartOrStop();
  // Lifted after the timer has stopped, so that no tick draws before the white picture is checked,
  // and before the test makes an image of its own, which needs memory as well.
  noMemory.Restore();
  const TPaintBox* paintBox = Control<TPaintBox>(window, "DrawingArea");
  QImage white(ShownPicture(*paintBox).size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(ShownPicture(*paintBox), white);
  EXPECT_GT(window.Scene().Trace.Count(), 2);
  // A single tick must be enough to draw again. The pixel tested below is blue, which the white
  // picture could not give.
  window.Tick();
  ASSERT_FALSE(ShownPicture(*paintBox).isNull());
  EXPECT_EQ(ShownPicture(*paintBox).pixel(500, 418), qRgb(0, 0, 255));
}

}  // namespace
