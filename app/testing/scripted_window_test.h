// What the tests of the whole window share: the real window and its real services in a program
// folder of the test's own, but the file dialog answers from a script, the shell's opener records,
// and message boxes are closed as they come up, their texts kept.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/main_window.h"
#include "desktop/testing/fake_desktop.h"
#include "text/code_page.h"

namespace zantrel::testing {

class ScriptedWindowTest : public QObject {
 protected:
  // For the test's init() and cleanup().
  void openInNewFolder() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_messages.clear();
    m_closer.disconnect();
    connect(&m_closer, &QTimer::timeout, this, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        m_messages << box->text();
        box->accept();
      }
    });
    m_closer.start(5);
    openWindow(Utf8ToAnsi(m_folder->path().toStdString()));
  }
  void close() {
    m_closer.stop();
    delete m_window;
    m_folder.reset();
  }

  // A new window whose program folder is `programDirectory`.
  void openWindow(const Text& programDirectory) {
    delete m_window;
    m_window = new MainWindow([this, programDirectory](MainWindow& window) {
      auto desktop = std::make_unique<FakeDesktop>(QtDesktopFactory(programDirectory)(window));
      m_desktop = desktop.get();
      return desktop;
    });
    m_window->show();
  }

  void click(const QString& name) {
    QTest::mouseClick(m_window->findChild<QWidget*>(name), Qt::LeftButton);
  }

  std::unique_ptr<QTemporaryDir> m_folder;  // the program's folder, new for every case
  QPointer<MainWindow> m_window;
  FakeDesktop* m_desktop = nullptr;
  QTimer m_closer;
  QStringList m_messages;  // the texts of the message boxes shown, closed as they came
};

}  // namespace zantrel::testing
