#include "core/Form1.h"

namespace vantro::core {

void fillPlaylistFromFileList(Form1& form) {
  std::string folder = form.File1.Path().string();
  // A root folder already ends with its separator.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (int i = 0; i < form.File1.ListCount(); ++i) {
    form.File1.ListIndex = i;
    form.List1.AddItem(folder + form.File1.List(i));
  }
}

}  // namespace vantro::core
