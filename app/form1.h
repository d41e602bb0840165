// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "scene.h"
#include "ui_form1.h"

class TFrameCache;

/// The rotation and the traced points, shared by every handler of the window.
extern TScene Scene;

/// The main window: the drawing area over a strip of controls.
class TForm1 : public QWidget, private Ui::TForm1 {
  Q_OBJECT

public:
  /// The window's one size, without any frame: the drawing area over the panel.
  static constexpr QSize ClientSize{1006, 560};
  /// Milliseconds from one tick of the animation to the next.
  static constexpr int TickInterval = 10;
  /// While nobody can see the drawing area, the timer wakes this rarely (milliseconds)
  /// and runs the ticks due since.
  static constexpr int UnseenWakeupInterval = 100;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  /// How many ticks the animation has run since the window was created.
  [[nodiscard]] qint64 TickCount() const { return TickCounter; }

  // The handlers, each bound to its events when the window is created.
  void PaintBox1Paint();
  void Timer1Timer();
  void Button1Click();
  void Button2Click();
  void Edit3Change();

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FormCreate();
  void FormClose();
  void AlignControls();
  // Timer1's timeout: one tick, or while unseen all the ticks due.
  void Timer1Due();
  void RunDueTicks();

  QTimer* Timer1;
  // The drawing area's frames keep their ground and image memory here, from the
  // window's creation to its closing.
  std::unique_ptr<TFrameCache> FrameCache;
  // Started when the timer last slowed down for an unseen drawing area, invalid while
  // it ticks every TickInterval; the ticks fallen due since it started.
  QElapsedTimer UnseenClock;
  qint64 UnseenTicks = 0;
  qint64 TickCounter = 0;
};
