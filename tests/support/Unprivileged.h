// For tests that need a process without root's rights: the unprivileged "nobody" ids, and a way
// for a forked child (a death test) to take them for good.
#pragma once

#include <grp.h>
#include <unistd.h>

namespace vantro::platform::testutil {

inline constexpr uid_t kNobodyUid = 65534;
inline constexpr gid_t kNobodyGid = 65534;

// Drops every group and takes the nobody ids; true when the process is then nobody. Only root can,
// and there is no way back: call it in a forked child only.
inline bool becomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGid) == 0 && ::setuid(kNobodyUid) == 0 &&
         ::geteuid() == kNobodyUid;
}

}  // namespace vantro::platform::testutil
