// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QWindow>
#include <QWidget>

#include "canvas.h"

/// The drawing area. A repaint asked for by the window system raises Paint, whose handler
/// may change the picture and Show it. Its drawer draws the picture: any part of it asked
/// for, straight into the window's own pixels, which keep it between repaints.
class TPaintBox : public QWidget {
  Q_OBJECT

public:
  /// Draws the picture within area (in its pixels) on canvas, whose image is the whole
  /// picture; anything drawn past area must equal the picture there. Returns false where
  /// it has nothing to draw: the area then shows white.
  using TDrawer = std::function<bool(TCanvas& canvas, const QRect& area)>;

  explicit TPaintBox(QWidget* parent = nullptr);

  void SetDrawer(TDrawer drawer) { drawer_ = std::move(drawer); }
  /// Shows anew the part of the picture that changed, none for all of it: at once, or
  /// right after the paint event under way. Raises no Paint.
  void Show(const std::optional<QRect>& changed);
  /// The picture shown, as the window holds it; null while the window holds none.
  [[nodiscard]] QImage Picture() const;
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
  void ShowNow(const QRect& rect);
  void DrawArea(const QRect& area);
  // The window's own pixels under this widget, where Qt keeps them in memory that can be
  // drawn on directly; Bits null otherwise.
  struct TWindowPixels {
    uchar* Bits = nullptr;
    QSize Size;
    qsizetype BytesPerLine = 0;
    QImage::Format Format = QImage::Format_Invalid;
    double Ratio = 1.0;
    [[nodiscard]] QImage View() const;
    [[nodiscard]] bool Shows(const QImage& view) const;
  };
  [[nodiscard]] TWindowPixels WindowPixels() const;
  // After a change that may have made the window visible: raises SeenAgain if it did.
  void NoteSeen();

  TDrawer drawer_;
  // The window's pixels under this widget while a paint event draws them, and the canvas
  // on them, kept for the letters it has laid out and the dots it has drawn.
  QImage view_;
  TCanvas canvas_{&view_};
  // Where the window's pixels cannot be drawn on: the area is drawn here and copied.
  QImage scratch_;
  TCanvas scratchCanvas_{&scratch_};
  // The window watched for exposure; a new native window replaces it.
  QPointer<QWindow> watched_;
  bool seen_ = false;
  bool inPaint_ = false;
  bool showing_ = false;
  // Changed by a frame drawn inside a paint event, outside the area that event paints.
  QRect unshown_;
};
