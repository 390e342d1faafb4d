// A search runs over every entry of a big playlist, so an ASCII text must be searched without
// allocating. Every operator new of this test program is counted while `counting` is set.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/CaseFolding.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line: inlined, the compiler would see free() meet a pointer from operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace vantro::platform {
namespace {

TEST(FoldedSearchAllocationTest, SearchesAsciiTextsWithoutAllocating) {
  const std::vector<std::string> texts = {
      "/home/me/music/Artist 00001 - Title 00001.mp3",
      "/home/me/music/ARTIST 12345 - TITLE 12345.MP3",
      "short",
      "",
  };
  for (const char* query : {"title 12345", "TITLE", "björk", "straße", "", "k"}) {
    const FoldedSearch search(query);
    long found = 0;
    allocations = 0;
    counting = true;
    for (const std::string& text : texts) found += search.foundIn(text) ? 1 : 0;
    counting = false;
    EXPECT_EQ(allocations, 0) << query;
    EXPECT_GE(found, 0);
  }
}

TEST(FoldedSearchAllocationTest, LowerCaseSearchesAsciiNamesWithoutAllocating) {
  const std::vector<std::string> people = {"Ann", "BOB123", "a much longer name", ""};
  for (const char* query : {"bob", "ANN", "zoë", "", "\u212A"}) {
    const LowerCaseSearch search(query);
    long found = 0;
    allocations = 0;
    counting = true;
    for (const std::string& person : people) found += search.foundIn(person) ? 1 : 0;
    counting = false;
    EXPECT_EQ(allocations, 0) << query;
    EXPECT_GE(found, 0);
  }
}

}  // namespace
}  // namespace vantro::platform
