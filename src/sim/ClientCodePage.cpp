#include "sim/ClientCodePage.h"

#include "platform/Text.h"

namespace vantro::sim {

std::string inClientCodePage(std::string_view text) {
  return platform::decodeText(text);
}

}  // namespace vantro::sim
