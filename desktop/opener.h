// The desktop's opener, run on a file as a child process of the program's own, so that its
// outcome is known: a Linux desktop's opener (xdg-open) starts, looks for the program that opens
// the file, and only then fails when there is none.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <string>

namespace zantrel {

// An opener still running this long counts as having opened the file: some run the editor in the
// foreground and end only when it closes.
inline constexpr std::chrono::milliseconds kOpenerVerdict{5000};

// Runs `opener` (looked up on PATH) with the path's bytes as its one argument, without waiting
// for it. Calls `failed` when it cannot be started (at once) or ends within kOpenerVerdict with a
// status other than 0 or by a signal (later, from the event loop). The watch belongs to `owner`:
// once the owner is gone it calls nothing, and neither waits for the opener nor ends it.
void StartOpener(QObject& owner, const std::string& opener, const std::string& path,
                 std::function<void()> failed);

}  // namespace zantrel
