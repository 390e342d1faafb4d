// What the network room's integration tests run against: a local server on a free loopback port
// (ngircd, or InspIRCd with Atheme services),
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
#include <ostream>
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
    // A user name every server takes, whatever the nick holds ("dj{").
    send("USER person 0 * :" + nick);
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

// The servers the network tests run against, each on loopback with a configuration of its own.
// ngircd is the plain one; InspIRCd says CASEMAPPING=ascii and can have Atheme services linked
// to it for SASL and NickServ.
enum class ServerKind { Ngircd, Inspircd };

inline std::string serverKindName(ServerKind kind) {
  return kind == ServerKind::Ngircd ? "ngircd" : "inspircd";
}

// How a test's parameter is printed (GoogleTest finds it by its namespace).
inline void PrintTo(ServerKind kind, std::ostream* out) {
  *out << serverKindName(kind);
}

// For TEST_P names: "ngircd", "inspircd".
struct ServerKindName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return serverKindName(info.param);
  }
};

struct ServerSetup {
  ServerKind kind = ServerKind::Ngircd;
  int nickLength = 30;
  // Atheme linked as services.test.local: NickServ, and SASL PLAIN through SaslServ
  // (InspIRCd only).
  bool services = false;
  // ngircd: an [SSL] section that gives the ports.
  std::string tlsSection;
  // InspIRCd: attributes of the <connect> class every client is in.
  std::string connectClass =
      "timeout=\"60\" pingfreq=\"120\" hardsendq=\"1048576\" softsendq=\"65536\" "
      "recvq=\"65536\" localmax=\"1000\" globalmax=\"1000\" threshold=\"1000\" "
      "commandrate=\"100000\" fakelag=\"no\"";
};

// Whether a client connecting to `port` is offered SASL: the services have linked.
inline bool offersSasl(int port, double seconds) {
  LineSource probe(connectTo(port));
  if (probe.fd() < 0) return false;
  const std::string line = "CAP LS 302\r\n";
  (void)!::send(probe.fd(), line.data(), line.size(), MSG_NOSIGNAL);
  return probe.waitFor("sasl", seconds).find(" LS ") != std::string::npos;
}

// A server on loopback (ngircd unless the setup says), started by start() and stopped with the
// object, its services too; nothing is left running.
class LocalServer {
 public:
  LocalServer(std::filesystem::path folder, int port, std::string tlsSection = {})
      : LocalServer(std::move(folder), port, ngircdWith(std::move(tlsSection))) {}
  LocalServer(std::filesystem::path folder, int port, ServerSetup setup)
      : folder_(std::move(folder)), port_(port), setup_(std::move(setup)) {}
  ~LocalServer() { stop(); }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  bool start() {
    log_ = ::open((folder_ / "server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (setup_.kind == ServerKind::Ngircd) {
      pid_ = spawn({"ngircd", "-n", "-f", writeNgircdConfig().string()}, -1, log_);
    } else {
      linkPort_ = freePort();
      // --runasroot: a container's tests may run as root; it changes nothing otherwise.
      pid_ = spawn(
          {"inspircd", "--nofork", "--runasroot", "--config=" + writeInspircdConfig().string()}, -1,
          log_);
    }
    if (!waitForPort()) return false;
    if (!setup_.services) return true;
    const std::filesystem::path data = folder_ / "atheme";
    std::filesystem::create_directories(data);
    servicesPid_ =
        spawn({"atheme-services", "-n", "-c", writeAthemeConfig().string(), "-D", data.string(),
               "-l", (folder_ / "atheme.log").string(), "-p", (folder_ / "atheme.pid").string()},
              -1, log_);
    // SASL is offered once the services have linked.
    const auto deadline = after(10);
    while (Clock::now() < deadline) {
      if (offersSasl(port_, 0.5)) return true;
      ::usleep(50'000);
    }
    return false;
  }

  void stop() {
    if (servicesPid_ > 0) stopChild(servicesPid_);
    servicesPid_ = -1;
    if (pid_ > 0) stopChild(pid_);
    pid_ = -1;
    if (log_ >= 0) ::close(log_);
    log_ = -1;
  }

  int port() const { return port_; }
  ServerKind kind() const { return setup_.kind; }
  const ServerSetup& setup() const { return setup_; }

 private:
  static ServerSetup ngircdWith(std::string tlsSection) {
    ServerSetup setup;
    setup.tlsSection = std::move(tlsSection);
    return setup;
  }

  bool waitForPort() {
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

  std::filesystem::path writeNgircdConfig() {
    const std::filesystem::path config = folder_ / "ngircd.conf";
    std::ofstream out(config);
    out << "[Global]\nName = irc.test.local\nInfo = test\nListen = 127.0.0.1\n"
        << (setup_.tlsSection.empty() ? "Ports = " + std::to_string(port_) + "\n" : "Ports =\n")
        << "MotdPhrase = test\nPidFile = " << (folder_ / "ngircd.pid").string() << "\n"
        << "[Limits]\nMaxNickLength = " << setup_.nickLength
        << "\nPingTimeout = 120\nPongTimeout = 20\nMaxConnectionsIP = 0\n"
        << "[Options]\nPAM = no\nIdent = no\nDNS = no\n"
        << setup_.tlsSection;
    return config;
  }

  std::filesystem::path writeInspircdConfig() {
    const std::filesystem::path config = folder_ / "inspircd.conf";
    const std::string link = std::to_string(linkPort_);
    std::ofstream out(config);
    out << "<server name=\"irc.test.local\" description=\"test\" network=\"TestNet\" id=\"0AA\">\n"
        << "<admin name=\"test\" nick=\"test\" email=\"test@localhost\">\n"
        << "<bind address=\"127.0.0.1\" port=\"" << port_ << "\" type=\"clients\">\n"
        << "<connect allow=\"*\" useident=\"no\" resolvehostnames=\"no\" " << setup_.connectClass
        << ">\n"
        << "<limits maxnick=\"" << setup_.nickLength << "\">\n"
        << "<options casemapping=\"ascii\">\n"
        << "<pid file=\"" << (folder_ / "inspircd.pid").string() << "\">\n"
        << "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" target=\""
        << (folder_ / "inspircd.log").string() << "\">\n"
        << "<dns server=\"127.0.0.1\" timeout=\"1\">\n"
        << "<module name=\"cap\">\n<module name=\"ircv3\">\n<module name=\"monitor\">\n";
    if (setup_.services) {
      out << "<bind address=\"127.0.0.1\" port=\"" << link << "\" type=\"servers\">\n"
          << "<module name=\"spanningtree\">\n<module name=\"services_account\">\n"
          << "<module name=\"sasl\">\n<sasl target=\"services.test.local\">\n"
          << "<uline server=\"services.test.local\" silent=\"yes\">\n"
          << "<link name=\"services.test.local\" ipaddr=\"127.0.0.1\" port=\"" << link
          << "\" allowmask=\"127.0.0.1\" sendpass=\"linkpass\" recvpass=\"linkpass\">\n";
    }
    return config;
  }

  std::filesystem::path writeAthemeConfig() {
    const std::filesystem::path config = folder_ / "atheme.conf";
    std::ofstream out(config);
    for (const char* module :
         {"protocol/inspircd", "backend/opensex", "crypto/posix", "nickserv/main",
          "nickserv/identify", "nickserv/register", "saslserv/main", "saslserv/plain"}) {
      out << "loadmodule \"modules/" << module << "\";\n";
    }
    out << "serverinfo {\n name = \"services.test.local\"; desc = \"test services\";\n"
        << " numeric = \"00A\"; recontime = 1; netname = \"TestNet\";\n"
        << " hidehostsuffix = \"users.test\"; adminname = \"test\"; adminemail = "
           "\"test@localhost\";\n"
        << " registeremail = \"noreply@localhost\"; mta = \"/bin/false\";\n"
        << " loglevel = { error; info; admin; network; }; maxlogins = 5; maxusers = 5;\n"
        << " mdlimit = 30; emaillimit = 10; emailtime = 300; auth = none; casemapping = ascii;\n"
        << "};\n"
        << "uplink \"irc.test.local\" {\n host = \"127.0.0.1\"; send_password = \"linkpass\";\n"
        << " receive_password = \"linkpass\"; port = " << linkPort_ << ";\n};\n"
        << "nickserv {\n nick = \"NickServ\"; user = \"NickServ\"; host = "
           "\"services.test.local\";\n"
        << " real = \"Nickname Services\"; maxnicks = 5; expire = 0;\n};\n"
        << "saslserv {\n nick = \"SaslServ\"; user = \"SaslServ\"; host = "
           "\"services.test.local\";\n"
        << " real = \"SASL\";\n};\n"
        << "general {\n helpchan = \"#help\"; flood_msgs = 0; flood_time = 10; kline_time = 7;\n"
        << " commit_interval = 5; uplink_sendq_limit = 1048576; language = \"en\";\n};\n";
    return config;
  }

  std::filesystem::path folder_;
  int port_;
  ServerSetup setup_;
  int linkPort_ = 0;
  pid_t pid_ = -1;
  pid_t servicesPid_ = -1;
  int log_ = -1;
};

// Registers the account `nick` with NickServ (the services must run); true once NickServ says so.
inline bool registerAccount(int port, const std::string& nick, const std::string& password) {
  RawClient client(port, nick);
  if (client.waitFor(" 001 ").empty()) return false;
  client.send("PRIVMSG NickServ :REGISTER " + password + " " + nick + "@example.com");
  const bool registered = !client.waitFor("is now registered", 10).empty();
  client.send("QUIT");
  client.waitFor("ERROR", 5);
  return registered;
}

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
