// Starts Zantrel's window on Windows: the program's folder becomes the current folder, then the
// window opens, and the process ends when the window is gone. The command line is zantrel.com, a
// program of its own: a GUI-subsystem program like this one is not waited for by cmd, which would
// lose the exit status.
#include <ole2.h>
#include <windows.h>

#include <string>

#include "app/win32_main_window.h"
#include "desktop/win32_text.h"
#include "files/system.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // With a separator at its end, the folder of a program at a drive's root ("C:") is that root,
  // not the drive's current folder. A failed change is not fatal: only the shell's opener would
  // have used the current folder.
  const zantrel::Text programDirectory = zantrel::ExecutableDirectory();
  SetCurrentDirectoryW((zantrel::Wide(programDirectory) + L"\\").c_str());
  // The file dialogs host the shell's folder views, which need it.
  const HRESULT ole = OleInitialize(nullptr);
  const HWND window = zantrel::CreateMainWindow(instance, programDirectory);
  if (window != nullptr) {
    ShowWindow(window, show);
    zantrel::RunMessageLoop(window);
  }
  if (SUCCEEDED(ole))
    OleUninitialize();
  return 0;
}
