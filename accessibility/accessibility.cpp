// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "accessible_field.h"

namespace {

void ReportValueChanges(QLineEdit* field)
{
  QObject::connect(field, &QLineEdit::textChanged, field, [field] {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    if (accessible == nullptr || accessible->valueInterface() == nullptr) return;
    QAccessibleValueChangeEvent event(field, accessible->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
  });
}

// Qt asks with each class name of the object's, the most derived first, and every
// factory in turn: the last installed (this one) before Qt's own.
QAccessibleInterface* Interface(const QString& className, QObject* object)
{
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("TPaintBox")) return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("QLineEdit")) {
    auto* field = static_cast<QLineEdit*>(widget);
    ReportValueChanges(field);
    return new TAccessibleField(field);
  }
  // Qt calls a plain frame a border; here it holds controls.
  if (className == QLatin1String("QFrame") && !widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Pane);
  if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window)
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
  QAccessible::installFactory(&Interface);
  MendAccessibilityBridge();
}
