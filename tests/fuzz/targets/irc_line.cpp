// A line from the server, read, written and read again, must come back the same; neither reading
// it nor turning its text into room markup (and back) nor into a profile may fail on any bytes. A
// parameter that passes as a plain nick stays one parameter of its own when sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "irc/IrcFormatting.h"
#include "irc/IrcMessage.h"
#include "irc/WhoisReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantro::irc;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<Message> parsed = parseMessage(line);
  if (parsed) {
    const std::string written = serialiseMessage(*parsed);
    const std::optional<Message> again = parseMessage(written);
    if (!again || !(*again == *parsed)) std::abort();
    if (written.find_first_of("\r\n") != std::string::npos) std::abort();
    for (const std::string& param : parsed->params) {
      const std::string html = ircToHtml(param);
      htmlToIrc(html, false);
      htmlToIrc(html, true);
      if (isPlainNick(param)) {
        const std::optional<Message> whois =
            parseMessage(serialiseMessage(makeMessage("WHOIS", {param, "x"})));
        if (!whois || whois->params.size() != 2 || whois->params[0] != param) std::abort();
      }
    }
    WhoisReply reply;
    addToWhois(reply, *parsed, "@+");
    profileText(reply);
    locateText(reply, "#music", CaseMapping::Rfc1459);
  }
  htmlToIrc(line, false);
  return 0;
}
