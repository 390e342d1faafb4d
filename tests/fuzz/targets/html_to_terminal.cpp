// A room line shown in the terminal, whatever a member typed: nothing reaches the terminal as a
// control of its own. Without colours no control character but the line break of <br> comes
// out; with colours every escape is one the converter made (a colour or an attribute).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "program/HtmlToTerminal.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool isControl(unsigned char c) {
  return c < 32 || c == 127;
}

// The length of the "ESC [ digits and semicolons m" sequence at `at`; 0 when it is not one.
std::size_t attributeEscapeAt(const std::string& text, std::size_t at) {
  if (text.compare(at, 2, "\x1b[") != 0) return 0;
  std::size_t end = at + 2;
  while (end < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ';')) {
    ++end;
  }
  return end < text.size() && text[end] == 'm' ? end + 1 - at : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  for (const char c : vantro::program::htmlToTerminal(html, false)) {
    if (c != '\n' && isControl(static_cast<unsigned char>(c))) fail("a control character");
  }
  const std::string coloured = vantro::program::htmlToTerminal(html, true);
  for (std::size_t i = 0; i < coloured.size();) {
    if (const std::size_t escape = attributeEscapeAt(coloured, i)) {
      i += escape;
      continue;
    }
    if (coloured[i] != '\n' && isControl(static_cast<unsigned char>(coloured[i]))) {
      fail("a control character that is no attribute");
    }
    ++i;
  }
  return 0;
}
