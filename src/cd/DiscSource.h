// Which of libcdio's readers a CD source goes to, chosen by what the file is and never by letting
// libcdio probe it (every image reader of libcdio's probes a file it is offered, and its Nero
// probe reads any file as an image): a block or character device is a drive; a regular file is
// a disc image whose kind its name tells (a .cue with the .bin of the same name beside it, that
// .bin itself, a .toc, a .nrg), and it is checked (ImageCheck.h) before libcdio reads it.
#pragma once

#include <string>

namespace vantro::cd {

enum class SourceKind { Drive, CueSheet, TocFile, NeroImage };

// Whether `path` is a regular file, so an image rather than a drive.
bool isImageFile(const std::string& path);

// The kind of `path` once its image, if it is one, has passed its check; throws CdFailed with
// what is wrong in words a person can act on.
SourceKind checkedSource(const std::string& path);

}  // namespace vantro::cd
