/*
 * Decodes the text, converts it to Windows-1252 and returns it as UTF-8.
 */
#include "sim/ClientCodePage.h"

#include "platform/Text.h"

namespace vantro::sim {

std::string inClientCodePage(std::string_view text) {
  return platform::cp1252ToUtf8(platform::utf8ToCp1252(platform::decodeText(text)));
}

}  // namespace vantro::sim
