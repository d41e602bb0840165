// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

/// Whether a widget can be seen, and word when it can be seen again: what an animation
/// asks before it draws frames nobody would see.
class TVisibility : public QObject {
  Q_OBJECT

public:
  /// Watches widget, which must outlive it.
  explicit TVisibility(QWidget* widget, QObject* parent = nullptr);

  /// False while the widget's window is hidden, minimised or on another virtual desktop,
  /// or its page is in a background tab.
  [[nodiscard]] bool CanBeSeen() const;

signals:
  /// Raised, through the event queue, when the widget can be seen again after it could
  /// not: its window shown, restored, or back on the current desktop, its tab in front.
  void SeenAgain();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // After a change that may have made the widget visible: raises SeenAgain if it did.
  void RaiseIfSeenAgain();

  QWidget* widget_;
  // The native window watched for exposure; a new one replaces it.
  QPointer<QWindow> window_;
  bool seen_ = false;
};
