// Writes the manual page from its source, the version and the command list's own lines, so the
// page's COMMANDS section is the table `.cmds` shows and cannot drift from it.
//   vantro_manual_page SOURCE VERSION OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "windows/CommandListWindow.h"

namespace {

// Text as roff shows it literally: a backslash and a hyphen escaped, and a leading dot or quote
// kept from reading as a request.
std::string roffText(const std::string& text) {
  std::string out = text.empty() || (text[0] != '.' && text[0] != '\'') ? "" : "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One tagged paragraph per help line: the command as typed, then what it does.
std::string commandsSection() {
  std::string section;
  for (const std::string& line : vantro::windows::commandHelpLines()) {
    const std::size_t colon = line.find(':');
    section += ".TP\n.B " + roffText(trimmed(line.substr(0, colon))) + "\n";
    section += roffText(colon == std::string::npos ? "" : trimmed(line.substr(colon + 1))) + "\n";
  }
  return section;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vantro_manual_page SOURCE VERSION OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream source;
  source << in.rdbuf();
  std::string page = source.str();
  if (!in || page.find("@COMMANDS@\n") == std::string::npos) {
    std::cerr << "vantro_manual_page: " << argv[1] << " has no @COMMANDS@ line\n";
    return 1;
  }
  replaceAll(page, "@VERSION@", argv[2]);
  replaceAll(page, "@COMMANDS@\n", commandsSection());
  std::ofstream out(argv[3], std::ios::trunc);
  out << page;
  return out.flush() ? 0 : 1;
}
