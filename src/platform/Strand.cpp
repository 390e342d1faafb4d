#include "platform/Strand.h"

#include <cxxabi.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define VANTRO_STRAND_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define VANTRO_STRAND_TSAN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(VANTRO_STRAND_ASAN)
#define VANTRO_STRAND_ASAN 1
#endif
#if __has_feature(thread_sanitizer) && !defined(VANTRO_STRAND_TSAN)
#define VANTRO_STRAND_TSAN 1
#endif
#endif

#ifdef VANTRO_STRAND_ASAN
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef VANTRO_STRAND_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace vantro::platform {

namespace {

thread_local Strand* tCurrent = nullptr;

// The exceptions a stack is handling, laid out as the C++ ABI keeps them per thread: the chain of
// caught exceptions and the count of those thrown and not yet caught. Swapped at every switch, so
// that each stack sees only its own.
struct HandledExceptions {
  void* caught = nullptr;
  unsigned int uncaught = 0;
};

HandledExceptions& threadsHandledExceptions() {
  return *reinterpret_cast<HandledExceptions*>(abi::__cxa_get_globals());
}

// Switches stacks. The address sanitizer is told of each switch below; its own wrapper of the C
// library's switch only adds a warning on the program's standard error, so under it the C
// library's is called directly.
int switchContext(ucontext_t* from, ucontext_t* to) {
#ifdef VANTRO_STRAND_ASAN
  using Switch = int (*)(ucontext_t*, const ucontext_t*);
  static const Switch libraryOwn = [] {
    void* library = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void* found = library != nullptr ? ::dlsym(library, "swapcontext") : nullptr;
    return found != nullptr ? reinterpret_cast<Switch>(found) : &::swapcontext;
  }();
  return libraryOwn(from, to);
#else
  return ::swapcontext(from, to);
#endif
}

}  // namespace

struct Strand::Context {
  void* mapping = nullptr;
  std::size_t mappedBytes = 0;
  void* stackBottom = nullptr;
  ucontext_t own{};
  ucontext_t caller{};
  Strand* callerStrand = nullptr;
  HandledExceptions ownHandled;
  HandledExceptions callerHandled;
  // What the address sanitizer needs to follow the switches.
  void* ownFakeStack = nullptr;
  void* callerFakeStack = nullptr;
  const void* callerBottom = nullptr;
  std::size_t callerSize = 0;
  // And the thread sanitizer.
  void* ownFiber = nullptr;
  void* callerFiber = nullptr;
};

Strand::Strand() : context_(std::make_unique<Context>()) {
  Context& c = *context_;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  c.mappedBytes = kStackBytes + page;
  c.mapping = ::mmap(nullptr, c.mappedBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (c.mapping == MAP_FAILED) throw std::bad_alloc();
  // The stack grows down: the guard is the lowest page.
  ::mprotect(c.mapping, page, PROT_NONE);
  c.stackBottom = static_cast<char*>(c.mapping) + page;
  ::getcontext(&c.own);
  c.own.uc_stack.ss_sp = c.stackBottom;
  c.own.uc_stack.ss_size = kStackBytes;
  c.own.uc_link = nullptr;
  ::makecontext(&c.own, &Strand::entry, 0);
#ifdef VANTRO_STRAND_TSAN
  c.ownFiber = __tsan_create_fiber(0);
#endif
}

Strand::~Strand() {
  Context& c = *context_;
  if (begun_ && !holdsWork_) {
    // Let the strand leave its loop, so the sanitizers forget its stack.
    quit_ = true;
    switchIn();
  }
#ifdef VANTRO_STRAND_TSAN
  __tsan_destroy_fiber(c.ownFiber);
#endif
  ::munmap(c.mapping, c.mappedBytes);
}

Strand* Strand::current() {
  return tCurrent;
}

void Strand::start(std::function<void()> work) {
  if (holdsWork_) throw std::logic_error("strand already holds work");
  work_ = std::move(work);
  holdsWork_ = true;
  begun_ = true;
  switchIn();
  rethrowFailure();
}

void Strand::resume() {
  if (!holdsWork_) return;
  switchIn();
  rethrowFailure();
}

void Strand::suspend() {
  Strand* strand = tCurrent;
  if (strand == nullptr) throw std::logic_error("suspend outside a strand");
  strand->switchOut(false);
}

void Strand::rethrowFailure() {
  if (!failure_) return;
  std::exception_ptr failure = std::exchange(failure_, nullptr);
  std::rethrow_exception(failure);
}

void Strand::entry() {
  Strand* self = tCurrent;
#ifdef VANTRO_STRAND_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &self->context_->callerBottom,
                                  &self->context_->callerSize);
#endif
  while (!self->quit_) {
    try {
      std::function<void()> work = std::move(self->work_);
      self->work_ = nullptr;
      work();
    } catch (...) {
      self->failure_ = std::current_exception();
    }
    self->holdsWork_ = false;
    self->switchOut(false);
  }
  self->switchOut(true);
}

void Strand::switchIn() {
  Context& c = *context_;
  c.callerStrand = tCurrent;
  tCurrent = this;
  HandledExceptions& handled = threadsHandledExceptions();
  c.callerHandled = handled;
  handled = c.ownHandled;
  // The strand runs with the signal mask its caller has now, not the one it had when it last ran
  // (a program that blocks a signal for its signal thread must keep it blocked here too).
  ::pthread_sigmask(SIG_SETMASK, nullptr, &c.own.uc_sigmask);
#ifdef VANTRO_STRAND_ASAN
  __sanitizer_start_switch_fiber(&c.callerFakeStack, c.stackBottom, kStackBytes);
#endif
#ifdef VANTRO_STRAND_TSAN
  c.callerFiber = __tsan_get_current_fiber();
  __tsan_switch_to_fiber(c.ownFiber, 0);
#endif
  switchContext(&c.caller, &c.own);
#ifdef VANTRO_STRAND_ASAN
  __sanitizer_finish_switch_fiber(c.callerFakeStack, nullptr, nullptr);
#endif
}

void Strand::switchOut(bool forGood) {
  Context& c = *context_;
  HandledExceptions& handled = threadsHandledExceptions();
  c.ownHandled = handled;
  handled = c.callerHandled;
  tCurrent = c.callerStrand;
#ifdef VANTRO_STRAND_ASAN
  __sanitizer_start_switch_fiber(forGood ? nullptr : &c.ownFakeStack, c.callerBottom, c.callerSize);
#else
  (void)forGood;
#endif
#ifdef VANTRO_STRAND_TSAN
  __tsan_switch_to_fiber(c.callerFiber, 0);
#endif
  switchContext(&c.own, &c.caller);
#ifdef VANTRO_STRAND_ASAN
  __sanitizer_finish_switch_fiber(c.ownFakeStack, &c.callerBottom, &c.callerSize);
#endif
}

}  // namespace vantro::platform
