// The desktop for tests. The file dialog answers from a script, and everything the commands ask
// of the desktop is recorded for the test to check: the dialogs, the messages, the copies to the
// clipboard and the opener's requests. On its own it keeps the boxes in memory and stands in for
// every service. Given the window's real services, the boxes, the program's folder and the system's
// encoding are theirs, and messages and the clipboard reach them too, so that the window works as
// it does for a user.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/desktop.h"

namespace zantrel::testing {

class FakeDesktop final : public Desktop {
 public:
  struct Message {
    Text text;
    int style;
    Text caption;
    bool operator==(const Message&) const = default;
  };
  struct ShellRequest {
    int operation;
    Text file;
    std::optional<Text> parameters;
    std::optional<Text> directory;
    std::optional<int> windowMode;
    bool operator==(const ShellRequest&) const = default;
  };
  struct DialogAnswer {
    DialogAnswer(Text chosen = {}, std::function<void()> then = {})  // NOLINT: a path answers
        : path(std::move(chosen)), onChoose(std::move(then)) {}
    Text path;                       // empty: the user cancels
    std::function<void()> onChoose;  // runs after the user confirmed, before the command goes on
  };

  FakeDesktop() = default;
  explicit FakeDesktop(std::unique_ptr<Desktop> real) : m_real(std::move(real)) {}

  const Text& GetBoxText(Box box) override {
    if (onBoxAccess)
      onBoxAccess();
    return m_real ? m_real->GetBoxText(box) : boxes[box];
  }
  void SetBoxText(Box box, std::string_view text) override {
    if (onBoxAccess)
      onBoxAccess();
    if (m_real)
      m_real->SetBoxText(box, text);
    else
      boxes[box] = BytesToText(text);
  }

  void ReplaceBoxTextUndoably(Box box, std::string_view text) override {
    if (m_real) {
      m_real->ReplaceBoxTextUndoably(box, text);
      return;
    }
    undoable[box].push_back(boxes[box]);
    boxes[box] = BytesToText(text);
  }

  Answer ShowMessage(std::string_view text, int style,
                     std::optional<std::string_view> caption) override {
    messages.push_back({Text(text), style, Text(caption.value_or(kDefaultCaption))});
    if (m_real && realMessages)
      return m_real->ShowMessage(text, style, caption);
    if (answers.empty())
      return Answer::Ok;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  bool ChooseFile(DialogKind kind) override {
    dialogs.push_back(kind);
    if (dialogAnswers.empty())
      return false;
    const DialogAnswer answer = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    if (answer.path.empty())
      return false;
    dialogFileName = answer.path;
    if (answer.onChoose)
      answer.onChoose();
    return true;
  }
  Text DialogFileName() override { return dialogFileName; }

  Text ProgramDirectory() override {
    return m_real ? m_real->ProgramDirectory() : programDirectory;
  }
  FileEncoding SystemEncoding() override {
    return m_real ? m_real->SystemEncoding() : systemEncoding;
  }

  void OpenWithShell(int operation, std::string_view file,
                     std::optional<std::string_view> parameters,
                     std::optional<std::string_view> directory, std::optional<int> windowMode,
                     std::function<void()> failed) override {
    auto text = [](std::optional<std::string_view> v) {
      return v ? std::optional<Text>(Text(*v)) : std::nullopt;
    };
    shellRequests.push_back({operation, Text(file), text(parameters), text(directory), windowMode});
    if (m_real && realOpener)
      m_real->OpenWithShell(operation, file, parameters, directory, windowMode, std::move(failed));
    else if (shellFails)
      failed();
  }

  // The files the opener was asked to open, in order.
  [[nodiscard]] std::vector<Text> openedFiles() const {
    std::vector<Text> files;
    for (const ShellRequest& request : shellRequests)
      files.push_back(request.file);
    return files;
  }

  void CopyToClipboard(std::string_view text) override {
    if (clipboardRefuses)
      return;
    ++copies;
    // The real clipboard holds a copy already: another would weigh on a benchmark of the window.
    if (m_real)
      m_real->CopyToClipboard(text);
    else
      clipboard = BytesToText(text);
  }

  // Without real services.
  std::map<Box, Text> boxes;
  std::map<Box, std::vector<Text>> undoable;  // what each undoable replace replaced, in order
  Text programDirectory = "/opt/zantrel";
  FileEncoding systemEncoding = FileEncoding::kCodePage;

  std::function<void()> onBoxAccess;  // called whenever a command reads or sets a box
  std::vector<Message> messages;
  std::deque<Answer> answers;  // to the messages not shown for real; none left: OK
  bool realMessages = true;    // with real services, show the message boxes too
  std::vector<DialogKind> dialogs;
  std::deque<DialogAnswer> dialogAnswers;  // none left: the user cancels
  Text dialogFileName;
  std::vector<ShellRequest> shellRequests;
  bool shellFails = false;        // as when no program is installed to open documents
  bool realOpener = false;        // hand the request on to the real services after recording it
  std::optional<Text> clipboard;  // without real services
  int copies = 0;
  bool clipboardRefuses = false;  // as when another program holds the clipboard

 private:
  std::unique_ptr<Desktop> m_real;
};

}  // namespace zantrel::testing
