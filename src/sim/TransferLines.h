// What the client's two transfer windows show of a transfer: the caption "File Transfer", with
// " - " + percent + "%" once the client knows how far it is, and the file line, "Now Uploading "
// or "Now Downloading " + the file's name.
#pragma once

#include <string>

#include "sim/ClientWorld.h"

namespace vantro::sim {

std::string transferCaption(const Transfer& transfer);
std::string transferFileLine(TransferKind kind, const Transfer& transfer);

}  // namespace vantro::sim
