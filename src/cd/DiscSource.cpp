#include "cd/DiscSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "cd/CDPlayer.h"
#include "cd/ImageCheck.h"
#include "platform/Files.h"

namespace vantro::cd {

namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool isDevice(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && (fs::is_block_file(status) || fs::is_character_file(status));
}

// libcdio pairs a cue sheet and its bin by name alone: x.cue with x.bin, X.CUE with X.BIN.
fs::path partnerOf(const fs::path& path, const std::string& lower, const std::string& upper) {
  const std::string extension = path.extension().string();
  const bool upperCase =
      !extension.empty() && std::isupper(static_cast<unsigned char>(extension[1]));
  fs::path partner = path;
  partner.replace_extension(upperCase ? upper : lower);
  return partner;
}

// A file libcdio will open: it must be there and be a plain file (a pipe would block it).
void requireFile(const std::string& image, const std::string& what, const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status)) {
    throw CdFailed(image + ": its " + what + " " + file.string() + " is missing");
  }
  if (!fs::is_regular_file(status)) {
    throw CdFailed(image + ": its " + what + " " + file.string() + " is not a plain file");
  }
}

void requireDataFile(const std::string& image, const fs::path& data) {
  requireFile(image, "data file", data);
}

std::string readSheet(const std::string& image, const fs::path& sheet) {
  requireFile(image, "sheet", sheet);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(sheet, error);
  if (error || size > kMaxSheetBytes) {
    throw CdFailed(image + ": " + sheet.string() + " is too large for a cue sheet or toc file");
  }
  std::optional<std::string> text = platform::readWholeFile(sheet);
  if (!text) throw CdFailed(image + ": " + sheet.string() + " cannot be read");
  return *std::move(text);
}

void refuse(const std::string& image, const std::string& problem) {
  throw CdFailed(image + " is not a disc image that can be read safely (" + problem + ")");
}

void checkCue(const std::string& image, const fs::path& sheet, const fs::path& bin) {
  if (const auto problem = cueSheetProblem(readSheet(image, sheet))) {
    refuse(image, sheet.filename().string() + ": " + *problem);
  }
  requireDataFile(image, bin);
}

void checkToc(const std::string& image) {
  std::vector<std::string> dataFiles;
  if (const auto problem = tocFileProblem(readSheet(image, image), &dataFiles)) {
    refuse(image, *problem);
  }
  // libcdio opens them as written, from the working folder.
  for (const std::string& data : dataFiles) requireDataFile(image, data);
}

void checkNero(const std::string& image) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(image, error);
  if (error) throw CdFailed(image + " cannot be read");
  const std::uintmax_t tailSize = std::min<std::uintmax_t>(size, kMaxNeroFooterBytes);
  std::string tail(tailSize, '\0');
  std::ifstream in(image, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(size - tailSize));
  in.read(tail.data(), static_cast<std::streamsize>(tailSize));
  if (!in) throw CdFailed(image + " cannot be read");
  if (const auto problem = neroImageProblem(tail, size)) refuse(image, *problem);
}

}  // namespace

bool isImageFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

SourceKind checkedSource(const std::string& path) {
  if (isDevice(path)) return SourceKind::Drive;
  if (!isImageFile(path)) throw CdFailed(path + " is not a CD drive or disc image");
  const std::string extension = lowerExtension(path);
  if (extension == ".cue") {
    checkCue(path, path, partnerOf(path, ".bin", ".BIN"));
    return SourceKind::CueSheet;
  }
  if (extension == ".bin") {
    checkCue(path, partnerOf(path, ".cue", ".CUE"), path);
    return SourceKind::CueSheet;
  }
  if (extension == ".toc") {
    checkToc(path);
    return SourceKind::TocFile;
  }
  if (extension == ".nrg") {
    checkNero(path);
    return SourceKind::NeroImage;
  }
  throw CdFailed(path + " is not a disc image (a .cue with its .bin, a .toc or a .nrg)");
}

}  // namespace vantro::cd
