// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QRect>
#include <QSize>
#include <QWidget>

#include "system.h"
#include "frame.h"
#include "scene.h"
#include "sound.h"
#include "ui_main_window.h"
#include "window_layout.h"

class QTimer;
class TAnimationClock;
class TFramePainter;
struct TFrameControls;
class TVisibility;

/// The main window: the drawing area and the panel of controls. It owns the scene and
/// draws a frame of it whenever the user or the clock changes something.
class TMainWindow : public QWidget, private Ui::TMainWindow {
  Q_OBJECT

public:
  /// The window's one size, without any frame: the drawing area over the panel.
  static constexpr QSize ClientSize{OwnWindowSize.Width, OwnWindowSize.Height};

  explicit TMainWindow(QWidget* parent = nullptr);
  ~TMainWindow() override;

  /// The rotation and the traced points.
  [[nodiscard]] const TScene& Scene() const { return scene_; }
  /// How many ticks the animation has run since the window was created.
  [[nodiscard]] qint64 TickCount() const;

  // What happens, each bound to its events when the window is created.
  /// One step of the animation: the polygon turns on, and a frame shows it, or, where
  /// shown is false (a tick the clock ran to catch up), records it for the next frame.
  void Tick(bool shown = true);
  /// Draws a frame of the scene as the controls stand now.
  void ShowFrame();
  /// "Simulation" starts the animation, "Abbruch" stops it.
  void StartOrStop();
  /// "Zurücksetzen": the polygon back at its start, a new curve.
  void Reset();
  /// A parameter's text changed: a new curve from the polygon where it is.
  void ParameterChanged();

  /// How long after the user's last change to the picture a screen reader is told of it:
  /// long enough that a number typed digit by digit is told once, when it stands.
  static constexpr int NoticeDelay = 1500;

  /// Alt+T, wherever the focus is in the window: the curve's sound on or off, said to a
  /// screen reader ("Ton an", "Ton aus"). On, the tone follows F while the polygon rolls;
  /// while it stands still, one turn of the curve is played from left to right.
  void ToggleSound();
  [[nodiscard]] bool SoundOn() const { return soundOn_; }
  /// The output the sound goes to, in place of the system's (made at the first Alt+T).
  void UseSoundOutput(std::unique_ptr<TSoundOutput> output) { sound_ = std::move(output); }
  /// A turn played while the polygon stands still: about three seconds.
  static constexpr int TurnSteps = 120;
  static constexpr std::chrono::milliseconds TurnStepTime{25};

  /// Lays the window out as asked, at its present size: its own layout, or the panel
  /// below or beside the picture, which keeps its size and place. On a page the window
  /// asks the page on every resize (PageLayout); nothing else of the window changes.
  void LayOut(const TPageLayout& asked);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The next frame, recorded in the scene and shown, or only recorded while the clock
  // catches up: its change is then shown with the next frame shown.
  // Says where the frame has the polygon and F, none where the window is closing.
  std::optional<TFrame> NextFrame(bool shown);
  // The drawing area's description for screen readers, made anew from the controls and
  // the running state whenever one of them changes (never on a tick).
  void DescribePictureAgain();
  // The user changed the picture (a parameter, a check box, the reset): a screen reader is
  // told once the changes have stopped for NoticeDelay; TellPicture tells it.
  void PictureChangedByUser();
  void TellPicture();
  // With the sound on: one turn, played where the polygon stands.
  void PlayTurn();
  // The controls' present state: each field's text read and bounded, in order.
  [[nodiscard]] TFrameControls ReadControls() const;

  TScene scene_;
  // The part of the picture that frames recorded but not shown have changed; empty when
  // the last frame was shown.
  QRect unshown_;
  // Whether the drawing area can be seen: frames nobody sees are only recorded.
  TVisibility* visibility_ = nullptr;
  TAnimationClock* clock_;
  // The drawing area's frames keep their ground and image memory here, from the
  // window's creation to its closing.
  std::unique_ptr<TFramePainter> framePainter_;
  QTimer* notice_ = nullptr;
  // What the page asked last, and the layout the window has.
  TPageLayout asked_;
  std::unique_ptr<TWindowLayout> layout_;
  // Made at the first Alt+T: nothing of the sound exists or runs before.
  std::unique_ptr<TSoundOutput> sound_;
  bool soundOn_ = false;
  // How far the polygon had rolled at the last tick heard: a tick sounds at each corner.
  long double rolled_ = 0;
};
