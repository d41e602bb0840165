// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QAccessibleWidget>

class QLineEdit;
class TSpinArrows;

/// A text field as assistive technology knows it: its label's name and its text to read
/// and edit. With spin arrows bound to it (TSpinArrows), it is a spin box: its number a value
/// between the arrows' bounds (step 1), its range said as a description ("25 bis 160"),
/// the arrows' steps its actions. Where the text is out of the range or no number, the
/// description says so and what is drawn instead ("500 liegt über 160; gezeichnet wird
/// 160"). Whatever is set through it is written into the field as typing would, so the
/// field reports a change. The arrows are looked for on each question: Qt makes a
/// widget's interface once, often before the arrows exist.
class TAccessibleField : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
  explicit TAccessibleField(QLineEdit* field);

  QAccessible::Role role() const override;

  /// The range the arrows step in ("25 bis 160"); empty without arrows.
  [[nodiscard]] QString Range() const;
  /// What the description says of a text out of the range or no number, in place of the
  /// range; none where the text is a number in range (or there are no arrows).
  [[nodiscard]] std::optional<QString> OutOfRange() const;

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // The arrows' steps, as actions of the field.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

  QVariant currentValue() const override;
  /// Brought into the bounds and written as the field's text.
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
  [[nodiscard]] QLineEdit* Field() const;
  [[nodiscard]] TSpinArrows* Arrows() const;
  // Replaces the characters from start to end as typing over a selection does, keeping
  // the field's undo history; nothing happens where the text would stay the same.
  void Type(int start, int end, const QString& text);
};
