// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <array>
#include <cmath>
#include <utility>

#include <QAccessible>
#include <QBoxLayout>
#include <QCloseEvent>

#include "accessibility.h"
#include "animation_clock.h"
#include "finger_layout.h"
#include "frame.h"
#include "keyboard.h"
#include "picture_description.h"
#include "program_style.h"
#include "qt_text.h"
#include "visibility.h"
#include "window_frame.h"

namespace {

void SetPixelHeight(QWidget* widget, int pixels)
{
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

}  // namespace

TMainWindow::TMainWindow(QWidget* parent)
    : QWidget(parent),
      clock_(new TAnimationClock([this] { return visibility_->CanBeSeen(); }, this)),
      framePainter_(std::make_unique<TFramePainter>())
{
  // Before any widget is asked for its interface: Qt keeps the first one made.
  InstallAccessibleInterfaces();
  setupUi(this);
  // The layout file stores font families only; the heights are pixel heights.
  SetPixelHeight(this, 11);
  SetPixelHeight(ControlPanel, 13);
  PressButtonsWithEnter(this);

  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  FixWindowSize(this, ClientSize);
  // The drawing area takes its size now: the trace is sized from its width.
  layout()->activate();

  visibility_ = new TVisibility(DrawingArea, this);
  visibility_->setObjectName(QStringLiteral("DrawingAreaVisibility"));
  clock_->setObjectName(QStringLiteral("AnimationClock"));
  scene_.Angle = StartAngle;
  scene_.Trace.Allocate(DrawingArea->width());
  pictureSize_ = DrawingArea->size();
  for (QWidget* control : ControlPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    ownPlaces_.emplace_back(control, control->geometry());
  ownPanelFont_ = ControlPanel->font();

  // Bound once the stored values are in place, so that loading raises no event.
  DrawingArea->SetDrawer([this](TCanvas& canvas, const QRect& area) {
    return framePainter_ && framePainter_->Draw(canvas, area);
  });
  connect(DrawingArea, &TPaintBox::Paint, this, &TMainWindow::ShowFrame);
  connect(visibility_, &TVisibility::SeenAgain, clock_, &TAnimationClock::SeenAgain);
  // Toggled, not clicked: a screen reader's toggle changes the box without a click, and
  // a click toggles once before it reports the click.
  for (const QCheckBox* box : {ShowCurveBox, ShowPolygonBox}) {
    connect(box, &QCheckBox::toggled, this, &TMainWindow::ShowFrame);
    connect(box, &QCheckBox::toggled, this, &TMainWindow::DescribePictureAgain);
  }
  connect(StartStopButton, &QPushButton::clicked, this, &TMainWindow::StartOrStop);
  connect(ResetButton, &QPushButton::clicked, this, &TMainWindow::Reset);
  for (const QLineEdit* field : {SizeField, CornersField, OffsetField})
    connect(field, &QLineEdit::textChanged, this, &TMainWindow::ParameterChanged);
  connect(clock_, &TAnimationClock::Tick, this, &TMainWindow::Tick);
  DescribePictureAgain();
}

TMainWindow::~TMainWindow() = default;

qint64 TMainWindow::TickCount() const
{
  return clock_->TickCount();
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
  scene_.Trace.Release();
  framePainter_.reset();
  QWidget::closeEvent(event);
}

void TMainWindow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The page changes what it asks before it resizes the window (a device turned).
  const TPageLayout asked = PageLayout();
  if (asked.Panel != asked_.Panel || asked.CssPixel != asked_.CssPixel) {
    asked_ = asked;
    LayOut(asked);
  } else if (laidOut_.Panel != TPanelPlace::Own) {
    LayOut(laidOut_);
  }
}

void TMainWindow::LayOut(const TPageLayout& asked)
{
  if (asked.Panel == TPanelPlace::Own) {
    if (laidOut_.Panel != TPanelPlace::Own) LayOutOwn();
    laidOut_ = asked;
    return;
  }
  laidOut_ = asked;
  const double cssPixel = asked.CssPixel;
  const auto pixels = [cssPixel](double css) { return int(std::lround(css / cssPixel)); };
  // At least as large as asked: a text or box of 15.9 CSS pixels is under 16.
  const auto atLeast = [cssPixel](int css) { return int(std::ceil(css / cssPixel - 1e-9)); };
  const bool below = asked.Panel == TPanelPlace::Below;
  const QSize panel = below ? QSize(width(), std::max(0, height() - pictureSize_.height()))
                            : QSize(std::max(0, width() - pictureSize_.width()), height());
  const TFingerPanel laid = LayOutForFinger(
      asked.Panel, QSize(int(panel.width() * cssPixel), int(panel.height() * cssPixel)));

  auto* windowLayout = static_cast<QBoxLayout*>(layout());
  windowLayout->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  windowLayout->setAlignment(DrawingArea, below ? Qt::Alignment() : Qt::AlignTop);
  DrawingArea->setFixedSize(pictureSize_);
  ControlPanel->setFixedSize(panel);

  QFont font = ownPanelFont_;
  font.setPixelSize(atLeast(Finger::Text));
  ControlPanel->setFont(font);
  // Edges rounded to the window's pixels one by one, so that neighbours keep their gaps.
  const auto place = [&pixels](QWidget* control, const QRect& css) {
    const QPoint topLeft(pixels(css.left()), pixels(css.top()));
    const QPoint end(pixels(css.left() + css.width()), pixels(css.top() + css.height()));
    control->setGeometry(QRect(topLeft, end - QPoint(1, 1)));
  };
  const std::array<std::array<QWidget*, 3>, 3> parameters{{
      {SizeLabel, SizeField, SizeArrows},
      {CornersLabel, CornersField, CornersArrows},
      {OffsetLabel, OffsetField, OffsetArrows},
  }};
  QFont signs = font;
  signs.setPixelSize(atLeast(Finger::Text * 3 / 2));
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    place(parameters[i][0], laid.Parameters[i].Label);
    place(parameters[i][1], laid.Parameters[i].Field);
    place(parameters[i][2], laid.Parameters[i].Arrows);
    auto* arrows = static_cast<TUpDown*>(parameters[i][2]);
    arrows->SetSideBySide(true);
    arrows->setFont(signs);
  }
  place(ShowCurveBox, laid.ShowCurve);
  place(ShowPolygonBox, laid.ShowPolygon);
  place(StartStopButton, laid.StartStop);
  place(ResetButton, laid.Reset);
  for (QCheckBox* box : {ShowCurveBox, ShowPolygonBox}) SetFingerTarget(box, atLeast(Finger::Indicator));
  windowLayout->activate();
  ControlsMoved();
}

void TMainWindow::LayOutOwn()
{
  auto* windowLayout = static_cast<QBoxLayout*>(layout());
  windowLayout->setDirection(QBoxLayout::TopToBottom);
  windowLayout->setAlignment(DrawingArea, Qt::Alignment());
  DrawingArea->setMinimumSize(0, 0);
  DrawingArea->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  ControlPanel->setMinimumSize(0, ClientSize.height() - pictureSize_.height());
  ControlPanel->setMaximumSize(QWIDGETSIZE_MAX, ClientSize.height() - pictureSize_.height());
  ControlPanel->setFont(ownPanelFont_);
  for (const auto& [control, geometry] : ownPlaces_) control->setGeometry(geometry);
  for (TUpDown* arrows : {SizeArrows, CornersArrows, OffsetArrows}) {
    arrows->SetSideBySide(false);
    arrows->setFont(QFont());  // the panel's again
  }
  for (QCheckBox* box : {ShowCurveBox, ShowPolygonBox}) SetFingerTarget(box, 0);
  windowLayout->activate();
  ControlsMoved();
}

void TMainWindow::ControlsMoved()
{
  QAccessibleEvent moved(this, QAccessible::LocationChanged);
  QAccessible::updateAccessibility(&moved);
}

TFrameControls TMainWindow::ReadControls() const
{
  return {ReadParameters(TextView(SizeField->text()), TextView(CornersField->text()),
                         TextView(OffsetField->text())),
          ShowCurveBox->isChecked(), ShowPolygonBox->isChecked()};
}

void TMainWindow::ShowFrame()
{
  NextFrame(true);
}

void TMainWindow::Tick(bool shown)
{
  scene_.Angle = AdvanceAngle(scene_.Angle);
  NextFrame(shown);
}

void TMainWindow::NextFrame(bool shown)
{
  if (scene_.Trace.Released() || !framePainter_) return;  // the window is closing
  // The fields are read every frame, so that whatever was typed is drawn within range.
  const TFrameControls controls = ReadControls();
  const int width = DrawingArea->width();
  const int height = DrawingArea->height();
  const TFrame frame = ComputeFrame(scene_, controls.Parameters, height);
  const bool seen = visibility_->CanBeSeen();
  if (seen) {
    // Each frame's change is what differs from the frame before, so the changes of the
    // frames not shown and the shown one's cover all that differs from the frame shown last.
    unshown_ |= PrepareFrame(frame, controls, width, height, DrawingArea->PixelRatio(),
                             *framePainter_)
                    .value_or(QRect(0, 0, width, height));
  } else {
    // Nobody sees the picture: nothing is drawn, and the first frame seen again is whole.
    framePainter_->DrawWholeNext();
    unshown_ = QRect();
  }
  // The frame's one change to the scene, seen or not: its sample stored, and the curve
  // wrapped or restarted where the rules say so.
  RecordFrame(scene_, frame, width);
  if (seen && shown) DrawingArea->Redraw(std::exchange(unshown_, QRect()));
}

void TMainWindow::StartOrStop()
{
  if (clock_->Running())
    clock_->Stop();
  else
    clock_->Start();
  StartStopButton->setText(clock_->Running() ? QStringLiteral("Abbruch")
                                             : QStringLiteral("Simulation"));
  DescribePictureAgain();
}

void TMainWindow::Reset()
{
  scene_.Angle = StartAngle;
  scene_.Trace.Restart();
  ShowFrame();
}

void TMainWindow::ParameterChanged()
{
  scene_.Trace.Restart();
  ShowFrame();
  DescribePictureAgain();
}

void TMainWindow::DescribePictureAgain()
{
  // Set only when it differs: each setting is an event a screen reader may speak.
  const QString description = DescribePicture(ReadControls(), clock_->Running());
  if (description != DrawingArea->accessibleDescription())
    DrawingArea->setAccessibleDescription(description);
}
