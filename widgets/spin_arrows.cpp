// SPDX-License-Identifier: GPL-3.0-or-later
#include "spin_arrows.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "kinematics.h"
#include "text_view.h"

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return button;
}

}  // namespace

TSpinArrows::TSpinArrows(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow))
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  // The wheel turned over an arrow steps as over the field.
  up_->installEventFilter(this);
  down_->installEventFilter(this);
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TSpinArrows::SetSideBySide(bool sideBySide)
{
  auto* arrows = static_cast<QBoxLayout*>(layout());
  arrows->setDirection(sideBySide ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
  up_->setArrowType(sideBySide ? Qt::NoArrow : Qt::UpArrow);
  down_->setArrowType(sideBySide ? Qt::NoArrow : Qt::DownArrow);
  up_->setText(sideBySide ? QStringLiteral("+") : QString());
  down_->setText(sideBySide ? QStringLiteral("\u2212") : QString());
  arrows->activate();
}

void TSpinArrows::setAssociate(const QString& name)
{
  associateName_ = name;
  associate_ = nullptr;
  Bind();
}

QLineEdit* TSpinArrows::Associate() const
{
  if (associate_.isNull() && parentWidget() != nullptr && !associateName_.isEmpty())
    associate_ = parentWidget()->findChild<QLineEdit*>(associateName_, Qt::FindDirectChildrenOnly);
  return associate_;
}

void TSpinArrows::Bind()
{
  QLineEdit* field = Associate();
  if (field == nullptr) return;
  field->removeEventFilter(this);
  field->installEventFilter(this);
  // The arrows are named after the field's label, for screen readers.
  for (const QLabel* label : parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() != field) continue;
    const QString name = label->text().remove(u'&');
    up_->setAccessibleName(QStringLiteral("%1 erhöhen").arg(name));
    down_->setAccessibleName(QStringLiteral("%1 verringern").arg(name));
  }
}

void TSpinArrows::showEvent(QShowEvent* event)
{
  // The field may have been created after this control when the layout was loaded.
  Bind();
  QWidget::showEvent(event);
}

int TSpinArrows::Number() const
{
  const QLineEdit* field = Associate();
  return field == nullptr ? min_ : ReadParameter(TextView(field->text()), min_, max_);
}

void TSpinArrows::Step(int delta)
{
  QLineEdit* field = Associate();
  if (field == nullptr || !isEnabled()) return;
  const QString text = QString::number(std::clamp(Number() + delta, min_, max_));
  // At either end nothing changes: the field keeps its text and reports no change.
  if (text != field->text()) field->setText(text);
}

void TSpinArrows::Turn(QWheelEvent* event)
{
  // One notch is 15 degrees, reported as 120; a notch up steps +1, as the up arrow does.
  constexpr int notch = 120;
  const int delta = event->angleDelta().y();
  event->accept();
  if (delta == 0) return;
  if ((wheelRest_ < 0) != (delta < 0)) wheelRest_ = 0;
  wheelRest_ += delta;
  while (wheelRest_ >= notch) {
    wheelRest_ -= notch;
    Step(+1);
  }
  while (wheelRest_ <= -notch) {
    wheelRest_ += notch;
    Step(-1);
  }
}

bool TSpinArrows::eventFilter(QObject* watched, QEvent* event)
{
  // The event type comes first: while the field is being destroyed it must not be touched.
  const QEvent::Type type = event->type();
  if (type == QEvent::Wheel && (watched == up_ || watched == down_ || watched == Associate())) {
    Turn(static_cast<QWheelEvent*>(event));
    return true;
  }
  if (type == QEvent::KeyPress && watched == Associate()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
