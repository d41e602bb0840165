// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QWidget>

#include "canvas.h"

/// The drawing area. Its drawer draws the picture: any part of it asked for, straight into
/// the window's own pixels, which keep it between repaints. The keyboard reaches it (Tab,
/// not a click), so that a screen reader can be on it; while it has the focus, a frame two
/// pixels wide lies over the picture's edges. A repaint the window system
/// asks for first raises Paint, whose handler may take a new frame and Redraw it:
///
///   state       a paint event                         Redraw(changed)
///   Idle        the system's: enters Painting, then   repaints changed at once
///               draws the area it asks for
///   Painting    (inside Paint's handlers)             the area under way is drawn by
///                                                     the event; the rest right after it
///   Redrawing   Redraw's own: draws, raises nothing   (not reached: drawing only draws)
class TPaintBox : public QWidget {
  Q_OBJECT

public:
  /// Draws the picture within area (in its pixels) on canvas, whose image is the whole
  /// picture; anything drawn past area must equal the picture there. Returns false where
  /// it has nothing to draw: the area then shows white.
  using TDrawer = std::function<bool(TCanvas& canvas, const QRect& area)>;

  explicit TPaintBox(QWidget* parent = nullptr);

  void SetDrawer(TDrawer drawer) { drawer_ = std::move(drawer); }
  /// Draws anew the part of the picture that changed, none for all of it: at once, or
  /// right after the paint event under way. Raises no Paint.
  void Redraw(const std::optional<QRect>& changed);
  /// Device pixels per pixel of the picture, as the window's pixels were last painted:
  /// the next paint's, unless the window moves to another ratio first (the drawer is
  /// then handed a canvas of the new one).
  [[nodiscard]] double PixelRatio() const;

signals:
  /// A repaint the window system asked for is under way: its handler may take a new
  /// frame and Redraw it.
  void Paint();

protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  enum class TState { Idle, Painting, Redrawing };

  [[nodiscard]] bool ShowsFocus() const;
  void RedrawNow(const QRect& rect);
  void DrawArea(const QRect& area);
  void DrawPicture(const QRect& area);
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
  // The image Qt keeps the window's pixels in, none where it keeps them otherwise.
  [[nodiscard]] const QImage* WindowImage() const;

  TDrawer drawer_;
  // The window's pixels under this widget while a paint event draws them, and the canvas
  // on them, kept for the letters it has laid out and the dots it has drawn.
  QImage view_;
  TCanvas canvas_{&view_};
  // Where the window's pixels cannot be drawn on: the area is drawn here and copied.
  QImage scratch_;
  TCanvas scratchCanvas_{&scratch_};
  TState state_ = TState::Idle;
  // Changed by a frame taken while Painting, outside the area that event paints.
  QRect unshown_;
};
