// Starts Zantrel. With arguments it works from the terminal, with no window and no display;
// without, the program's folder becomes the current folder, then the window opens, and the process
// ends when the window is gone.
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/qt_translations.h"
#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
  if (argc > 1) {
    // The locale gives the system's encoding, in which files and messages are written.
    std::setlocale(LC_ALL, "");
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return zantrel::RunCommandLine(arguments, std::cout, std::cerr);
  }

  const zantrel::Text programDirectory = zantrel::ExecutableDirectory();
  // An empty program directory is the root (the directory never ends in a separator). A failed
  // change is not fatal: only the shell's opener would have used the current directory.
  const std::string directory =
      programDirectory.empty() ? std::string("/") : zantrel::FileSystemPath(programDirectory);
  [[maybe_unused]] const int changed = ::chdir(directory.c_str());

  QApplication app(argc, argv);
  const std::unique_ptr<QTranslator> qtTexts = zantrel::InstallQtTranslations(QLocale::system());
  QApplication::setWindowIcon(QIcon(u":/zantrel.ico"_s));
  // Without a font that covers Chinese every caption is a row of boxes, and nothing on the
  // screen says why.
  if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
    std::fputs(
        "zantrel: no installed font covers Chinese, so the window's texts show as boxes. Install "
        "one, for example the Debian package fonts-noto-cjk.\n",
        stderr);
  }
  // The window's destruction, not its closing, ends the process.
  QApplication::setQuitOnLastWindowClosed(false);

  auto* window = new zantrel::MainWindow(zantrel::QtDesktopFactory(programDirectory));
  QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
  window->show();
  return QApplication::exec();
}
