// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <exception>

#include <QMessageBox>
#include <QStyleFactory>

#include "program_style.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  // The style Qt chose (the desktop's, or one asked for by -style), with a focus that
  // can be seen.
  setStyle(new TProgramStyle(QStyleFactory::create(style()->name())));
}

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
