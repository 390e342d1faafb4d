// A room line shown in a desktop view, whatever a member typed: the rich text holds only the
// markup the converter makes (styled spans, b, i, u, line breaks), every tag closed in order, and
// every other < > & " escaped.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "program/HtmlToRichText.h"

namespace {

void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", what, text.c_str());
  std::abort();
}

// A span's style: colour and font family declarations, nothing that could end the attribute.
bool isSafeStyle(std::string_view style) {
  return style.find_first_of("\"<>&\\") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  const std::string rich = vantro::program::htmlToRichText(html);
  std::vector<std::string> open;
  for (std::size_t i = 0; i < rich.size();) {
    const std::string_view rest = std::string_view(rich).substr(i);
    if (rich[i] == '&') {
      bool known = false;
      for (const std::string_view entity : {"&lt;", "&gt;", "&amp;", "&quot;"}) {
        if (rest.starts_with(entity)) {
          i += entity.size();
          known = true;
          break;
        }
      }
      if (!known) fail("a bare ampersand", rich);
      continue;
    }
    if (rich[i] == '>' || rich[i] == '"') fail("a bare > or quote", rich);
    if (rich[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) fail("an unclosed tag", rich);
    const std::string_view tag = rest.substr(1, close - 1);
    i += close + 1;
    if (tag == "br/") continue;
    if (tag == "b" || tag == "i" || tag == "u") {
      open.emplace_back(tag);
    } else if (tag.starts_with("span style=\"") && tag.ends_with("\"") &&
               isSafeStyle(tag.substr(12, tag.size() - 13))) {
      open.emplace_back("span");
    } else if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) fail("a tag closed out of order", rich);
      open.pop_back();
    } else {
      fail("markup the converter does not make", rich);
    }
  }
  if (!open.empty()) fail("a tag left open", rich);
  return 0;
}
