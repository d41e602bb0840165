// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt 6.4's AT-SPI bridge tells screen readers, mended where it is wrong, and a notice
// where it has none. Everything the widgets report still goes to the bridge; beside it:
// - a changed name is sent again with the new name: the bridge sends the object's path in
//   its place, which Orca 43 cannot speak ("bad content sent to speak()"), so that a
//   button renamed from "Simulation" to "Abbruch" was never heard (its description
//   changes it sends right);
// - a field's selection changed as the focus moves in or out (Qt's field selects all its
//   text as Tab enters it, before the focus is reported, and unselects it as the focus
//   leaves) is not reported: Orca spoke "4", "selected" and "Text unselected" on every Tab;
// - a notice is sent as the focused object's new description, which Orca 43 speaks once,
//   politely, after what it is saying: it knows no announcements yet.
// The signals go out on the bridge's own connection to the accessibility bus, as if from
// the bridge, with its paths for the objects.
#include "accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QPointer>
#include <QWidget>

namespace {

// An AT-SPI object reference: the application's bus name and an object's path.
struct TSpiReference {
  QString Service;
  QDBusObjectPath Path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TSpiReference& reference)
{
  argument.beginStructure();
  argument << reference.Service << reference.Path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TSpiReference& reference)
{
  argument.beginStructure();
  argument >> reference.Service >> reference.Path;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(TSpiReference)

namespace {

// Qt's bridge names its connection so, and its objects' paths by their accessible ids.
constexpr char BridgeConnection[] = "a11y";
constexpr char ObjectPathPrefix[] = "/org/a11y/atspi/accessible/";
constexpr char RootPath[] = "/org/a11y/atspi/accessible/root";

// What the mending keeps between events: the object the bridge last reported focused. A
// selection reported before it (a field entered by Tab) or after another (one left)
// belongs to the focus moving. Qt's update handler is a plain function, so the
// application holds this, where the handler finds it.
class TBridgeMend : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  QPointer<QObject> LastFocused;
};

TBridgeMend* Mend()
{
  return qApp != nullptr ? qApp->findChild<TBridgeMend*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void SendPropertyChange(QAccessibleInterface* accessible, const char* property, const QString& value)
{
  if (accessible == nullptr || !accessible->isValid()) return;
  QDBusConnection bus(QString::fromLatin1(BridgeConnection));
  if (!bus.isConnected()) return;
  const QString path = QLatin1String(ObjectPathPrefix) + QString::number(QAccessible::uniqueId(accessible));
  QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                   QStringLiteral("PropertyChange"));
  signal << QString::fromLatin1(property) << 0 << 0 << QVariant::fromValue(QDBusVariant(value))
         << QVariant::fromValue(TSpiReference{bus.baseService(), QDBusObjectPath(QString::fromLatin1(RootPath))});
  bus.send(signal);
}

void Updated(QAccessibleEvent* event)
{
  TBridgeMend* mend = Mend();
  if (mend != nullptr && event->type() == QAccessible::TextSelectionChanged &&
      (event->object() != mend->LastFocused || event->object() != QApplication::focusWidget()))
    return;
  if (mend != nullptr && event->type() == QAccessible::Focus) mend->LastFocused = event->object();
  // Handed on to the bridge: Qt gives an event to the platform's accessibility only where
  // no handler is installed.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Updated);
  if (event->type() == QAccessible::NameChanged)
    SendPropertyChange(event->accessibleInterface(), "accessible-name",
                       event->accessibleInterface()->text(QAccessible::Name));
}

}  // namespace

void MendAccessibilityBridge()
{
  if (Mend() != nullptr) return;
  new TBridgeMend(qApp);
  qDBusRegisterMetaType<TSpiReference>();
  QAccessible::installUpdateHandler(&Updated);
}

void Announce(const QString& text)
{
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || text.isEmpty()) return;
  SendPropertyChange(QAccessible::queryAccessibleInterface(focused), "accessible-description", text);
}

// Qt brings AT-SPI's bridge itself.
void ExposeAccessibility(QWidget*) {}

#include "accessibility_unix.moc"
