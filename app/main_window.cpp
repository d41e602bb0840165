// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "accessibility.h"
#include "accessible_field.h"
#include "animation_clock.h"
#include "curve_sound.h"
#include "frame.h"
#include "keyboard.h"
#include "picture_description.h"
#include "text_view.h"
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
  layout_ = std::make_unique<TWindowLayout>(this, static_cast<Ui::TMainWindow&>(*this));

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
    connect(box, &QCheckBox::toggled, this, &TMainWindow::PictureChangedByUser);
  }
  connect(StartStopButton, &QPushButton::clicked, this, &TMainWindow::StartOrStop);
  connect(ResetButton, &QPushButton::clicked, this, &TMainWindow::Reset);
  for (const QLineEdit* field : {SizeField, CornersField, OffsetField})
    connect(field, &QLineEdit::textChanged, this, &TMainWindow::ParameterChanged);
  connect(clock_, &TAnimationClock::Tick, this, &TMainWindow::Tick);
  // The picture after the controls that change it: Tab reaches it last, and the controls
  // keep the layout file's order and the first of them the focus. Qt 6.4 leaves a widget
  // where it is when it already follows the last one round the window (as the picture,
  // made first, does), so it is moved past the first control, then to the end.
  setTabOrder(SizeField, DrawingArea);
  setTabOrder(ResetButton, DrawingArea);
  notice_ = new QTimer(this);
  notice_->setObjectName(QStringLiteral("PictureNotice"));
  notice_->setSingleShot(true);
  notice_->setInterval(NoticeDelay);
  connect(notice_, &QTimer::timeout, this, &TMainWindow::TellPicture);
  // Alt+T, as Desmos's graphs are heard: no screen reader, browser or control of ours
  // uses it. A page hears it itself, before its controls' elements take the keys.
  if (!WatchSoundKey(this, [this] { ToggleSound(); })) {
    auto* soundKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), this);
    soundKey->setObjectName(QStringLiteral("SoundKey"));
    soundKey->setContext(Qt::WindowShortcut);
    connect(soundKey, &QShortcut::activated, this, &TMainWindow::ToggleSound);
  }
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
  // The page changes what it asks before it resizes the window; asked nothing new, the
  // window keeps its layout at its new size.
  const TPageLayout asked = PageLayout();
  if (asked != asked_) {
    asked_ = asked;
    LayOut(asked);
  } else if (layout_->LaidOut().Panel != TPanelPlace::Own) {
    LayOut(layout_->LaidOut());
  }
}

void TMainWindow::LayOut(const TPageLayout& asked)
{
  layout_->LayOut(asked);
}

TFrameControls TMainWindow::ReadControls() const
{
  return {ReadParameters(TextView(SizeField->text()), TextView(CornersField->text()),
                         TextView(OffsetField->text())),
          ShowCurveBox->isChecked(), ShowPolygonBox->isChecked()};
}

void TMainWindow::ShowFrame()
{
  static_cast<void>(NextFrame(true));
}

void TMainWindow::Tick(bool shown)
{
  scene_.Angle = AdvanceAngle(scene_.Angle);
  const std::optional<TFrame> frame = NextFrame(shown);
  // The tone follows F where the frame has it.
  if (soundOn_ && frame)
    sound_->Follow(SoundOfPoint(frame->Pose, frame->Traced, rolled_, DrawingArea->width(),
                                GroundY(DrawingArea->height())));
}

void TMainWindow::ToggleSound()
{
  if (soundOn_) {
    sound_->Stop();
    soundOn_ = false;
    Announce(QStringLiteral("Ton aus"));
    return;
  }
  if (!sound_) sound_ = MakeSoundOutput();
  if (!sound_->Start()) {
    Announce(QStringLiteral("Kein Ton: das System gibt keine Tonausgabe."));
    return;
  }
  soundOn_ = true;
  Announce(QStringLiteral("Ton an"));
  const TFrameParameters parameters = ReadControls().Parameters;
  rolled_ = ComputePose(parameters.Apothem, parameters.Corners, scene_.Angle, GroundY(DrawingArea->height())).X0;
  if (!clock_->Running()) PlayTurn();
}

void TMainWindow::PlayTurn()
{
  sound_->Play(SoundOfTurn(ReadControls().Parameters, scene_.Angle, TurnSteps, DrawingArea->height()), TurnStepTime);
}

std::optional<TFrame> TMainWindow::NextFrame(bool shown)
{
  if (scene_.Trace.Released() || !framePainter_) return std::nullopt;  // the window is closing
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
  return frame;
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
  // Stopped, the curve that stands is heard once; running, the next tick is.
  if (soundOn_ && !clock_->Running()) PlayTurn();
}

void TMainWindow::Reset()
{
  scene_.Angle = StartAngle;
  scene_.Trace.Restart();
  ShowFrame();
  PictureChangedByUser();
  if (soundOn_ && !clock_->Running()) PlayTurn();
}

void TMainWindow::ParameterChanged()
{
  scene_.Trace.Restart();
  ShowFrame();
  DescribePictureAgain();
  PictureChangedByUser();
  if (soundOn_ && !clock_->Running()) PlayTurn();
}

void TMainWindow::PictureChangedByUser()
{
  notice_->start();
}

void TMainWindow::TellPicture()
{
  // A field the focus is on says first what it holds that is not drawn as written.
  QString said = DrawingArea->accessibleDescription();
  if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    if (auto* accessible = dynamic_cast<TAccessibleField*>(QAccessible::queryAccessibleInterface(field))) {
      if (const std::optional<QString> note = accessible->OutOfRange()) said = *note + QStringLiteral(". ") + said;
    }
  }
  Announce(said);
}

void TMainWindow::DescribePictureAgain()
{
  // Set only when it differs: each setting is an event a screen reader may speak.
  const QString description = DescribePicture(ReadControls(), clock_->Running());
  if (description != DrawingArea->accessibleDescription())
    DrawingArea->setAccessibleDescription(description);
}
