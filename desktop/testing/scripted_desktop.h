// The real desktop services for tests of the whole window, but the file dialog answers from a
// script and the shell's opener only records what it was asked to open.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"

namespace zantrel::testing {

class ScriptedDesktop final : public Desktop {
 public:
  struct Answer {
    Text path;                       // empty: the user cancels
    std::function<void()> onChoose;  // runs after the user confirmed, before the command goes on
  };

  explicit ScriptedDesktop(std::unique_ptr<Desktop> real) : m_real(std::move(real)) {}

  const Text& GetBoxText(Box box) override { return m_real->GetBoxText(box); }
  void SetBoxText(Box box, std::string_view text) override { m_real->SetBoxText(box, text); }
  zantrel::Answer ShowMessage(std::string_view text, int style,
                              std::optional<std::string_view> caption) override {
    return m_real->ShowMessage(text, style, caption);
  }
  bool ChooseFile(DialogKind) override {
    if (answers.empty() || answers.front().path.empty()) {
      if (!answers.empty())
        answers.pop_front();
      return false;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    m_fileName = answer.path;
    if (answer.onChoose)
      answer.onChoose();
    return true;
  }
  Text DialogFileName() override { return m_fileName; }
  std::optional<Bytes> ReadFileBytes(std::string_view path) override {
    return m_real->ReadFileBytes(path);
  }
  bool WriteTextFile(std::string_view path, std::string_view text, FileEncoding encoding) override {
    return m_real->WriteTextFile(path, text, encoding);
  }
  Text ProgramDirectory() override { return m_real->ProgramDirectory(); }
  FileEncoding SystemEncoding() override { return m_real->SystemEncoding(); }
  int OpenWithShell(int operation, std::string_view file,
                    std::optional<std::string_view> parameters,
                    std::optional<std::string_view> directory,
                    std::optional<int> windowMode) override {
    opened.emplace_back(file);
    return realOpener ? m_real->OpenWithShell(operation, file, parameters, directory, windowMode)
                      : 1;
  }
  void CopyToClipboard(std::string_view text) override {
    if (!clipboardRefuses)
      m_real->CopyToClipboard(text);
  }

  std::deque<Answer> answers;
  std::vector<Text> opened;
  bool clipboardRefuses = false;
  bool realOpener = false;  // hand the request to the desktop after recording it

 private:
  std::unique_ptr<Desktop> m_real;
  Text m_fileName;
};

}  // namespace zantrel::testing
