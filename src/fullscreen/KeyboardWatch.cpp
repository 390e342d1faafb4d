#include "fullscreen/KeyboardWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace vantro::fullscreen {

namespace {

// The write end of the watch's pipe, for the signal handlers.
volatile sig_atomic_t signalPipe = -1;

constexpr char kResized = 'r';
constexpr char kLeave = 'q';
constexpr char kStop = 's';

void tellWatch(char what) {
  const int fd = signalPipe;
  if (fd >= 0) [[maybe_unused]]
    const ssize_t written = write(fd, &what, 1);
}

void onResize(int) {
  const int saved = errno;
  tellWatch(kResized);
  errno = saved;
}

void onLeave(int) {
  const int saved = errno;
  tellWatch(kLeave);
  errno = saved;
}

constexpr std::array<int, 3> kLeaveSignals = {SIGTERM, SIGHUP, SIGINT};

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

KeyboardWatch::KeyboardWatch(platform::EventLoop& loop, Handlers handlers)
    : work_(loop), handlers_(std::move(handlers)) {
  if (pipe(pipe_) != 0) return;
  for (int fd : pipe_) fcntl(fd, F_SETFD, FD_CLOEXEC);
  fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  signalPipe = pipe_[1];
  install(SIGWINCH, onResize);
  for (int signal : kLeaveSignals) install(signal, onLeave);
  thread_ = std::thread([this] { watch(); });
}

KeyboardWatch::~KeyboardWatch() {
  work_.cancel();
  for (int signal : kLeaveSignals) ::signal(signal, SIG_DFL);
  ::signal(SIGWINCH, SIG_DFL);
  signalPipe = -1;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  taken_.notify_all();
  if (pipe_[1] >= 0) {
    const char stop = kStop;
    [[maybe_unused]] const ssize_t written = write(pipe_[1], &stop, 1);
  }
  if (thread_.joinable()) thread_.join();
  for (int fd : pipe_) {
    if (fd >= 0) close(fd);
  }
}

void KeyboardWatch::keysTaken() {
  {
    std::lock_guard lock(mutex_);
    waitingForLoop_ = false;
  }
  taken_.notify_all();
}

void KeyboardWatch::watch() {
  bool keyboardOpen = true;
  for (;;) {
    std::array<pollfd, 2> fds{};
    fds[0] = pollfd{pipe_[0], POLLIN, 0};
    fds[1] = pollfd{keyboardOpen ? STDIN_FILENO : -1, POLLIN, 0};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      std::array<char, 64> told{};
      const ssize_t count = read(pipe_[0], told.data(), told.size());
      for (ssize_t i = 0; i < count; ++i) {
        if (told[static_cast<std::size_t>(i)] == kStop) return;
        if (told[static_cast<std::size_t>(i)] == kResized) poster_.post(handlers_.resized);
        if (told[static_cast<std::size_t>(i)] == kLeave) poster_.post(handlers_.leave);
      }
    }
    if (!keyboardOpen) continue;
    if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (fds[1].revents & POLLIN) == 0) {
      // The terminal went away: nobody is left to type.
      keyboardOpen = false;
      poster_.post(handlers_.leave);
      continue;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      std::unique_lock lock(mutex_);
      waitingForLoop_ = true;
      lock.unlock();
      poster_.post(handlers_.keysWaiting);
      lock.lock();
      taken_.wait(lock, [this] { return !waitingForLoop_ || stopping_; });
      if (stopping_) return;
    }
  }
}

}  // namespace vantro::fullscreen
