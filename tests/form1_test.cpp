// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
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
#include "paint_box.h"
#include "up_down.h"

namespace {

// Drives the main form by simulated input and by direct calls to its handlers, then checks the
// widgets, the picture and the global Scene. Scene outlives each form, so a test relies on the new
// form to prepare it again. The fixture shows its form before the test body, which means a first
// frame is already drawn. Scene.Trace.TraceCount is the main probe: a frame adds one sample, while
// a restarted curve is back at 1. Direct calls to Timer1Timer stand for ticks and need no running
// timer or event loop.
template <typename T>
T* Control(const QWidget& form, const char* name)
{
  T* control = form.findChild<T*>(QString::fromLatin1(name));
  // ASSERT_NE cannot be used in a function that returns a value, so a missing control is reported
  // here and null goes back to the caller.
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Check boxes and push buttons both come under QAbstractButton. A widget of another kind gives an
// empty string.
QString TextOf(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

class Form : public testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a window
  // that never reached the screen.
  void SetUp() override
  {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  template <typename T>
  T* C(const char* name) const
  {
    return Control<T>(form, name);
  }
  QTimer* Timer() const { return C<QTimer>("Timer1"); }
  // QTest clicks the middle of a widget by default. In a box 137 pixels wide that point can lie
  // past the end of the label, where a check box ignores clicks, so the click goes to the
  // indicator at the left.
  void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2)); }

  // GoogleTest builds a new fixture for each test, so texts, check marks and the timer start
  // afresh.
  TForm1 form;
};

// One expected control. The rectangle is relative to the parent: Label1 at y 20 in Panel1, which
// starts at 497, lies at 517 in the form. A null text means that the text is not checked.
struct Geometry {
  const char* name;
  const char* parent;
  QRect rect;
  const char* text;
};

TEST(FormLayout, EveryControlWhereTheLayoutPutsIt)
{
  TForm1 form;
  const Geometry controls[] = {
      {"PaintBox1", "TForm1", {0, 0, 1006, 497}, nullptr},
      {"Panel1", "TForm1", {0, 497, 1006, 63}, nullptr},
      {"Label1", "Panel1", {16, 20, 38, 16}, "Größe"},
      {"UpDown1", "Panel1", {121, 16, 16, 24}, nullptr},
      {"Edit1", "Panel1", {72, 16, 49, 24}, "70"},
      {"Label2", "Panel1", {168, 20, 65, 16}, "Eckenzahl"},
      {"UpDown2", "Panel1", {305, 16, 16, 24}, nullptr},
      {"Edit2", "Panel1", {256, 16, 49, 24}, "4"},
      {"Label3", "Panel1", {344, 20, 88, 16}, "Verschiebung"},
      {"UpDown3", "Panel1", {489, 16, 16, 24}, nullptr},
      {"Edit3", "Panel1", {440, 16, 49, 24}, "50"},
      {"CheckBox1", "Panel1", {536, 10, 137, 17}, "Kurve zeichnen"},
      {"CheckBox3", "Panel1", {536, 29, 137, 17}, "Polygon zeichnen"},
      {"Button1", "Panel1", {720, 16, 113, 25}, "Simulation"},
      {"Button2", "Panel1", {848, 16, 113, 25}, "Zurücksetzen"},
  };
  for (const Geometry& c : controls) {
    SCOPED_TRACE(c.name);
    const QWidget* widget = Control<QWidget>(form, c.name);
    // Control only records a missing widget and goes on; this stops the test before the null
    // pointer is used.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.rect);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    if (c.text == nullptr) continue;
    // The expected texts hold umlauts and ß and are read as UTF-8; the object names are plain
    // ASCII, for which Latin-1 is enough.
    EXPECT_EQ(TextOf(widget), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(Control<QCheckBox>(form, "CheckBox1")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(form, "CheckBox3")->isChecked());
}

TEST(FormLayout, SpinRangesAndFields)
{
  TForm1 form;
  struct Spin {
    const char* name;
    const char* field;
    int min, max, position;
  };
  // The positions equal the texts the layout gives the fields, 70, 4 and 50, so a changed default
  // has to be changed in both tests.
  for (const Spin& s : {Spin{"UpDown1", "Edit1", 25, 160, 70}, Spin{"UpDown2", "Edit2", 3, 20, 4},
                        Spin{"UpDown3", "Edit3", 0, 200, 50}}) {
    SCOPED_TRACE(s.name);
    const TUpDown* spin = Control<TUpDown>(form, s.name);
    EXPECT_EQ(spin->Min(), s.min);
    EXPECT_EQ(spin->Max(), s.max);
    EXPECT_EQ(spin->Position(), s.position);
    EXPECT_EQ(spin->Associate(), Control<QLineEdit>(form, s.field));
  }
}

TEST(FormLayout, WindowIsFixedWhiteAndTitled)
{
  TForm1 form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantenroller"));
  EXPECT_EQ(form.size(), QSize(1006, 560));
  // Equal minimum and maximum sizes are what keeps the window from being resized. The height is
  // the paint box's 497 plus the panel's 63.
  EXPECT_EQ(form.minimumSize(), QSize(1006, 560));
  EXPECT_EQ(form.maximumSize(), QSize(1006, 560));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(Control<QWidget>(form, "Panel1")->palette().color(QPalette::Window),
            QColor(240, 240, 240));
  EXPECT_EQ(Control<QWidget>(form, "Panel1")->font().pixelSize(), 13);
  EXPECT_EQ(Control<QWidget>(form, "Button1")->font().family(), QStringLiteral("Verdana"));
  const QTimer* timer = Control<QTimer>(form, "Timer1");
  // The timer is set up but idle until Button1 starts it; otherwise the animation would run as
  // soon as the window opens.
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 10);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(Form, TabVisitsTheControlsInTheLayoutOrder)
{
  // Without an active window QApplication::focusWidget() can be null, and the key clicks below are
  // sent to whatever it returns.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Edit1 stands at both ends, so seven Tab presses visit each control once and also prove that
  // the focus wraps round. The spin controls are not stops.
  const char* order[] = {"Edit1",     "Edit2",   "Edit3",   "CheckBox1",
                         "CheckBox3", "Button1", "Button2", "Edit1"};
  C<QWidget>(order[0])->setFocus();
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>(order[i])) << order[i];
  }
}

// Loading the layout raises no change event; creating the window prepares the scene.
TEST(FormLayout, CreationPreparesTheSceneWithoutDrawing)
{
  // Any value other than StartAngle will do: it shows that creating the form resets the angle, not
  // that it happened to be right already.
  Scene.Angle = 1.0;
  TForm1 form;
  EXPECT_EQ(Scene.Angle, StartAngle);
  EXPECT_EQ(Scene.Trace.TraceLimit, 1596);
  // The storage holds ten entries more than the limit: 1596 + 10 = 1606.
  EXPECT_EQ(Scene.Trace.Storage.size(), 1606u);
  EXPECT_EQ(Scene.Trace.TraceCount, 0);
}

TEST_F(Form, FirstShowDrawsTheStartingPose)
{
  EXPECT_GE(Scene.Trace.TraceCount, 1);
  const QImage& picture = C<TPaintBox>("PaintBox1")->Picture();
  ASSERT_EQ(picture.size(), QSize(1006, 497));
  // The first point is a marker's dot. The second, 57 pixels higher, lies in the polygon's fill;
  // the check box test expects the same pixel to be white once the polygon is switched off.
  EXPECT_EQ(picture.pixel(140, 347), qRgb(255, 255, 0));
  EXPECT_EQ(picture.pixel(140, 290), qRgb(255, 255, 192));
}

TEST_F(Form, Button1StartsAndStops)
{
  QPushButton* button = C<QPushButton>("Button1");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Timer()->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("Abbruch"));
  // Waiting runs the event loop, so here the real timer moves the angle, unlike in the tests that
  // call Timer1Timer themselves.
  ASSERT_TRUE(QTest::qWaitFor([] { return Scene.Angle > StartAngle; }));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(Timer()->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("Simulation"));
  const double stoppedAt = Scene.Angle;
  EXPECT_GT(stoppedAt, StartAngle);
  // Long enough for several ticks of the 10 ms timer, which would move the angle if it were still
  // running.
  QTest::qWait(50);
  EXPECT_EQ(Scene.Angle, stoppedAt);
}

TEST_F(Form, ResetWhileRunningContinuesFromTheStart)
{
  form.Button1Click();
  // Forty ticks move the angle and lengthen the curve, so the values checked after the reset
  // cannot be left over from the first frame.
  for (int i = 0; i < 40; ++i) form.Timer1Timer();
  QTest::mouseClick(C<QPushButton>("Button2"), Qt::LeftButton);
  EXPECT_EQ(Scene.Angle, StartAngle);
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
  EXPECT_TRUE(Timer()->isActive());
  EXPECT_EQ(C<QPushButton>("Button1")->text(), QStringLiteral("Abbruch"));
  form.Button1Click();
}

TEST_F(Form, ResetWhileStoppedDrawsOneSample)
{
  for (int i = 0; i < 40; ++i) form.Timer1Timer();
  form.Button2Click();
  EXPECT_EQ(Scene.Angle, StartAngle);
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
  EXPECT_FALSE(Timer()->isActive());
}

// A parameter change keeps the angle and starts a new curve at the new pose.
TEST_F(Form, ParameterChangeRestartsTheCurve)
{
  Scene.Angle = 6.0;
  // These frames raise the sample count, so that a count of 1 after the change can only come from
  // a restart.
  for (int i = 0; i < 5; ++i) form.PaintBox1Paint();
  C<QLineEdit>("Edit2")->setText(QStringLiteral("3"));
  EXPECT_EQ(Scene.Angle, 6.0);
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
  const TPose pose = ComputePose(70, 3, 6.0, 417);
  // The curve's point lies the shift, 50, times the sine of the angle to the left of Cx. As
  // sin(6.0) is about -0.279, it is here about 14 pixels to the right.
  EXPECT_NEAR(Scene.Trace.Storage[0].X, static_cast<double>(pose.Cx) - 50 * std::sin(6.0), 1e-9);
}

// The new pose already lies past the right edge: the same frame restarts the scene.
TEST_F(Form, ParameterChangePastTheEdgeRestartsAtOnce)
{
  Scene.Angle = 11.0;
  form.PaintBox1Paint();
  // With four corners the pose at 11.0 is still inside, so the restart below comes from the change
  // to three corners alone.
  EXPECT_EQ(Scene.Angle, 11.0);
  C<QLineEdit>("Edit2")->setText(QStringLiteral("3"));
  EXPECT_EQ(Scene.Angle, 0.0);
  // Zero, not one: the frame that goes past the edge leaves no sample behind, unlike an ordinary
  // parameter change.
  EXPECT_EQ(Scene.Trace.TraceCount, 0);
}

TEST_F(Form, TypingInAFieldRestartsTheCurve)
{
  for (int i = 0; i < 10; ++i) form.Timer1Timer();
  QLineEdit* edit = C<QLineEdit>("Edit3");
  edit->setFocus();
  edit->selectAll();
  // The selection makes the first key replace the old text. Each of the three keys changes the
  // text and restarts the curve, so the count stays at 1 and does not grow to 3.
  QTest::keyClicks(edit, QStringLiteral("120"));
  EXPECT_EQ(edit->text(), QStringLiteral("120"));
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
  // Any text is accepted; the frame bounds it.
  edit->setText(QStringLiteral("Straße"));
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
}

// A field holds at most 255 characters, far more than any number typed on purpose: Qt
// lays a field's whole text out again on every change, so a stuck key or a flood of
// pastes would otherwise slow every keystroke. Within the limit every text reads as
// before; at it, keys are refused and a paste is cut.
TEST_F(Form, FieldsHoldTextsUpToTheirLimit)
{
  constexpr int limit = 255;
  QLineEdit* edit = C<QLineEdit>("Edit3");
  edit->setText(QStringLiteral("120"));
  // The first sample's X depends on the shift, so it shows which number the frame read from the
  // field.
  const double plain = Scene.Trace.Storage[0].X;
  // 252 blanks and three digits fill the field exactly to 255 characters.
  edit->setText(QString(limit - 3, QLatin1Char(' ')) + QStringLiteral("120"));
  ASSERT_EQ(edit->text().size(), limit);
  EXPECT_EQ(Scene.Trace.Storage[0].X, plain) << "blanks before the number are skipped";

  for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
    QLineEdit* field = C<QLineEdit>(name);
    EXPECT_EQ(field->maxLength(), limit) << name;
    field->setFocus();
    field->setText(QString(limit, QLatin1Char('9')));
    // Taken after the field is filled, because filling it restarts the curve; from here on the
    // count must stand still.
    const int count = Scene.Trace.TraceCount;
    QTest::keyClicks(field, QStringLiteral("12"));
    EXPECT_EQ(field->text(), QString(limit, QLatin1Char('9'))) << name << ": keys at the limit";
    EXPECT_EQ(Scene.Trace.TraceCount, count) << name << ": a refused key changes nothing";

    // A full field would take nothing from the clipboard, so it is emptied first. Of the 1001
    // characters pasted, the 7 and 254 zeros remain.
    field->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("7") + QString(1000, QLatin1Char('0')));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("7") + QString(limit - 1, QLatin1Char('0')))
        << name << ": a long paste";
  }
}

TEST_F(Form, CheckBoxClickAppendsOneSample)
{
  QCheckBox* box = C<QCheckBox>("CheckBox3");
  const int before = Scene.Trace.TraceCount;
  ClickBox(box);
  EXPECT_FALSE(box->isChecked());
  // A check box only changes what is drawn, so its click adds a frame to the running curve where a
  // field's change would start a new one.
  EXPECT_EQ(Scene.Trace.TraceCount, before + 1);
  // The frame drawn for the click already sees the new state: no polygon.
  EXPECT_EQ(C<TPaintBox>("PaintBox1")->Picture().pixel(140, 290), qRgb(255, 255, 255));
  ClickBox(C<QCheckBox>("CheckBox1"));
  EXPECT_EQ(Scene.Trace.TraceCount, before + 2);
}

// A step by delta from the text start must leave the text expected. restarts tells whether the
// step changes the text and so begins a new curve.
struct StepCase {
  const char* spin;
  const char* field;
  const char* start;
  int delta;
  const char* expected;
  bool restarts;
};

TEST_F(Form, SpinStepsWithinRangeWithoutWrapping)
{
  // The bounds apply before the step as well as after it: "abc" reads as 0, is raised to 3 and
  // then stepped to 4. Bounding only the result would give 3.
  const StepCase cases[] = {
      {"UpDown1", "Edit1", "70", +1, "71", true},
      {"UpDown1", "Edit1", "70", -1, "69", true},
      {"UpDown1", "Edit1", "160", +1, "160", false},
      {"UpDown2", "Edit2", "3", -1, "3", false},
      {"UpDown2", "Edit2", "20", +1, "20", false},
      {"UpDown3", "Edit3", "0", -1, "0", false},
      {"UpDown3", "Edit3", "200", +1, "200", false},
      {"UpDown3", "Edit3", "250", +1, "200", true},  // out of range: brought back in
      {"UpDown2", "Edit2", "abc", +1, "4", true},    // read as 0, raised to 3
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.spin) + " from " + c.start);
    QLineEdit* field = C<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.start));
    // Three frames bring the count above 1, so that a restart, which leaves 1, can be told from a
    // step that changes nothing and leaves the count as it was.
    for (int i = 0; i < 3; ++i) form.PaintBox1Paint();
    const int before = Scene.Trace.TraceCount;
    C<TUpDown>(c.spin)->Step(c.delta);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    EXPECT_EQ(Scene.Trace.TraceCount, c.restarts ? 1 : before);
  }
}

TEST_F(Form, ArrowsAndKeysStepTheField)
{
  QLineEdit* field = C<QLineEdit>("Edit1");
  TUpDown* spin = C<TUpDown>("UpDown1");
  // The arrows are child widgets of the spin control, found by their object names. The clicks take
  // the field from 70 to 71, then by way of 70 to 69.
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
  // Each step restarted the curve, so only the sample of the last one is left.
  EXPECT_EQ(Scene.Trace.TraceCount, 1);
}

// Turns the wheel over widget by delta eighths of a degree (120 is one notch).
void Wheel(QWidget* widget, int delta)
{
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers the event before it returns, so the caller can check text and count at
  // once, wherever the real mouse pointer is.
  QApplication::sendEvent(widget, &event);
}

// The wheel steps like the arrows: a notch up +1, a notch down -1, only within range, and
// a step restarts the curve as typing does.
TEST_F(Form, WheelOverAFieldOrItsArrowsSteps)
{
  struct WheelCase {
    const char* what;
    const char* over;  // a field, or a spin control's arrow
    const char* field;
    const char* start;
    // One entry is one wheel event: {60, 60} reaches a full notch with its second event, while
    // {-240} makes two steps at once, 50 to 48.
    std::vector<int> deltas;
    const char* expected;
    bool restarts;
  };
  const WheelCase cases[] = {
      {"notch up over the field", "Edit1", "Edit1", "70", {120}, "71", true},
      {"notch down over the field", "Edit1", "Edit1", "70", {-120}, "69", true},
      {"three notches", "Edit3", "Edit3", "50", {120, 120, 120}, "53", true},
      {"half notches add up", "Edit2", "Edit2", "4", {60, 60}, "5", true},
      {"half a notch does nothing", "Edit2", "Edit2", "4", {60}, "4", false},
      {"one event of two notches", "Edit3", "Edit3", "50", {-240}, "48", true},
      {"over the up arrow", "UpDown1/up", "Edit1", "70", {120}, "71", true},
      {"over the down arrow", "UpDown2/down", "Edit2", "4", {-120}, "3", true},
      {"at the top of the range", "Edit2", "Edit2", "20", {120}, "20", false},
      {"at the bottom of the range", "Edit3", "Edit3", "0", {-120}, "0", false},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit* field = C<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.start));
    for (int i = 0; i < 3; ++i) form.PaintBox1Paint();
    const int before = Scene.Trace.TraceCount;
    // "UpDown1/up" names a spin control and the arrow inside it. The arrows have the same names in
    // each spin control, so the search for one must start at its own parent and not at the form.
    const QStringList path = QString::fromLatin1(c.over).split(QLatin1Char('/'));
    QWidget* over = C<QWidget>(path[0].toLatin1().constData());
    if (path.size() > 1) over = over->findChild<QWidget*>(path[1]);
    ASSERT_NE(over, nullptr);
    for (const int delta : c.deltas) Wheel(over, delta);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    // Half a notch and a step against a bound leave the text alone, so neither may restart the
    // curve.
    EXPECT_EQ(Scene.Trace.TraceCount, c.restarts ? 1 : before);
  }
}

TEST_F(Form, FirstPassLasts432Ticks)
{
  form.Button2Click();
  // Runs ticks 1 to 431, none of which may bring the angle to 0; the call after the loop is tick
  // 432, the one that restarts the scene. A change to the step or the starting pose changes this
  // number.
  for (int tick = 1; tick < 432; ++tick) {
    form.Timer1Timer();
    ASSERT_NE(Scene.Angle, 0.0) << tick;
  }
  form.Timer1Timer();
  EXPECT_EQ(Scene.Angle, 0.0);
}

TEST_F(Form, NothingIsDrawnAfterClose)
{
  // Starts the timer, so that the form is closed in the middle of an animation.
  form.Button1Click();
  form.close();
  EXPECT_TRUE(Scene.Trace.TraceReleased());
  // A deep copy, which shares no pixels with the picture it is compared with later.
  const QImage before = C<TPaintBox>("PaintBox1")->Picture().copy();
  // From here each way to a frame is tried in turn: tick, paint, reset and a changed field. None
  // may add a sample or touch the picture once the trace is released.
  form.Timer1Timer();
  form.PaintBox1Paint();
  form.Button2Click();
  C<QLineEdit>("Edit1")->setText(QStringLiteral("90"));
  EXPECT_EQ(Scene.Trace.TraceCount, 0);
  EXPECT_EQ(C<TPaintBox>("PaintBox1")->Picture(), before);
}

// A repaint asked for by the window system draws exactly one frame.
TEST_F(Form, SystemRepaintDrawsOneFrame)
{
  const int before = Scene.Trace.TraceCount;
  // repaint() paints before it returns; update() would only queue the paint, and the count would
  // be checked too early.
  C<TPaintBox>("PaintBox1")->repaint();
  EXPECT_EQ(Scene.Trace.TraceCount, before + 1);
  form.Timer1Timer();
  EXPECT_EQ(Scene.Trace.TraceCount, before + 2);
}

// Stands for a handler that fails: a User event throws, and other events are handled as usual.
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
  // The message box blocks in its own event loop until it is closed, so the code that reads and
  // accepts it must be queued before the error is raised. If no box appears, both strings stay
  // empty and the checks fail.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  Thrower thrower;
  QEvent event(QEvent::User);
  // The event passes through the application object's notify(), the place where an exception from
  // a handler can be caught and shown.
  QCoreApplication::sendEvent(&thrower, &event);
  EXPECT_EQ(title, QStringLiteral("Kantenroller"));
  EXPECT_EQ(text, QStringLiteral("Kein Speicher"));
}

}  // namespace

namespace {

TEST_F(Form, EnterAndSpacePressTheFocusedButtonOrBox)
{
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QPushButton* button = C<QPushButton>("Button1");
  button->setFocus();
  // Return starts the simulation and Space stops it, so each key is seen to press the button once.
  // The check box below is tried with Key_Enter, the key on the number pad.
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_TRUE(Timer()->isActive());
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_FALSE(Timer()->isActive());
  QCheckBox* box = C<QCheckBox>("CheckBox1");
  box->setFocus();
  const int before = Scene.Trace.TraceCount;
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_FALSE(box->isChecked());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->isChecked());
  // Each of the two toggles drew a frame, just as clicks do.
  EXPECT_EQ(Scene.Trace.TraceCount, before + 2);
}

TEST_F(Form, ScreenReadersHearTheFieldNames)
{
  // The names are the texts of the labels beside the fields, so a label and its field's accessible
  // name have to be changed together.
  const std::pair<const char*, const char*> fields[] = {
      {"Edit1", "Größe"}, {"Edit2", "Eckenzahl"}, {"Edit3", "Verschiebung"}};
  for (const auto& [field, name] : fields) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(C<QWidget>(field));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << field;
  }
  QAccessibleInterface* area = QAccessible::queryAccessibleInterface(C<QWidget>("PaintBox1"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("Zeichenfläche"));
  EXPECT_FALSE(area->text(QAccessible::Description).isEmpty());
}

TEST(Application, CarriesItsIcon)
{
  SetApplicationIdentity();
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes().size(), 8);
  // Wayland desktops find a window's icon through this name, which has to match the installed
  // desktop file.
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kantenroller.Kantenroller"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Kantenroller"));
}

}  // namespace

namespace {

// Without memory for its images the window shows white, keeps the animation going, and
// draws again as soon as memory is there.
TEST(FormWithoutMemory, KeepsRunningAndRecovers)
{
  // The limit must be in force before the form is created, so that its very first image already
  // fails. The fixture would create the form too early, hence a plain TEST.
  const ImageMemoryLimit noMemory(1024);
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Button1Click();
  // The growing count shows that ticks go on adding samples although there is no picture to draw
  // into.
  ASSERT_TRUE(QTest::qWaitFor([] { return Scene.Trace.TraceCount > 2; }));
  // The timer is stopped before the memory returns; a tick in between could draw a picture and
  // spoil the check that there was none.
  form.Button1Click();
  noMemory.Restore();
  const TPaintBox* paintBox = Control<TPaintBox>(form, "PaintBox1");
  EXPECT_TRUE(paintBox->Picture().isNull());
  EXPECT_GT(Scene.Trace.TraceCount, 2);
  // A single tick is enough to recover: the form needs no restart and no new window.
  form.Timer1Timer();
  ASSERT_FALSE(paintBox->Picture().isNull());
  // A blue pixel proves that the scene was drawn and that the new image is not merely blank.
  EXPECT_EQ(paintBox->Picture().pixel(500, 418), qRgb(0, 0, 255));
}

}  // namespace
