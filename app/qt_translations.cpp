/*
 * Loads Qt's translations for the locale from Qt's translations folder and installs them,
 * returning the translator only when both steps succeed.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace zantrel {

std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  // On failure the translator is destroyed; a returned one must outlive its installation, since
  // the application keeps only its raw pointer.
  if (!translator->load(locale, u"qt"_s, u"_"_s,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get()))
    return nullptr;
  return translator;
}

}  // namespace zantrel
