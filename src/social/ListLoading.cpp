/*
 * Empties a list box and refills it from a file, reporting whether the read worked.
 */
#include "social/ListLoading.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ListFile.h"

namespace vantro::social {

bool loadListFile(core::Bot& bot, platform::ListBox& list, const std::filesystem::path& file) {
  list.Clear();
  std::optional<std::vector<std::string>> stored = core::readListFile(file);
  if (!stored) return false;
  list.reserve(stored->size());
  for (std::string& entry : *stored) {
    // The file is already read in full here, but handlers run now see the list partly filled.
    bot.services.loop.pumpEvents();
    list.AddItem(std::move(entry));
  }
  return true;
}

}  // namespace vantro::social
