// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointer>
#include <QWindow>
#include <QWidget>

#include "canvas.h"

/// The drawing area. A repaint asked for by the window system raises Paint, whose handler
/// draws on Canvas(); what is drawn there shows at once and raises no Paint of its own.
class TPaintBox : public QWidget {
  Q_OBJECT

public:
  explicit TPaintBox(QWidget* parent = nullptr);

  TCanvas& Canvas() { return canvas_; }
  /// The picture shown, as last drawn.
  [[nodiscard]] const QImage& Picture() const { return picture_; }
  /// Whether any of it can be seen: false while its window is hidden, minimised or on
  /// another virtual desktop, or its page is in a background tab.
  [[nodiscard]] bool CanBeSeen() const;

signals:
  void Paint();
  /// Raised, through the event queue, when its window can be seen again after it could
  /// not: shown, restored, or back on the current desktop.
  void SeenAgain();

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class TShownCanvas : public TCanvas {
  public:
    explicit TShownCanvas(TPaintBox& owner) : TCanvas(&owner.picture_), owner_(owner) {}
    void Draw(int x, int y, const TBitmap& bitmap, const std::optional<QRect>& changed) override;
    [[nodiscard]] double PixelRatio() const override { return owner_.devicePixelRatioF(); }

  private:
    TPaintBox& owner_;
  };

  void Show(const QRect& rect);
  void ShowNow(const QRect& rect);
  // After a change that may have made the window visible: raises SeenAgain if it did.
  void NoteSeen();

  QImage picture_;
  TShownCanvas canvas_{*this};
  // The window watched for exposure; a new native window replaces it.
  QPointer<QWindow> watched_;
  bool seen_ = false;
  bool inPaint_ = false;
  bool showing_ = false;
  // Changed by a frame drawn inside a paint event, outside the area that event paints.
  QRect unshown_;
};
