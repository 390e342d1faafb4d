// What the network room's integration tests run against: a local ngircd on a free loopback port,
// raw-socket clients that talk to it the way people's clients do, and the program itself as a
// child process. Every wait is bounded by a deadline; nothing sleeps blindly.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestPaths.h"

extern char** environ;

namespace vantro::irc::testutil {

using Clock = std::chrono::steady_clock;

inline Clock::time_point after(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

inline int freePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

inline int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Lines read from a descriptor, with waits bounded by a deadline.
class LineSource {
 public:
  explicit LineSource(int fd = -1) : fd_(fd) {}
  ~LineSource() {
    if (fd_ >= 0) ::close(fd_);
  }
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  int fd() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    pending_.clear();
  }

  // Every line read so far, in order, and when each was read.
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<Clock::time_point>& times() const { return times_; }

  // Reads until a line (from `from` on) holds `text`, or `seconds` pass; the line, or "".
  std::string waitFor(std::string_view text, double seconds, std::size_t from = 0) {
    const auto deadline = after(seconds);
    for (;;) {
      for (std::size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].find(text) != std::string::npos) return lines_[i];
      }
      if (!readSome(deadline)) return {};
    }
  }

  // Reads whatever comes within `seconds`.
  void drain(double seconds) {
    const auto deadline = after(seconds);
    while (readSome(deadline)) {
    }
  }

 private:
  bool readSome(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || fd_ < 0) return false;
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(count));
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
      std::string line = pending_.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      times_.push_back(Clock::now());
      pending_.erase(0, end + 1);
    }
    return true;
  }

  int fd_;
  std::string pending_;
  std::vector<std::string> lines_;
  std::vector<Clock::time_point> times_;
};

// A person's client: registers, answers PINGs while it waits, sends raw lines.
class RawClient {
 public:
  RawClient(int port, const std::string& nick) : source_(connectTo(port)), nick_(nick) {
    send("NICK " + nick);
    send("USER " + nick + " 0 * :" + nick);
  }
  bool connected() const { return source_.fd() >= 0; }
  void send(const std::string& line) {
    const std::string framed = line + "\r\n";
    // A server that has closed the connection must not end the test with SIGPIPE.
    if (source_.fd() >= 0) (void)!::send(source_.fd(), framed.data(), framed.size(), MSG_NOSIGNAL);
  }
  std::string waitFor(std::string_view text, double seconds = 10, std::size_t from = 0) {
    const auto deadline = after(seconds);
    for (;;) {
      const std::size_t before = source_.lines().size();
      const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
      if (left <= 0) return {};
      std::string found = source_.waitFor(text, std::min(left, 0.5), from);
      for (std::size_t i = before; i < source_.lines().size(); ++i) {
        const std::string& line = source_.lines()[i];
        if (line.rfind("PING", 0) == 0) send("PONG" + line.substr(4));
      }
      if (!found.empty()) return found;
    }
  }
  std::size_t seen() const { return source_.lines().size(); }
  const std::vector<std::string>& lines() const { return source_.lines(); }
  const std::vector<Clock::time_point>& times() const { return source_.times(); }

 private:
  LineSource source_;
  std::string nick_;
};

inline pid_t spawn(const std::vector<std::string>& args, int stdinFd, int stdoutFd,
                   const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  for (const std::string& e : extraEnv) envStrings.push_back(e);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDERR_FILENO);
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ends a child and collects it, with a bound on the wait; the exit status, or -1.
inline int stopChild(pid_t pid, int signal = SIGTERM, double seconds = 5) {
  if (pid <= 0) return -1;
  ::kill(pid, signal);
  const auto deadline = after(seconds);
  int status = 0;
  while (Clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(10'000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// ngircd on loopback with a generated configuration: no PAM, no ident, no DNS.
class LocalServer {
 public:
  LocalServer(std::filesystem::path folder, int port, std::string tlsSection = {})
      : folder_(std::move(folder)), port_(port), tlsSection_(std::move(tlsSection)) {}
  ~LocalServer() { stop(); }

  bool start() {
    const std::filesystem::path config = folder_ / "ngircd.conf";
    std::ofstream out(config);
    out << "[Global]\nName = irc.test.local\nInfo = test\nListen = 127.0.0.1\n"
        << (tlsSection_.empty() ? "Ports = " + std::to_string(port_) + "\n" : "Ports =\n")
        << "MotdPhrase = test\nPidFile = " << (folder_ / "ngircd.pid").string() << "\n"
        << "[Limits]\nMaxNickLength = 30\nPingTimeout = 120\nPongTimeout = 20\nMaxConnectionsIP = "
           "0\n"
        << "[Options]\nPAM = no\nIdent = no\nDNS = no\n"
        << tlsSection_;
    out.close();
    log_ = ::open((folder_ / "ngircd.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_ = spawn({"ngircd", "-n", "-f", config.string()}, -1, log_);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      const int probe = connectTo(port_);
      if (probe >= 0) {
        ::close(probe);
        return true;
      }
      ::usleep(20'000);
    }
    return false;
  }

  void stop() {
    if (pid_ > 0) stopChild(pid_);
    pid_ = -1;
    if (log_ >= 0) ::close(log_);
    log_ = -1;
  }

  int port() const { return port_; }

 private:
  std::filesystem::path folder_;
  int port_;
  std::string tlsSection_;
  pid_t pid_ = -1;
  int log_ = -1;
};

// The program in line mode, its input a pipe the test writes the person's lines into.
class BotProcess {
 public:
  BotProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // A program that has ended must not end the test with SIGPIPE when it is typed to.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    std::vector<std::string> all = {platform::testutil::vantroProgram()};
    all.insert(all.end(), args.begin(), args.end());
    ::fcntl(in[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(out[0], F_SETFD, FD_CLOEXEC);
    pid_ = spawn(all, in[0], out[1], env);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_.reset(out[0]);
  }
  ~BotProcess() {
    if (input_ >= 0) ::close(input_);
    stopChild(pid_);
  }
  void type(const std::string& line) {
    const std::string framed = line + "\n";
    (void)!::write(input_, framed.data(), framed.size());
  }
  std::string waitFor(std::string_view text, double seconds = 10, std::size_t from = 0) {
    return output_.waitFor(text, seconds, from);
  }
  void drain(double seconds) { output_.drain(seconds); }
  std::size_t seen() const { return output_.lines().size(); }
  const std::vector<std::string>& lines() const { return output_.lines(); }
  // Ends the input and waits for the program to end; its exit status, or -1.
  int finish(double seconds = 10) {
    ::close(input_);
    input_ = -1;
    const auto deadline = after(seconds);
    int status = 0;
    while (Clock::now() < deadline) {
      output_.drain(0.05);
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
    }
    return -1;
  }
  pid_t pid() const { return pid_; }
  void forget() { pid_ = -1; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  LineSource output_;
};

}  // namespace vantro::irc::testutil
