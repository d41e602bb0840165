// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <algorithm>
#include <memory>

#include <QCloseEvent>

#include "frame.h"
#include "keyboard.h"
#include "window_frame.h"
#include "qt_text.h"

TScene Scene;

namespace {

void SetPixelHeight(QWidget* widget, int pixels)
{
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), Timer1(new QTimer(this))
{
  setupUi(this);
  // The layout file stores font families only; the heights are pixel heights.
  SetPixelHeight(this, 11);
  SetPixelHeight(Panel1, 13);
  PressButtonsWithEnter(this);

  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  FixWindowSize(this, ClientSize);

  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(TickInterval);
  Timer1->setTimerType(Qt::PreciseTimer);

  // Bound once the stored values are in place, so that loading raises no event.
  connect(PaintBox1, &TPaintBox::Paint, this, &TForm1::PaintBox1Paint);
  connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::PaintBox1Paint);
  connect(CheckBox3, &QCheckBox::clicked, this, &TForm1::PaintBox1Paint);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  for (const QLineEdit* field : {Edit1, Edit2, Edit3})
    connect(field, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Due);
  connect(PaintBox1, &TPaintBox::SeenAgain, this, [this] {
    if (UnseenClock.isValid()) RunDueTicks();
  });

  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
  Scene.Angle = StartAngle;
  Scene.Trace.CreateTrace(PaintBox1->width());
  FrameCache = std::make_unique<TFrameCache>();
}

void TForm1::FormClose()
{
  Scene.Trace.ReleaseTrace();
  FrameCache.reset();
}

void TForm1::closeEvent(QCloseEvent* event)
{
  FormClose();
  QWidget::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
  AlignControls();
  QWidget::resizeEvent(event);
}

void TForm1::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::ContentsRectChange) AlignControls();
  QWidget::changeEvent(event);
}

void TForm1::AlignControls()
{
  // The panel keeps its height along the bottom, the drawing area takes the rest: the
  // layout's own rule for a window the system shows larger than designed.
  const QRect client = contentsRect();
  Panel1->setGeometry(client.left(), client.bottom() + 1 - Panel1->height(), client.width(),
                      Panel1->height());
  PaintBox1->setGeometry(client.left(), client.top(), client.width(),
                         client.height() - Panel1->height());
}

void TForm1::PaintBox1Paint()
{
  if (Scene.Trace.TraceReleased() || !FrameCache) return;  // the window is closing
  const QString size = Edit1->text();
  const QString corners = Edit2->text();
  const QString offset = Edit3->text();
  const TFrameControls controls{TextView(size), TextView(corners), TextView(offset),
                                CheckBox1->isChecked(), CheckBox3->isChecked()};
  // Nobody sees the picture: the scene goes on, nothing is drawn until it can be seen.
  if (!PaintBox1->CanBeSeen()) {
    SkipFrame(Scene, controls, PaintBox1->width(), PaintBox1->height(), FrameCache.get());
    return;
  }
  DrawFrame(Scene, controls, PaintBox1->Canvas(), PaintBox1->width(), PaintBox1->height(),
            FrameCache.get());
}

void TForm1::Timer1Timer()
{
  ++TickCounter;
  Scene.Angle = AdvanceAngle(Scene.Angle);
  PaintBox1Paint();
}

void TForm1::Timer1Due()
{
  if (UnseenClock.isValid()) {
    RunDueTicks();
    return;
  }
  Timer1Timer();
  // Nobody sees the frames: a hundred wakeups a second would be spent on nothing.
  if (!PaintBox1->CanBeSeen()) {
    UnseenClock.start();
    UnseenTicks = 0;
    // Changing the interval of a running timer restarts it from now.
    Timer1->setInterval(UnseenWakeupInterval);
  }
}

void TForm1::RunDueTicks()
{
  // The ticks keep their pace on average: as many as have fallen due since the timer
  // slowed down. Once the picture can be seen, the last of them draws all of it.
  const qint64 due = UnseenClock.elapsed() / TickInterval - UnseenTicks;
  // After a stall of over a second (a suspended machine) the rest are dropped, as a
  // timer drops the timeouts it missed.
  const qint64 run = std::min<qint64>(due, 1000 / TickInterval);
  for (qint64 tick = 0; tick < run; ++tick) Timer1Timer();
  UnseenTicks += due;
  if (PaintBox1->CanBeSeen()) {
    UnseenClock.invalidate();
    Timer1->setInterval(TickInterval);
  }
}

void TForm1::Button1Click()
{
  if (Timer1->isActive()) {
    Timer1->stop();
    UnseenClock.invalidate();
    Timer1->setInterval(TickInterval);
  } else {
    Timer1->start();
  }
  Button1->setText(Timer1->isActive() ? QStringLiteral("Abbruch") : QStringLiteral("Simulation"));
}

void TForm1::Button2Click()
{
  Scene.Angle = StartAngle;
  Scene.Trace.RestartTrace();
  PaintBox1Paint();
}

void TForm1::Edit3Change()
{
  Scene.Trace.RestartTrace();
  PaintBox1Paint();
}
