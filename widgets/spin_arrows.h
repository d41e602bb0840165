// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

/// Spin arrows bound to a text field: a click on an arrow, the Up or Down key in the
/// field, or a notch of the mouse wheel over either, steps the number in the field by 1
/// within Min..Max, without wrapping, and
/// writes it back, so the field reports a change as if it had been typed. The field
/// itself takes any text.
class TSpinArrows : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString associate READ AssociateName WRITE setAssociate)
  Q_PROPERTY(int min READ Min WRITE setMin)
  Q_PROPERTY(int max READ Max WRITE setMax)

public:
  explicit TSpinArrows(QWidget* parent = nullptr);

  /// The field is named rather than pointed to, so the stored layout can bind it.
  [[nodiscard]] QString AssociateName() const { return associateName_; }
  void setAssociate(const QString& name);
  [[nodiscard]] QLineEdit* Associate() const;

  [[nodiscard]] int Min() const { return min_; }
  [[nodiscard]] int Max() const { return max_; }
  void setMin(int min) { min_ = min; }
  void setMax(int max) { max_ = max; }

  /// The number in the field brought into Min..Max: what the picture is drawn with and
  /// a step starts from, whatever the field holds.
  [[nodiscard]] int Number() const;
  /// Steps by delta (+1 up, -1 down) from the number in the field.
  void Step(int delta);
  /// The arrows one above the other (the window's own layout), or, for a finger, side
  /// by side as "−" and "+" in the control's font: a style's arrow heads stay a few
  /// pixels small however large the button.
  void SetSideBySide(bool sideBySide);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Bind();
  void Turn(QWheelEvent* event);

  QString associateName_;
  mutable QPointer<QLineEdit> associate_;
  QToolButton* up_;
  QToolButton* down_;
  int min_ = 0;
  int max_ = 100;
  // Eighths of a degree turned and not yet stepped: fine-grained wheels and touchpads
  // send parts of a notch.
  int wheelRest_ = 0;
};
