#include "program/SessionOptions.h"

namespace vantro::program {

std::unique_ptr<sim::ClientWorld> chosenWorld(const SessionOptions& options,
                                              platform::EventLoop& loop, StatusSink status) {
  return options.network ? options.network(loop, std::move(status)) : nullptr;
}

}  // namespace vantro::program
