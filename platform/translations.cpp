// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* InstallQtTranslations(const QLocale& locale)
{
  auto translator = std::make_unique<QTranslator>();
  // "qt" gathers the catalogues of every Qt module; load tries the locale's languages in
  // the user's order of preference.
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get()))
    return nullptr;
  translator->setParent(QCoreApplication::instance());
  return translator.release();
}
