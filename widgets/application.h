// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

/// The application object: an error raised inside a handler is shown in a message box
/// captioned with the application's title instead of ending the program.
class TApplication : public QApplication {
  Q_OBJECT

public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  /// Shows one error in a message box captioned with the application display name.
  static void ShowError(const QString& message);
};
