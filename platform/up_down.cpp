#include "up_down.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt_text.h"
#include "text_to_int.h"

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

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow))
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::setAssociate(const QString& name)
{
  associateName_ = name;
  associate_ = nullptr;
  Bind();
}

QLineEdit* TUpDown::Associate() const
{
  if (associate_.isNull() && parentWidget() != nullptr && !associateName_.isEmpty())
    associate_ = parentWidget()->findChild<QLineEdit*>(associateName_, Qt::FindDirectChildrenOnly);
  return associate_;
}

void TUpDown::Bind()
{
  QLineEdit* field = Associate();
  if (field == nullptr) return;
  field->removeEventFilter(this);
  field->installEventFilter(this);
}

void TUpDown::showEvent(QShowEvent* event)
{
  // The field may have been created after this control when the layout was loaded.
  Bind();
  QWidget::showEvent(event);
}

void TUpDown::setPosition(int position)
{
  position_ = std::clamp(position, min_, max_);
}

void TUpDown::Step(int delta)
{
  QLineEdit* field = Associate();
  if (field == nullptr || !isEnabled()) return;
  // Whatever the field holds, the step starts from that number brought into range.
  const int current = std::clamp(TextToInt(TextView(field->text())), min_, max_);
  position_ = std::clamp(current + delta, min_, max_);
  const QString text = QString::number(position_);
  // At either end nothing changes: the field keeps its text and reports no change.
  if (text != field->text()) field->setText(text);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
  // The event type comes first: while the field is being destroyed it must not be touched.
  if (event->type() == QEvent::KeyPress && watched == Associate()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
