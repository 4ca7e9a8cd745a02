// The one window: three framed areas with the source, extracted and translation boxes and the
// six buttons that run the commands.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "text/text.h"

namespace zantrel {

// From desktop/desktop.h, which moc cannot read: its names are not ASCII.
class Desktop;
enum class Box;
enum class FileEncoding;

class QtEditBox;
class QtFileChooser;

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // Makes the services that the commands use. It runs once the controls exist, because the
  // services reach the boxes and the file dialog component through the window.
  using DesktopFactory = std::function<std::unique_ptr<Desktop>(MainWindow&)>;

  // The window deletes itself when it is closed.
  explicit MainWindow(const DesktopFactory& makeDesktop);
  ~MainWindow() override;

  [[nodiscard]] QtEditBox& box(Box box) const;
  [[nodiscard]] QtFileChooser& fileChooser() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  struct Controls;

  void fitToFrame();
  // The translation box's list is what was last imported into it or exported from it.
  void listSaved();

  std::unique_ptr<Controls> m_controls;
  std::unique_ptr<Desktop> m_desktop;
  // The encoding of the translation list imported last, which an export keeps.
  std::optional<FileEncoding> m_listEncoding;
  // What the translation box held when its list was last imported or exported, or at the start:
  // its ListMark (app/window_commands.h, which moc cannot read either).
  std::pair<std::size_t, std::size_t> m_savedList;
};

// The real services: Qt's dialogs, clipboard and opener, with the program's folder as given.
[[nodiscard]] MainWindow::DesktopFactory QtDesktopFactory(Text programDirectory);

}  // namespace zantrel
