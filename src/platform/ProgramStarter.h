// The seam through which the program looks for another program's file and starts it (the IM
// client): the real one asks the file system and the launcher; a simulated world answers with the
// programs it has registered.
#pragma once

#include <string>
#include <vector>

namespace vantro::platform {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Whether `path` names a file (a folder is none).
  virtual bool isFile(const std::string& path) = 0;
  // Starts argv[0] with exactly these arguments, never through a shell; false when it cannot.
  virtual bool start(const std::vector<std::string>& argv) = 0;
};

// The file system and launchProgram; a relative path is started from the working folder, where
// isFile found it, never looked up on PATH.
class SystemProgramStarter : public ProgramStarter {
 public:
  bool isFile(const std::string& path) override;
  bool start(const std::vector<std::string>& argv) override;
};

}  // namespace vantro::platform
