// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <memory>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "system.h"

QTranslator* InstallQtTranslations(const QLocale& locale)
{
  auto translator = std::make_unique<QTranslator>();
  // load tries the locale's languages in the user's order of preference.
  const TQtCatalogues catalogues = QtCatalogues();
  if (!translator->load(locale, catalogues.Name, QStringLiteral("_"), catalogues.Folder) ||
      !QCoreApplication::installTranslator(translator.get()))
    return nullptr;
  translator->setParent(QCoreApplication::instance());
  return translator.release();
}
