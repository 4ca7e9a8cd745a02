// What the Qt tests share: texts as byte arrays and back, and answering a modal dialog from inside
// its own event loop.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

namespace zantrel::testing {

inline QByteArray ToBytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Calls `act` with the first modal widget of type Widget that opens, from inside its own event
// loop. A widget that `act` leaves open is closed, and one that never opens is given up on after
// ten seconds, so that a test fails instead of hanging.
template <typename Widget>
void WhenModal(std::function<void(Widget*)> act) {
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
    if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget())) {
      timer->deleteLater();
      timer->stop();
      const QPointer<Widget> alive(widget);
      act(widget);
      if (alive && alive->isVisible()) {
        qWarning("%s left open", widget->metaObject()->className());
        alive->close();
      }
    } else if (++*tries > 1000) {
      timer->deleteLater();
      timer->stop();
    }
  });
  timer->start(10);
}

}  // namespace zantrel::testing
