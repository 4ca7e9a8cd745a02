/*
 * Implements the desktop interface on Qt widgets. Box calls are passed to the edit box at the
 * Box's index in m_boxes. ShowMessage turns a numeric style into a QMessageBox's buttons, icon and
 * default button, then maps the clicked button back to an Answer. Dialogs run under a
 * NormalCursor. Shell operations become an xdg-open child process whose watches are owned by
 * m_openers.
 */
#include "desktop/qt_desktop.h"

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include <array>
#include <climits>
#include <utility>

#include "desktop/busy_cursor.h"
#include "desktop/opener.h"
#include "desktop/qt_edit_box.h"
#include "desktop/qt_file_chooser.h"
#include "desktop/qt_text.h"
#include "files/path_bytes.h"
#include "files/system.h"

namespace zantrel {
namespace {

// Operation codes with no counterpart on this desktop; OpenWithShell reports them as failed.
constexpr int kShellFind = 3;
constexpr int kShellPrint = 5;

// The low four bits choose the buttons; for example 0x23 & 0x0F = 3 gives Yes, No, Cancel. Values
// 0 and 6 to 15 give OK alone.
QMessageBox::StandardButtons ButtonsFor(int style) {
  switch (style & 0x0F) {
    case 1:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case 2:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
      return QMessageBox::Yes | QMessageBox::No;
    case 5:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// The second of the buttons that ButtonsFor gives, in the order the style names them.
std::optional<QMessageBox::StandardButton> SecondButtonFor(int style) {
  // Must match ButtonsFor case by case. Styles with a single button have no second one, so the
  // default-button flag does nothing for them.
  switch (style & 0x0F) {
    case 1:
    case 5:
      return QMessageBox::Cancel;
    case 2:
      return QMessageBox::Retry;
    case 3:
    case 4:
      return QMessageBox::No;
    default:
      return std::nullopt;
  }
}

QMessageBox::Icon IconFor(int style) {
  // Bits four to seven choose the icon; for example 0x23 & 0xF0 = 0x20 gives Question. Any other
  // value shows no icon.
  switch (style & 0xF0) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// exec returns the clicked standard button. OK, and anything not listed, such as Esc on a box with
// only OK, becomes Answer::Ok.
Answer AnswerFor(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Abort:
      return Answer::Abort;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Ignore:
      return Answer::Ignore;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Ok;
  }
}

std::string CurrentDirectory() {
  // If getcwd fails, the root folder stands in as the base.
  std::array<char, PATH_MAX> buffer{};
  return ::getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string("/");
}

}  // namespace

// m_openers is a plain parent for the opener watches. Destroying it with this object stops them,
// so no failed callback runs after this object is gone.
QtDesktop::QtDesktop(std::array<QtEditBox*, 3> boxes, QtFileChooser& fileChooser,
                     Text programDirectory)
    : m_boxes(boxes),
      m_fileChooser(fileChooser),
      m_programDirectory(std::move(programDirectory)),
      m_openers(std::make_unique<QObject>()) {}

QtDesktop::~QtDesktop() = default;

const Text& QtDesktop::GetBoxText(Box box) {
  return m_boxes[static_cast<std::size_t>(box)]->boxText();
}

void QtDesktop::SetBoxText(Box box, std::string_view text) {
  m_boxes[static_cast<std::size_t>(box)]->setBoxText(text);
}

void QtDesktop::ReplaceBoxTextUndoably(Box box, std::string_view text) {
  m_boxes[static_cast<std::size_t>(box)]->replaceBoxTextUndoably(text);
}

Answer QtDesktop::ShowMessage(std::string_view text, int style,
                              std::optional<std::string_view> caption) {
  QMessageBox box;
  // Application-modal with no parent widget, so it blocks every window of the program.
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowTitle(ToQString(caption.value_or(kDefaultCaption)));
  box.setIcon(IconFor(style));
  // Plain text, so markup in a message such as "<b>x</b>" shows literally.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setStandardButtons(ButtonsFor(style));
  if ((style & kStyleSecondButtonDefault) != 0) {
    if (const std::optional<QMessageBox::StandardButton> second = SecondButtonFor(style))
      box.setDefaultButton(*second);
  }
  // Held for the whole exec, so the normal cursor shows even while a command has set the busy one.
  const NormalCursor asking;
  return AnswerFor(box.exec());
}

bool QtDesktop::ChooseFile(DialogKind kind) {
  const NormalCursor asking;
  return m_fileChooser.chooseFile(kind);
}

Text QtDesktop::DialogFileName() {
  return m_fileChooser.fileName();
}

Text QtDesktop::ProgramDirectory() {
  return m_programDirectory;
}

FileEncoding QtDesktop::SystemEncoding() {
  return SystemFileEncoding();
}

void QtDesktop::OpenWithShell(int operation, std::string_view file,
                              std::optional<std::string_view> /*parameters*/,
                              std::optional<std::string_view> directory,
                              std::optional<int> /*windowMode*/, std::function<void()> failed) {
  // Reported at once and synchronously, before any process is started.
  if (file.empty() || operation == kShellFind || operation == kShellPrint)
    return failed();
  std::string path = FileSystemPath(file);
  // A relative name is joined to the given directory, or else to the current one. For example,
  // "a.txt" in "/srv/目录" gives "/srv/目录/a.txt", and a slash is added only when the base does not
  // already end in one.
  if (path.front() != '/') {
    const std::string base =
        directory && !directory->empty() ? FileSystemPath(*directory) : CurrentDirectory();
    path = base + (base.ends_with('/') ? "" : "/") + path;
  }
  // The path's own bytes, which may spell no characters (a folder named in GBK bytes).
  StartOpener(*m_openers, "xdg-open", path, std::move(failed));
}

void QtDesktop::CopyToClipboard(std::string_view text) {
  // The box bytes are converted to text, and setText leaves the clipboard with plain text only.
  QGuiApplication::clipboard()->setText(ToQString(BytesToText(text)));
}

}  // namespace zantrel
