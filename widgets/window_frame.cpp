// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_frame.h"

#include <QEvent>
#include <QWidget>

namespace {

bool Enlarged(const QWidget* window)
{
  return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// Holds the window at its normal size, and lets go while the system shows it enlarged.
class TWindowSizer : public QObject {
  Q_OBJECT

public:
  TWindowSizer(QWidget* window, const QSize& clientSize)
      : QObject(window), window_(window), clientSize_(clientSize)
  {
    window->installEventFilter(this);
  }

  void SetClientSize(const QSize& clientSize)
  {
    clientSize_ = clientSize;
    Apply();
  }
  /// Without limits the window still starts at its normal size; the system may change it.
  void SetLimited(bool limited)
  {
    limited_ = limited;
    Apply();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == window_) {
      // The limits go as soon as the state changes, before the new size arrives: Qt
      // would hold a maximised window to them, which Wayland compositors refuse.
      if (event->type() == QEvent::WindowStateChange && Enlarged(window_)) Lift();
      // Back to normal: fixed again once the window has its normal size back.
      if (event->type() == QEvent::Resize && limited_ && !Enlarged(window_) &&
          window_->size() == NormalSize() && window_->maximumSize() != NormalSize())
        window_->setFixedSize(NormalSize());
    }
    return QObject::eventFilter(watched, event);
  }

private:
  [[nodiscard]] QSize NormalSize() const
  {
    const QMargins margins = window_->contentsMargins();
    return clientSize_ + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
  }
  void Lift()
  {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  void Apply()
  {
    if (Enlarged(window_)) return;
    if (limited_) {
      window_->setFixedSize(NormalSize());
    } else {
      Lift();
      window_->resize(NormalSize());
    }
  }

  QWidget* window_;
  QSize clientSize_;
  bool limited_ = true;
};

// The window's sizer, made for clientSize where it has none yet.
TWindowSizer* SizerOf(QWidget* window, const QSize& clientSize)
{
  auto* sizer = window->findChild<TWindowSizer*>(QString(), Qt::FindDirectChildrenOnly);
  return sizer != nullptr ? sizer : new TWindowSizer(window, clientSize);
}

}  // namespace

void FixWindowSize(QWidget* window, const QSize& clientSize)
{
  SizerOf(window, clientSize)->SetClientSize(clientSize);
}

void LiftWindowSizeLimits(QWidget* window)
{
  SizerOf(window, window->size())->SetLimited(false);
}

#include "window_frame.moc"
