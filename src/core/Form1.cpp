#include "core/Form1.h"

namespace vantro::core {

void fillPlaylistFromFileList(Form1& form) {
  std::string folder = form.File1.Path().string();
  // A root folder already ends with its separator.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::vector<std::string>& names = form.File1.names();
  form.List1.reserve(form.List1.ListCount() + names.size());
  for (const std::string& name : names) {
    std::string path;
    path.reserve(folder.size() + name.size());
    path += folder;
    path += name;
    form.List1.AddItem(std::move(path));
  }
  // Each entry was selected in turn: the last one stays selected.
  form.File1.ListIndex = form.File1.ListCount() - 1;
}

}  // namespace vantro::core
