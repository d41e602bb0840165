// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

// The items' names, or where asked the shortcuts beside them.
QStringList ContextMenuTexts(bool shortcuts = false)
{
  // The menu is built anew on each call, so its texts come from the translators installed at that
  // moment. The caller owns it, hence the unique_ptr.
  QLineEdit field(QStringLiteral("70"));
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  // An action's text may read "&Undo\tCtrl+Z": without the mnemonic's ampersand, section 0 is
  // "Undo" and section 1 "Ctrl+Z". An item with no tab gives an empty string as its shortcut.
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      texts << action->text()
                   .remove(QLatin1Char('&'))
                   .section(QLatin1Char('\t'), shortcuts ? 1 : 0, shortcuts ? 1 : 0);
  return texts;
}

QString CancelButtonText()
{
  QMessageBox box;
  return box.addButton(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
}

// Qt's own texts, the fields' context menu and the message box buttons, speak the
// user's language once its translation is installed.
TEST(QtTranslations, GermanUserGetsGermanMenusAndButtons)
{
  // English before the installation shows that the German found below comes from the translator.
  ASSERT_TRUE(ContextMenuTexts().contains(QStringLiteral("Undo")));
  // Destroying a QTranslator takes it out of the application, so this pointer must outlive the
  // checks below, and its end keeps German out of later tests.
  const std::unique_ptr<QTranslator> german(
      InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany)));
  ASSERT_NE(german, nullptr) << "Qt's German translation is not installed";
  const QStringList menu = ContextMenuTexts();
  for (const char* text : {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen",
                           "Löschen", "Alles auswählen"})
    EXPECT_TRUE(menu.contains(QString::fromUtf8(text)))
        << text << " in " << menu.join(u',').toStdString();
  // The key names beside the items are translated too: Ctrl becomes Strg.
  const QStringList shortcuts = ContextMenuTexts(true);
  EXPECT_TRUE(shortcuts.contains(QStringLiteral("Strg+Z"))) << shortcuts.join(u',').toStdString();
  EXPECT_EQ(CancelButtonText(), QStringLiteral("Abbrechen"));
}

TEST(QtTranslations, FrenchUserGetsFrenchMenus)
{
  const std::unique_ptr<QTranslator> french(
      InstallQtTranslations(QLocale(QLocale::French, QLocale::France)));
  ASSERT_NE(french, nullptr) << "Qt's French translation is not installed";
  EXPECT_TRUE(ContextMenuTexts().contains(QStringLiteral("Annuler")));
  EXPECT_FALSE(ContextMenuTexts().contains(QStringLiteral("Rückgängig")));
}

}  // namespace
