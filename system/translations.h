// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;
class QTranslator;

/// Loads Qt's own translation for the locale's languages (the texts of context menus,
/// message box buttons and dialogs) and installs it in the application, which owns it.
/// Returns it, or nullptr where no translation for those languages is installed.
QTranslator* InstallQtTranslations(const QLocale& locale);
