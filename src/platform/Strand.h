// A strand: a stack of its own on which one piece of work runs, so that work which waits can be
// set aside where it stands and taken up again later, while other work runs on other strands.
// The event loop runs each task on a strand; a wait inside it suspends the strand instead of
// running the loop on top of it, so waits never pile up on one stack however many overlap.
//
// Switching is cooperative and stays on one thread: exactly one stack runs at a time, and work
// only leaves its strand where it calls suspend(). Each strand keeps its own record of the
// exceptions being handled, so work suspended inside a catch block is not disturbed by what
// other strands throw meanwhile. The sanitizers are told of every switch.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace vantro::platform {

class Strand {
 public:
  // Room for the deepest work (kept lazily: untouched pages cost nothing), and a guard page below
  // it, so running off the end stops the program rather than writing over other memory.
  static constexpr std::size_t kStackBytes = 2u << 20;

  Strand();
  // The strand must not hold suspended work.
  ~Strand();
  Strand(const Strand&) = delete;
  Strand& operator=(const Strand&) = delete;

  // Runs `work` on this strand until it finishes or suspends. An exception that leaves the work
  // is thrown again here, on the caller's stack, and the strand is free again.
  void start(std::function<void()> work);
  // Takes up suspended work where it left off, until it finishes or suspends again; exceptions
  // as for start().
  void resume();
  // Work was started or resumed and has not finished: it is suspended (or running now).
  bool holdsWork() const { return holdsWork_; }

  // The strand whose work is running now; nullptr on the thread's own stack.
  static Strand* current();
  // Called by work on a strand: goes back to whoever started or last resumed it.
  static void suspend();

 private:
  struct Context;
  static void entry();
  void switchIn();
  void switchOut(bool forGood);
  void rethrowFailure();

  std::unique_ptr<Context> context_;
  std::function<void()> work_;
  std::exception_ptr failure_;
  bool holdsWork_ = false;
  bool quit_ = false;
  bool begun_ = false;
};

}  // namespace vantro::platform
