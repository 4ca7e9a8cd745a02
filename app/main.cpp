// Starts Zantrel. With arguments it works from the terminal, with no window and no display;
// without, the program's folder becomes the current folder, then the window opens, and the process
// ends when the window is gone.
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/qt_translations.h"
#include "cli/command_line_main.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "text/code_page.h"
#include "text/file_encoding.h"

using namespace Qt::StringLiterals;

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's messages while it starts, held back: without a display they are its attempts at the
// platform plugins, in words that suggest a broken installation rather than a missing display.
struct HeldMessage {
  QtMsgType type;
  QString category;
  QString message;
  QString formatted;  // as Qt would have said it
};
std::vector<HeldMessage> heldMessages;

// In the terminal's encoding, as the command line speaks.
void SayOnStandardError(std::string_view utf8) {
  std::setlocale(LC_ALL, "");
  const std::string said =
      zantrel::EncodeTextFile(zantrel::Utf8ToAnsi(utf8), zantrel::SystemFileEncoding());
  std::fwrite(said.data(), 1, said.size(), stderr);
}

// No display was named, or the one named did not answer (X's and Wayland's words for it).
bool NoDisplayReached() {
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
  };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
    return true;
  return std::any_of(heldMessages.begin(), heldMessages.end(), [](const HeldMessage& held) {
    return held.message.contains(u"could not connect to display"_s) ||
           held.message.contains(u"Failed to create wl_display"_s);
  });
}

// Qt's fatal message while it starts: no platform it could start on. Where that is for want of a
// display, the user is told so and pointed at the command line; where a display answered, Qt's
// own words say what else is wrong (a missing library of the platform plugin, say).
void PlatformFailureIsAnError(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (type != QtFatalMsg) {
    heldMessages.push_back({type, QString::fromUtf8(context.category), message,
                            qFormatLogMessage(type, context, message)});
    return;
  }
  if (NoDisplayReached()) {
    SayOnStandardError(
        "zantrel：找不到图形显示（没有 DISPLAY 或 WAYLAND_DISPLAY，或者它不应答），无法打开窗口。"
        "子命令不需要显示，见 zantrel --help。\n");
  } else {
    for (const HeldMessage& held : heldMessages)
      std::fprintf(stderr, "%s\n", held.formatted.toLocal8Bit().constData());
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    SayOnStandardError("zantrel：无法打开窗口，原因见上。子命令不需要窗口，见 zantrel --help。\n");
  }
  std::_Exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Past a file-size limit a write fails, and the write's failure is reported with its cause like
  // any other; by default the signal would end the process with the user's work in it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc > 1)
    return zantrel::CommandLineMain(argc, argv);

  const zantrel::Text programDirectory = zantrel::ExecutableDirectory();
  // An empty program directory is the root (the directory never ends in a separator). A failed
  // change is not fatal: only the shell's opener would have used the current directory.
  const std::string directory =
      programDirectory.empty() ? std::string("/") : zantrel::FileSystemPath(programDirectory);
  [[maybe_unused]] const int changed = ::chdir(directory.c_str());

  // Without a display, Qt ends the process with an abort and a core dump, and the user would not
  // know that the command line works without one. A platform chosen on purpose is Qt's to load.
  previousHandler = qInstallMessageHandler(PlatformFailureIsAnError);
  QApplication app(argc, argv);
  qInstallMessageHandler(previousHandler);
  // The platform started, so what Qt said on the way is worth saying after all.
  for (const HeldMessage& held : heldMessages) {
    const QByteArray category = held.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    qt_message_output(held.type, context, held.message);
  }
  heldMessages.clear();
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
