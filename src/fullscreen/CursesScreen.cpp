#include "fullscreen/CursesScreen.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

#include "fullscreen/TextCells.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS
#include <ncurses.h>
#include <term.h>

namespace vantro::fullscreen {

namespace {

// What a fault signal's handler needs to give the terminal back, prepared beforehand: a handler
// may only call what is safe in a signal.
struct TerminalRescue {
  termios saved{};
  bool haveSaved = false;
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
};
TerminalRescue rescue;

constexpr std::array<int, 5> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void giveTerminalBack(int signal) {
  if (rescue.haveSaved) tcsetattr(STDIN_FILENO, TCSANOW, &rescue.saved);
  if (rescue.resetLength > 0) {
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, rescue.reset.data(), rescue.resetLength);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void addReset(const char* capability) {
  char* text = tigetstr(const_cast<char*>(capability));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  if (rescue.resetLength + length >= rescue.reset.size()) return;
  std::memcpy(rescue.reset.data() + rescue.resetLength, text, length);
  rescue.resetLength += length;
}

// A string capability of the terminal, or `fallback` when its entry has none.
std::string capabilityOr(const char* name, const char* fallback) {
  char* text = tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<char*>(-1) || *text == '\0') return fallback;
  return text;
}

void addResetText(const std::string& text) {
  if (rescue.resetLength + text.size() >= rescue.reset.size()) return;
  std::memcpy(rescue.reset.data() + rescue.resetLength, text.data(), text.size());
  rescue.resetLength += text.size();
}

void writeOut(const std::string& text) {
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
}

// The key code the terminal's sequence `sequence` reads as, defined when it has none yet.
int keyCodeFor(const std::string& sequence, int unusedCode) {
  const int known = key_defined(sequence.c_str());
  if (known > 0) return known;
  return define_key(sequence.c_str(), unusedCode) == OK ? unusedCode : 0;
}

int keyCodeNamed(const char* name) {
  const int code = key_defined(name);
  return code > 0 ? code : 0;
}

// The nearest colour the terminal has for 0xRRGGBB: the 6x6x6 cube and grey ramp of 256-colour
// terminals, or the eight basic colours.
int nearestColour(std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xff);
  const int g = static_cast<int>((rgb >> 8) & 0xff);
  const int b = static_cast<int>(rgb & 0xff);
  if (COLORS >= 256) {
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    return 16 + 36 * level(r) + 6 * level(g) + level(b);
  }
  const int bright = (r + g + b) / 3;
  const int threshold = bright > 64 ? bright / 2 : 32;
  int colour = 0;
  if (r > threshold) colour |= COLOR_RED;
  if (g > threshold) colour |= COLOR_GREEN;
  if (b > threshold) colour |= COLOR_BLUE;
  return colour;
}

}  // namespace

struct CursesScreen::Terminal {
  SCREEN* screen = nullptr;
};

std::unique_ptr<CursesScreen> CursesScreen::open() {
  // The program's text is UTF-8 whatever the environment says.
  setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
  rescue.haveSaved = tcgetattr(STDIN_FILENO, &rescue.saved) == 0;
  // A short wait tells a lone Escape from the start of a key's sequence.
  ESCDELAY = 25;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  std::unique_ptr<CursesScreen> opened(new CursesScreen());
  opened->terminal_ = std::make_unique<Terminal>(Terminal{screen});
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  rescue.resetLength = 0;
  addReset("sgr0");
  addReset("cnorm");
  addReset("rmkx");
  addReset("rmcup");
  for (int signal : kFaultSignals) ::signal(signal, giveTerminalBack);
  opened->ctrlLeft_ = keyCodeNamed("kLFT5");
  opened->ctrlRight_ = keyCodeNamed("kRIT5");
  // Bracketed paste: the terminal marks a pasted block, so it is known as one. Terminals without
  // it ignore the request; it is switched off again however the program leaves.
  opened->pasteStart_ = keyCodeFor(capabilityOr("PS", "\x1b[200~"), KEY_MAX + 1);
  opened->pasteEnd_ = keyCodeFor(capabilityOr("PE", "\x1b[201~"), KEY_MAX + 2);
  opened->pasteOff_ = capabilityOr("BD", "\x1b[?2004l");
  addResetText(opened->pasteOff_);
  writeOut(capabilityOr("BE", "\x1b[?2004h"));
  return opened;
}

CursesScreen::~CursesScreen() {
  for (int signal : kFaultSignals) ::signal(signal, SIG_DFL);
  endwin();
  delscreen(terminal_->screen);
  writeOut(pasteOff_);
  if (rescue.haveSaved) tcsetattr(STDIN_FILENO, TCSANOW, &rescue.saved);
}

int CursesScreen::width() const {
  return COLS;
}
int CursesScreen::height() const {
  return LINES;
}

void CursesScreen::followTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  repaintAll();
}

int CursesScreen::pairFor(std::uint32_t rgb) {
  if (!has_colors()) return 0;
  const int colour = nearestColour(rgb);
  if (const auto found = pairs_.find(colour); found != pairs_.end()) return found->second;
  const int pair = static_cast<int>(pairs_.size()) + 1;
  if (pair >= COLOR_PAIRS || pair > 255) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(colour), -1);
  pairs_[colour] = pair;
  return pair;
}

void CursesScreen::paint(int row, int column, int width, const StyledLine& line) {
  move(row, column);
  int left = width;
  for (const Run& run : line) {
    if (left <= 0) break;
    attr_t attributes = A_NORMAL;
    if (run.style.bold) attributes |= A_BOLD;
    if (run.style.italic) attributes |= A_ITALIC;
    if (run.style.underline) attributes |= A_UNDERLINE;
    const int pair = run.style.colour ? pairFor(*run.style.colour) : 0;
    attr_set(attributes, static_cast<short>(pair), nullptr);
    std::u32string text = fitColumns(run.text, left);
    for (char32_t& c : text) {
      if (c < 0x20 || c == 0x7f) c = U' ';
    }
    left -= textColumns(text);
    const std::wstring wide(text.begin(), text.end());
    addnwstr(wide.c_str(), static_cast<int>(wide.size()));
  }
  attr_set(A_NORMAL, 0, nullptr);
  for (; left > 0; --left) addch(' ');
}

void CursesScreen::paintPlain(int row, int column, int width, std::u32string_view text,
                              bool reverse, bool dim) {
  if (reverse) attron(A_REVERSE);
  if (dim) attron(A_DIM);
  move(row, column);
  std::u32string shown = fitColumns(text, width);
  for (char32_t& c : shown) {
    if (c < 0x20 || c == 0x7f) c = U' ';
  }
  const std::wstring wide(shown.begin(), shown.end());
  addnwstr(wide.c_str(), static_cast<int>(wide.size()));
  for (int left = width - textColumns(shown); left > 0; --left) addch(' ');
  attr_set(A_NORMAL, 0, nullptr);
}

void CursesScreen::paintDivider(int column, int top, int height) {
  if (height > 0) mvvline(top, column, ACS_VLINE, height);
}

void CursesScreen::placeCursor(int row, int column) {
  move(row, column);
}

void CursesScreen::show() {
  refresh();
}

void CursesScreen::repaintAll() {
  clearok(stdscr, TRUE);
}

std::optional<Key> CursesScreen::readKey() {
  wint_t c = 0;
  const int kind = get_wch(&c);
  if (kind == ERR) return std::nullopt;
  Key key;
  if (kind != KEY_CODE_YES) {
    key.character = static_cast<char32_t>(c);
    return key;
  }
  const int code = static_cast<int>(c);
  key.special = SpecialKey::Other;
  if (code == pasteStart_ && code != 0) {
    key.special = SpecialKey::PasteStart;
  } else if (code == pasteEnd_ && code != 0) {
    key.special = SpecialKey::PasteEnd;
  } else if (code == ctrlLeft_) {
    key.special = SpecialKey::CtrlLeft;
  } else if (code == ctrlRight_) {
    key.special = SpecialKey::CtrlRight;
  } else {
    switch (code) {
      case KEY_LEFT:
        key.special = SpecialKey::Left;
        break;
      case KEY_RIGHT:
        key.special = SpecialKey::Right;
        break;
      case KEY_HOME:
        key.special = SpecialKey::Home;
        break;
      case KEY_END:
        key.special = SpecialKey::End;
        break;
      case KEY_DC:
        key.special = SpecialKey::Delete;
        break;
      case KEY_BACKSPACE:
        key.special = SpecialKey::Backspace;
        break;
      case KEY_UP:
        key.special = SpecialKey::Up;
        break;
      case KEY_DOWN:
        key.special = SpecialKey::Down;
        break;
      case KEY_PPAGE:
        key.special = SpecialKey::PageUp;
        break;
      case KEY_NPAGE:
        key.special = SpecialKey::PageDown;
        break;
      case KEY_ENTER:
        key.special = SpecialKey::Enter;
        break;
      case KEY_RESIZE:
        key.special = SpecialKey::Resize;
        break;
      default:
        break;
    }
  }
  return key;
}

}  // namespace vantro::fullscreen
