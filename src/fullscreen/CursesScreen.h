// The thin drawing layer of the full-screen terminal, on ncurses: it takes the terminal over while
// it lives (bracketed paste on) and gives it back as it was when it goes, and also when the
// program dies of a fault signal. It paints rows of styled text, reads keys without waiting, and
// follows the terminal's size. It knows nothing of rooms or bots.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "fullscreen/StyledText.h"

namespace vantro::fullscreen {

// The keys that are not characters, as the terminal's key sequences are read.
enum class SpecialKey {
  None,
  Left,
  Right,
  Home,
  End,
  Delete,
  Backspace,
  Up,
  Down,
  PageUp,
  PageDown,
  Enter,
  CtrlLeft,
  CtrlRight,
  Resize,
  // The terminal's marks around a pasted block (bracketed paste).
  PasteStart,
  PasteEnd,
  Other,
};

// A key read: a character typed, or a special key.
struct Key {
  char32_t character = 0;
  SpecialKey special = SpecialKey::None;
};

class CursesScreen {
 public:
  // Takes the terminal over; nullptr when the terminal cannot be driven (no terminfo entry).
  static std::unique_ptr<CursesScreen> open();
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  int width() const;
  int height() const;
  // Takes the terminal's size as it is now.
  void followTerminalSize();

  // Paints `line` from (row, column), cut to `width` columns, the rest of the width blanked.
  void paint(int row, int column, int width, const StyledLine& line);
  // A row in reverse video (the status line), or dimmed (ignored people).
  void paintPlain(int row, int column, int width, std::u32string_view text, bool reverse,
                  bool dim = false);
  void paintDivider(int column, int top, int height);
  void placeCursor(int row, int column);
  // Sends what changed to the terminal.
  void show();
  // Paints the whole terminal afresh at the next show (after a resize or Ctrl-L).
  void repaintAll();

  // The next key typed, or nothing when none is waiting.
  std::optional<Key> readKey();

 private:
  CursesScreen() = default;
  int pairFor(std::uint32_t rgb);

  struct Terminal;
  std::unique_ptr<Terminal> terminal_;

  std::map<int, int> pairs_;  // colour number -> colour pair
  // Ctrl-Left and Ctrl-Right on this terminal (0 when it has none).
  int ctrlLeft_ = 0;
  int ctrlRight_ = 0;
  // The marks around a pasted block (0 when they could not be defined), and what switches
  // bracketed paste off again.
  int pasteStart_ = 0;
  int pasteEnd_ = 0;
  std::string pasteOff_;
};

}  // namespace vantro::fullscreen
