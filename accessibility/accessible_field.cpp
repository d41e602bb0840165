// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_field.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "field_reading.h"
#include "text_view.h"
#include "spin_arrows.h"

// Answers assistive technology's questions about one QLineEdit and carries out the edits it asks
// for. No state is kept here: each answer is read from the field, and its number and bounds from
// the spin arrows beside it, when asked. Whether Arrows() finds any decides the role, the value
// interface and the step actions together. Edits to the text all end in Type(), while steps go to
// the arrows themselves.
TAccessibleField::TAccessibleField(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
  addControllingSignal(QStringLiteral("textChanged(QString)"));
}

QLineEdit* TAccessibleField::Field() const
{
  // The cast needs no check: the constructor takes nothing but a QLineEdit.
  return static_cast<QLineEdit*>(widget());
}

// Searches the field's siblings only, so arrows under another parent are not found. Null is an
// ordinary answer, a plain text field, and callers must allow for it.
TSpinArrows* TAccessibleField::Arrows() const
{
  QWidget* parent = Field()->parentWidget();
  if (parent == nullptr) return nullptr;
  for (TSpinArrows* arrows : parent->findChildren<TSpinArrows*>(Qt::FindDirectChildrenOnly))
    if (arrows->Associate() == Field()) return arrows;
  return nullptr;
}

QString TAccessibleField::Range() const
{
  const TSpinArrows* arrows = Arrows();
  return arrows == nullptr ? QString() : QStringLiteral("%1 bis %2").arg(arrows->Min()).arg(arrows->Max());
}

// An empty result has two meanings, a number in range or no arrows at all; text() rules out the
// second before it falls back on the range.
std::optional<QString> TAccessibleField::OutOfRange() const
{
  const TSpinArrows* arrows = Arrows();
  if (arrows == nullptr) return {};
  const QString text = Field()->text();
  const TFieldText read = ReadFieldText(TextView(text), arrows->Min(), arrows->Max());
  switch (read.Reading) {
    case TFieldReading::InRange:
      return {};
    case TFieldReading::Above:
      return QStringLiteral("%1 liegt über %2; gezeichnet wird %3").arg(text.trimmed()).arg(arrows->Max()).arg(read.Drawn);
    case TFieldReading::Below:
      return QStringLiteral("%1 liegt unter %2; gezeichnet wird %3").arg(text.trimmed()).arg(arrows->Min()).arg(read.Drawn);
    // Handled below the switch, where both wordings name both bounds: without a number there is no
    // single bound that was missed.
    case TFieldReading::NoNumber:
      break;
  }
  if (text.trimmed().isEmpty())
    return QStringLiteral("Das Feld ist leer; gezeichnet wird %1 (%2 bis %3)").arg(read.Drawn).arg(arrows->Min()).arg(arrows->Max());
  return QStringLiteral("„%1“ ist keine Zahl; gezeichnet wird %2 (%3 bis %4)")
      .arg(text)
      .arg(read.Drawn)
      .arg(arrows->Min())
      .arg(arrows->Max());
}

QAccessible::Role TAccessibleField::role() const
{
  return Arrows() != nullptr ? QAccessible::SpinBox : QAccessible::EditableText;
}

QAccessible::State TAccessibleField::state() const
{
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !Field()->isReadOnly();
  state.readOnly = Field()->isReadOnly();
  state.selectableText = true;
  return state;
}

QString TAccessibleField::text(QAccessible::Text t) const
{
  switch (t) {
    case QAccessible::Value:
      return Field()->text();
    case QAccessible::Description: {
      const TSpinArrows* arrows = Arrows();
      // A description set on the widget itself wins over the range and the out-of-range message.
      if (!Field()->accessibleDescription().isEmpty() || arrows == nullptr)
        return QAccessibleWidget::text(t);
      return OutOfRange().value_or(Range());
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

void TAccessibleField::setText(QAccessible::Text t, const QString& text)
{
  if (t == QAccessible::Value)
    Type(0, characterCount(), text);
  else
    QAccessibleWidget::setText(t, text);
}

void* TAccessibleField::interface_cast(QAccessible::InterfaceType t)
{
  switch (t) {
    case QAccessible::ValueInterface:
      // Withheld without arrows, in step with role(); ReportValueChanges then sends no value
      // event. The casts matter because the result is a void pointer: each interface is a separate
      // base with its own address within the object.
      return Arrows() != nullptr ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
      return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
      return QAccessibleWidget::interface_cast(t);
  }
}

QStringList TAccessibleField::actionNames() const
{
  if (Arrows() == nullptr) return QAccessibleWidget::actionNames();
  return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void TAccessibleField::doAction(const QString& actionName)
{
  // A step asked for when there are no arrows falls through to the base class, like an unknown
  // name.
  TSpinArrows* arrows = Arrows();
  if (arrows != nullptr && actionName == increaseAction())
    arrows->Step(+1);
  else if (arrows != nullptr && actionName == decreaseAction())
    arrows->Step(-1);
  else
    QAccessibleWidget::doAction(actionName);
}

QVariant TAccessibleField::currentValue() const
{
  const TSpinArrows* arrows = Arrows();
  return arrows == nullptr ? QVariant() : QVariant(arrows->Number());
}

void TAccessibleField::setCurrentValue(const QVariant& value)
{
  bool ok = false;
  const double wanted = value.toDouble(&ok);
  const TSpinArrows* arrows = Arrows();
  // NaN must stop here, since it would pass through the clamp and has no rounded value.
  if (!ok || !std::isfinite(wanted) || arrows == nullptr) return;
  // With bounds 25 and 160, 500 is written as "160", and 72.6 as "73".
  const double bounded = std::clamp(wanted, double(arrows->Min()), double(arrows->Max()));
  Type(0, characterCount(), QString::number(std::lround(bounded)));
}

QVariant TAccessibleField::maximumValue() const
{
  const TSpinArrows* arrows = Arrows();
  return arrows == nullptr ? QVariant() : QVariant(arrows->Max());
}

QVariant TAccessibleField::minimumValue() const
{
  const TSpinArrows* arrows = Arrows();
  return arrows == nullptr ? QVariant() : QVariant(arrows->Min());
}

QVariant TAccessibleField::minimumStepSize() const
{
  return 1;
}

void TAccessibleField::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
  *startOffset = *endOffset = 0;
  // The offsets are zeroed before this, so that a caller gets an empty range here, not unset
  // numbers.
  if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
  *startOffset = Field()->selectionStart();
  *endOffset = Field()->selectionEnd();
}

int TAccessibleField::selectionCount() const
{
  return Field()->hasSelectedText() ? 1 : 0;
}

// A QLineEdit has one selection at most, so adding one replaces it.
void TAccessibleField::addSelection(int startOffset, int endOffset)
{
  setSelection(0, startOffset, endOffset);
}

void TAccessibleField::removeSelection(int selectionIndex)
{
  if (selectionIndex == 0) Field()->deselect();
}

void TAccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
  // QLineEdit wants a length, not an end: offsets 1 to 3 become start 1, length 2.
  if (selectionIndex == 0) Field()->setSelection(startOffset, endOffset - startOffset);
}

int TAccessibleField::cursorPosition() const
{
  return Field()->cursorPosition();
}

void TAccessibleField::setCursorPosition(int position)
{
  Field()->setCursorPosition(position);
}

QString TAccessibleField::text(int startOffset, int endOffset) const
{
  // Without this, offsets 3 and 2 would give mid() a length of -1, which means everything up to
  // the end.
  if (startOffset > endOffset) return {};
  return Field()->text().mid(startOffset, endOffset - startOffset);
}

int TAccessibleField::characterCount() const
{
  return int(Field()->text().size());
}

QRect TAccessibleField::characterRect(int offset) const
{
  // The fields hold a few digits and never scroll: a character lies after the text
  // before it, from the left of the field's contents.
  const QString all = Field()->text();
  if (offset < 0 || offset >= all.size()) return {};
  QStyleOptionFrame option;
  option.initFrom(Field());
  const QRect contents =
      Field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Field());
  const QFontMetrics metrics(Field()->font());
  constexpr int textMargin = 2;  // QLineEdit's own margin inside its contents
  // For offset 2 in "160" this is the left edge, the margin and the width of "16".
  const int x = contents.left() + textMargin + metrics.horizontalAdvance(all.left(offset));
  const int y = contents.top() + (contents.height() - metrics.height()) / 2;
  const QRect local(x, y, metrics.horizontalAdvance(all.at(offset)), metrics.height());
  return {Field()->mapToGlobal(local.topLeft()), local.size()};
}

int TAccessibleField::offsetAtPoint(const QPoint& point) const
{
  // This is a cursor position, so a point right of the text gives the text's length, not the last
  // character's index.
  return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void TAccessibleField::scrollToSubstring(int startIndex, int endIndex)
{
  // The end is brought into view first and the start last, so the start wins if both do not fit.
  // The cursor stays at startIndex.
  Field()->setCursorPosition(endIndex);
  Field()->setCursorPosition(startIndex);
}

QString TAccessibleField::attributes(int offset, int* startOffset, int* endOffset) const
{
  *startOffset = *endOffset = offset;
  return {};
}

void TAccessibleField::deleteText(int startOffset, int endOffset)
{
  Type(startOffset, endOffset, {});
}

void TAccessibleField::insertText(int offset, const QString& text)
{
  Type(offset, offset, text);
}

void TAccessibleField::replaceText(int startOffset, int endOffset, const QString& text)
{
  Type(startOffset, endOffset, text);
}

void TAccessibleField::Type(int start, int end, const QString& text)
{
  QLineEdit* field = Field();
  // Read-only stops a user's typing but not insert() or del() called from code.
  if (field->isReadOnly()) return;
  const int length = int(field->text().size());
  start = std::clamp(start, 0, length);
  // Start is clamped first because it is the lower limit here. In "160", 2 to 9 becomes 2 to 3,
  // and 5 to 1 becomes 3 to 3, an insertion at the end.
  end = std::clamp(end, start, length);
  if (field->text().mid(start, end - start) == text) return;
  // Typed over a selection, as a user would: the field's limit and undo apply.
  if (end > start)
    field->setSelection(start, end - start);
  else
    field->setCursorPosition(start);
  // Empty text gets here only with a selection, as the comparison above returns for an empty
  // range; del() without one would remove the character after the cursor.
  if (text.isEmpty())
    field->del();
  else
    field->insert(text);
}
