// Qt's own texts (the file dialogs, the question before a file is replaced, message-box buttons)
// in the user's language, so that a Chinese desktop shows Chinese dialogs around the Chinese
// window.
#pragma once

#include <memory>

class QLocale;
class QTranslator;

namespace zantrel {

// Installs the system's translations of Qt for the locale and returns them, to be kept while the
// application runs; nothing when none are installed (English stays).
[[nodiscard]] std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);

}  // namespace zantrel
