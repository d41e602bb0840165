// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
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
  /// another virtual desktop.
  [[nodiscard]] bool CanBeSeen() const;

signals:
  void Paint();

protected:
  void paintEvent(QPaintEvent* event) override;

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

  QImage picture_;
  TShownCanvas canvas_{*this};
  bool inPaint_ = false;
  bool showing_ = false;
  // Changed by a frame drawn inside a paint event, outside the area that event paints.
  QRect unshown_;
};
