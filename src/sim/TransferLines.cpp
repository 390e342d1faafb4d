/*
 * Builds the caption and file line used both when a window is created and when it is updated, so
 * the two word a transfer alike.
 */
#include "sim/TransferLines.h"

#include "sim/ClientCodePage.h"

namespace vantro::sim {

std::string transferCaption(const Transfer& transfer) {
  std::string caption = "File Transfer";
  // A known 0 still shows, as "File Transfer - 0%".
  if (transfer.percent) caption += " - " + std::to_string(*transfer.percent) + "%";
  return caption;
}

std::string transferFileLine(TransferKind kind, const Transfer& transfer) {
  const char* doing = kind == TransferKind::Upload ? "Now Uploading " : "Now Downloading ";
  return doing + inClientCodePage(transfer.file);
}

}  // namespace vantro::sim
