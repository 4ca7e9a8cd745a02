#include "desktop/opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>

#include <vector>

extern char** environ;

namespace zantrel {
namespace {

// How often a running opener is looked at: often while its outcome is awaited, seldom afterwards,
// only so that it leaves no zombie behind when it ends.
constexpr std::chrono::milliseconds kWatching{20};
constexpr std::chrono::milliseconds kReaping{1000};

// Looks at one opener until it ends, and tells whether it failed while that was still news.
class OpenerWatch final : public QObject {
 public:
  OpenerWatch(QObject& owner, pid_t pid, std::function<void()> failed)
      : QObject(&owner), m_pid(pid), m_failed(std::move(failed)) {
    m_verdict.setSingleShot(true);
    // A coarse timer may fire a twentieth early, and an opener that fails just before its time
    // would count as opened.
    m_verdict.setTimerType(Qt::PreciseTimer);
    m_verdict.start(kOpenerVerdict);
    connect(&m_look, &QTimer::timeout, this, &OpenerWatch::look);
    m_look.start(kWatching);
  }

 private:
  void look() {
    int status = 0;
    const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
    if (ended == 0) {
      if (!m_verdict.isActive())
        m_look.setInterval(kReaping);
      return;
    }
    m_look.stop();
    const bool failed = ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    const bool news = m_verdict.isActive();
    // Gone before the message, which may take as long as the user likes to answer.
    const std::function<void()> tell = std::move(m_failed);
    deleteLater();
    if (failed && news)
      tell();
  }

  pid_t m_pid;
  std::function<void()> m_failed;
  QTimer m_verdict;
  QTimer m_look;
};

}  // namespace

void StartOpener(QObject& owner, const std::string& opener, const std::string& path,
                 std::function<void()> failed) {
  std::vector<char*> arguments = {const_cast<char*>(opener.c_str()),
                                  const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
    failed();
    return;
  }
  new OpenerWatch(owner, pid, std::move(failed));
}

}  // namespace zantrel
