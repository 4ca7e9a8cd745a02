// A Desktop for tests: boxes, files and the clipboard live in memory, and every message, dialog
// and shell request is recorded for the test to check.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace zantrel {

class FakeDesktop : public Desktop {
 public:
  // One per ShowMessage call, with the caption as shown: kDefaultCaption when the caller passes
  // none.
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

  // The map's operator[] adds an empty Text for a box never set, and the returned reference stays
  // valid because std::map does not move its elements.
  const Text& GetBoxText(Box box) override { return boxes[box]; }
  void SetBoxText(Box box, std::string_view text) override { boxes[box] = Text(text); }

  Answer ShowMessage(std::string_view text, int style,
                     std::optional<std::string_view> caption) override {
    messages.push_back({Text(text), style, Text(caption.value_or(kDefaultCaption))});
    return Answer::Ok;
  }

  // Each call takes the next queued answer: a path to confirm, or nullopt to cancel.
  bool ChooseFile(DialogKind kind) override {
    // Recorded even when the answer cancels, so a test sees every dialog asked for.
    dialogs.push_back(kind);
    // An empty queue cancels too.
    if (dialogAnswers.empty() || !dialogAnswers.front()) {
      if (!dialogAnswers.empty())
        dialogAnswers.pop_front();
      return false;
    }
    // A cancel leaves dialogFileName as it was.
    dialogFileName = *dialogAnswers.front();
    dialogAnswers.pop_front();
    return true;
  }
  Text DialogFileName() override { return dialogFileName; }

  std::optional<Bytes> ReadFileBytes(std::string_view path) override {
    const auto it = files.find(Text(path));
    // A file listed in `unreadable` exists yet fails to read, unlike one absent from `files`.
    if (it == files.end() || unreadable.count(it->first))
      return std::nullopt;
    return it->second;
  }
  bool WriteTextFile(std::string_view path, std::string_view text, FileEncoding encoding) override {
    if (path.empty() || unwritable.count(Text(path)))
      return false;
    // Stores the bytes EncodeTextFile gives, so tests compare encoded output.
    files[Text(path)] = EncodeTextFile(text, encoding);
    return true;
  }

  Text ProgramDirectory() override { return programDirectory; }
  FileEncoding SystemEncoding() override { return systemEncoding; }

  int OpenWithShell(int operation, std::string_view file,
                    std::optional<std::string_view> parameters,
                    std::optional<std::string_view> directory,
                    std::optional<int> windowMode) override {
    auto text = [](std::optional<std::string_view> v) {
      return v ? std::optional<Text>(Text(*v)) : std::nullopt;
    };
    shellRequests.push_back({operation, Text(file), text(parameters), text(directory), windowMode});
    // Returns 0 when shellFails is set and a fixed nonzero value otherwise, so a test can drive
    // both outcomes.
    return shellFails ? 0 : 42;
  }

  void CopyToClipboard(std::string_view text) override { clipboard = Text(text); }

  std::map<Box, Text> boxes;
  std::vector<Message> messages;
  std::vector<DialogKind> dialogs;
  // Consumed front first by ChooseFile; nullopt entries are cancels.
  std::deque<std::optional<Text>> dialogAnswers;
  Text dialogFileName;
  std::map<Text, Bytes> files;
  std::set<Text> unreadable;
  std::set<Text> unwritable;
  Text programDirectory = "/opt/zantrel";
  // Used by an export when no imported list named an encoding.
  FileEncoding systemEncoding = FileEncoding::kCodePage;
  std::vector<ShellRequest> shellRequests;
  bool shellFails = false;  // as when no program is installed to open documents
  // Stays nullopt until a copy, which tells an untouched clipboard from an empty copy.
  std::optional<Text> clipboard;
};

}  // namespace zantrel
