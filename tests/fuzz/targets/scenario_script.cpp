// The scenario parser on any text: it never fails, and what it accepts is what the runner
// expects: known directives, times that are finite and not negative, arguments that convert.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "scenario/ScenarioScript.h"

namespace {

using namespace vantro::scenario;

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void check(const Directive& directive) {
  const DirectiveSpec* spec = findDirective(directive.name);
  if (spec == nullptr) fail("an unknown directive was accepted");
  if (directive.at && !(std::isfinite(*directive.at) && *directive.at >= 0)) {
    fail("an accepted time is not a time");
  }
  if (directive.args.size() < spec->required.size()) fail("a required argument is missing");
  for (std::size_t i = 0; i < spec->required.size(); ++i) {
    const ArgKind kind = spec->required[i].kind;
    if (kind == ArgKind::Seconds && !vantro::scenario::parseSeconds(directive.args[i]))
      fail("seconds that fail");
    if (kind == ArgKind::Count && !vantro::scenario::parseCount(directive.args[i]))
      fail("a count that fails");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed =
      vantro::scenario::parseScenario(text, vantro::scenario::ScenarioPaths{"/music", "/home/me"});
  if (const Script* script = std::get_if<Script>(&parsed)) {
    for (const Directive& directive : script->world) check(directive);
    for (const Directive& directive : script->timeline) check(directive);
  }
  return 0;
}
