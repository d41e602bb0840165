// SPDX-License-Identifier: GPL-3.0-or-later
#include "title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "system.h"
#include "window_frame.h"

namespace {

// A close button's cross, drawn rather than taken from the style, whose title-bar icons
// are meant for Qt's own frames.
QIcon CloseIcon()
{
  const auto cross = [](const QColor& colour) {
    QPixmap pixmap(QSize(20, 20) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(QPointF(5, 5), QPointF(15, 15));
    painter.drawLine(QPointF(15, 5), QPointF(5, 15));
    return pixmap;
  };
  QIcon icon(cross(Qt::black));
  icon.addPixmap(cross(Qt::white), QIcon::Active);
  return icon;
}

// The strip along the top of a frameless window: icon, title and close button. It keeps
// fixed light colours like the window's panel, whatever the desktop's scheme.
class TTitleBar : public QWidget {
  Q_OBJECT

public:
  static constexpr int Height = 30;

  explicit TTitleBar(QWidget* window) : QWidget(window), window_(window)
  {
    setObjectName(QStringLiteral("TitleBar"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(225, 229, 235));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    auto* icon = new QLabel(this);
    icon->setPixmap(window->windowIcon().pixmap(QSize(16, 16), devicePixelRatioF()));
    auto* title = new QLabel(window->windowTitle(), this);
    title->setObjectName(QStringLiteral("TitleBarTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    connect(window, &QWidget::windowTitleChanged, title, &QLabel::setText);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("TitleBarClose"));
    close->setIcon(CloseIcon());
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(Height + 10, Height);
    close->setToolTip(QStringLiteral("Schließen"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    close->setStyleSheet(
        QStringLiteral("QToolButton { border: none; }"
                       "QToolButton:hover { background: #c42b1c; }"
                       "QToolButton:pressed { background: #94251b; }"));
    connect(close, &QToolButton::clicked, window, &QWidget::close);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    layout->addWidget(close);

    window->installEventFilter(this);
    Follow();
  }

protected:
  void mousePressEvent(QMouseEvent* event) override
  {
    // The compositor moves the window: a Wayland client cannot place itself.
    QWindow* handle = window_->windowHandle();
    if (event->button() == Qt::LeftButton && handle != nullptr && handle->startSystemMove()) {
      // The compositor keeps the button's release to itself; without one, Qt would hold
      // the pointer for the strip, and the next click anywhere would go to it.
      QCoreApplication::postEvent(
          handle, new QMouseEvent(QEvent::MouseButtonRelease, event->scenePosition(),
                                  event->scenePosition(), event->globalPosition(), Qt::LeftButton,
                                  Qt::NoButton, event->modifiers()));
    }
    event->accept();
  }
  // The window has one size: a double click on the strip maximises nothing.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Resize || type == QEvent::WindowStateChange))
      Follow();
    return QWidget::eventFilter(watched, event);
  }

private:
  // Along the window's top, which starts its contents below the strip; full-screen means
  // the whole screen, with no strip, as with the system's own title bars.
  void Follow()
  {
    const bool fullScreen = window_->windowState().testFlag(Qt::WindowFullScreen);
    setGeometry(0, 0, window_->width(), Height);
    setVisible(!fullScreen);
    window_->setContentsMargins(0, fullScreen ? 0 : Height, 0, 0);
  }

  QWidget* window_;
};

}  // namespace

bool NeedsOwnTitleBar()
{
  return QGuiApplication::platformName() == QStringLiteral("wayland") &&
         !CompositorDrawsTitleBars();
}

void UseOwnTitleBar(QWidget* window)
{
  // Frameless alone: with title or button hints beside it, Qt's Wayland plugin still
  // draws its own frame.
  window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  auto* bar = new TTitleBar(window);
  bar->raise();
  LiftWindowSizeLimits(window);
}

#include "title_bar.moc"
