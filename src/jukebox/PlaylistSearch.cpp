/*
 * The query is prepared once and tested against each List1 entry; callers clear List2 first to
 * drop earlier matches.
 */
#include "jukebox/PlaylistSearch.h"

#include "platform/CaseFolding.h"

namespace vantro::jukebox {

void addPlaylistMatches(core::Form1& form, std::string_view query) {
  const platform::FoldedSearch search(query);
  for (const std::string& entry : form.List1.items()) {
    if (search.foundIn(entry)) form.List2.AddItem(entry);
  }
}

}  // namespace vantro::jukebox
