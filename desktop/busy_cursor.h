// The busy cursor, over every window of the program, while a command or a paste runs: the window
// does not answer then, and the user should see why. Whatever asks the user something on the way,
// a message box or a file dialog, shows the normal cursor for as long as it is open.
#pragma once

namespace zantrel {

// Shows the busy cursor from its construction to its destruction.
class BusyCursor final {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Lifts the busy cursor, where one shows, from its construction to its destruction.
class NormalCursor final {
 public:
  NormalCursor();
  ~NormalCursor();
  NormalCursor(const NormalCursor&) = delete;
  NormalCursor& operator=(const NormalCursor&) = delete;

 private:
  int m_lifted;
};

}  // namespace zantrel
