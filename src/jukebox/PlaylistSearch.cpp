#include "jukebox/PlaylistSearch.h"

#include "platform/Text.h"

namespace vantro::jukebox {

void addPlaylistMatches(core::Form1& form, std::string_view query) {
  const std::string lowerQuery = platform::toLowerAscii(query);
  for (const std::string& entry : form.List1.items()) {
    if (platform::toLowerAscii(entry).find(lowerQuery) != std::string::npos) {
      form.List2.AddItem(entry);
    }
  }
}

}  // namespace vantro::jukebox
