// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <exception>

#include <QImageReader>
#include <QMessageBox>
#include <QStyleFactory>

#include "program_style.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  // The style Qt chose (the desktop's, or one asked for by -style), with a focus that
  // can be seen.
  setStyle(new TProgramStyle(QStyleFactory::create(style()->name())));
  // The most memory one of the picture's images may take (TBitmap), half a gigabyte: a
  // window over the largest screens at any ratio, where Qt's default stops at one 8K screen.
  QImageReader::setAllocationLimit(512);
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
  return false;
}

void TApplication::ShowError(const QString& message)
{
  QMessageBox::critical(nullptr, applicationDisplayName(), message);
}
