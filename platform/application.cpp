// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <exception>

#include <QMessageBox>

// Puts a catch around Qt's event delivery, so an exception from a handler ends in ShowError and
// the event loop carries on.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("Unbekannter Fehler"));
  }
  // Reached only after an error: the event counts as not handled.
  return false;
}

void TApplication::ShowError(const QString& message)
{
  QMessageBox::critical(nullptr, applicationDisplayName(), message);
}
