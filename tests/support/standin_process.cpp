#include "standin_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <chrono>
#include <stdexcept>

#include <httplib.h>

extern char** environ;

StandInProcess::StandInProcess() : StandInProcess(Options{}) {}

StandInProcess::StandInProcess(const Options& options) {
  start(options);
}

StandInProcess::~StandInProcess() {
  stop();
}

void StandInProcess::start(const Options& options) {
  std::vector<std::string> args = {OLLARO_STANDIN_BINARY};
  if (options.control) args.push_back("--control");
  // Each flag is passed only when its option differs from the header's default. Empty strings are
  // skipped, as is 0 for the three timeouts and the anonymous window, and -1 for the rest. So
  // uploadQuotaMb = 0 is passed, while requestTimeoutMs = 0 is not.
  if (!options.database.empty()) args.insert(args.end(), {"--db", options.database});
  if (!options.dataFolder.empty()) args.insert(args.end(), {"--data", options.dataFolder});
  if (!options.uploadFolder.empty()) args.insert(args.end(), {"--uploads", options.uploadFolder});
  for (const auto& admin : options.admins) args.insert(args.end(), {"--admin", admin});
  if (options.requestTimeoutMs > 0) {
    args.insert(args.end(), {"--request-timeout-ms", std::to_string(options.requestTimeoutMs)});
  }
  if (options.uploadQuotaFiles >= 0) {
    args.insert(args.end(), {"--upload-quota-files", std::to_string(options.uploadQuotaFiles)});
  }
  if (options.uploadQuotaMb >= 0)
    args.insert(args.end(), {"--upload-quota-mb", std::to_string(options.uploadQuotaMb)});
  if (options.replyTimeoutMs > 0) {
    args.insert(args.end(), {"--reply-timeout-ms", std::to_string(options.replyTimeoutMs)});
  }
  if (options.minReplyRate >= 0) {
    args.insert(args.end(), {"--min-reply-rate", std::to_string(options.minReplyRate)});
  }
  if (options.replyGraceMs >= 0) {
    args.insert(args.end(), {"--reply-grace-ms", std::to_string(options.replyGraceMs)});
  }
  if (options.maxWaitForRoomMs >= 0) {
    args.insert(args.end(), {"--max-wait-for-room-ms", std::to_string(options.maxWaitForRoomMs)});
  }
  if (options.anonymousUploadFiles >= 0) {
    args.insert(args.end(), {"--anonymous-upload-files", std::to_string(options.anonymousUploadFiles)});
  }
  if (options.anonymousUploadMb >= 0) {
    args.insert(args.end(), {"--anonymous-upload-mb", std::to_string(options.anonymousUploadMb)});
  }
  if (options.anonymousWindowMs > 0) {
    args.insert(args.end(), {"--anonymous-window-ms", std::to_string(options.anonymousWindowMs)});
  }
  if (options.savedItems >= 0) args.insert(args.end(), {"--saved-items", std::to_string(options.savedItems)});
  if (options.savedKb >= 0) args.insert(args.end(), {"--saved-kb", std::to_string(options.savedKb)});
  std::vector<char*> argv;
  // The argv pointers point into the strings held by args, so args must outlive posix_spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end, and both original pipe ends are
  // closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its own write end so that read returns 0 once the child closes its output or
  // ends, instead of blocking.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    error_ = "cannot start " + args[0];
    return;
  }
  pid_ = pid;

  // The first line on standard output names the bound ports.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls in 200 ms slices so the 20 s deadline is checked. A read of 0 or an error ends the loop
  // early, and the incomplete line then fails to parse below.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // With exceptions turned off, bad JSON yields a discarded value that is_object rejects. A
  // missing key reads as 0: for example, {"account":41234,"app":41235} leaves controlPort_ at 0,
  // and control() then throws.
  const auto ports = nlohmann::json::parse(line.substr(0, line.find('\n')), nullptr, false);
  if (!ports.is_object()) {
    error_ = "the stand-in did not report its ports: " + line;
    stop();
    return;
  }
  accountPort_ = ports.value("account", 0);
  appPort_ = ports.value("app", 0);
  controlPort_ = ports.value("control", 0);
}

bool StandInProcess::stop() {
  if (pid_ <= 0) return false;
  kill(pid_, SIGTERM);
  // The process's descriptor becomes readable when it ends; one that has not ended in 30 s (a
  // loaded machine still ends it in a fraction of that) is killed.
  int status = 0;
  bool killed = false;
  // A pidfd can be polled with a timeout, which waitpid cannot do. If pidfd_open fails, waitpid
  // below waits as long as the child takes.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (ended >= 0) {
    pollfd p{ended, POLLIN, 0};
    int rc;
    do {
      rc = poll(&p, 1, 30'000);
    } while (rc < 0 && errno == EINTR);
    close(ended);
    if (rc == 0) {
      kill(pid_, SIGKILL);
      killed = true;
    }
  }
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A child ended by SIGTERM itself is not WIFEXITED, so it returns false, just like one that was
  // killed or exited nonzero.
  return !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string StandInProcess::accountHost() const {
  return "http://127.0.0.1:" + std::to_string(accountPort_);
}
std::string StandInProcess::appHost() const {
  return "http://127.0.0.1:" + std::to_string(appPort_);
}

void StandInProcess::control(const char* method, const char* path, const std::string& body,
                             std::string* reply) {
  // A control port of 0 is what start leaves when the program reported no "control" port.
  if (controlPort_ == 0) throw std::logic_error("the stand-in was started without --control");
  httplib::Client client("127.0.0.1", controlPort_);
  client.set_connection_timeout(5);
  // Any method other than "GET" is sent as a POST carrying body as JSON.
  auto res = std::string(method) == "GET" ? client.Get(path) : client.Post(path, body, "application/json");
  if (!res || res->status != 200) {
    throw std::runtime_error(std::string("stand-in control ") + path + " failed" +
                             (res ? ": " + res->body : std::string()));
  }
  if (reply) *reply = res->body;
}

void StandInProcess::script(const nlohmann::json& rules) {
  control("POST", "/rules", rules.dump());
}
void StandInProcess::revokeTokens() {
  control("POST", "/revokeTokens", "{}");
}
nlohmann::ordered_json StandInProcess::signIn(const std::string& uuid) {
  std::string body;
  control("POST", "/signIn", nlohmann::json({{"uuid", uuid}}).dump(), &body);
  // The parse throws if the control listener replies with something that is not JSON.
  return nlohmann::ordered_json::parse(body);
}
void StandInProcess::reset() {
  control("POST", "/reset", "{}");
}

nlohmann::ordered_json StandInProcess::requests() {
  std::string body;
  control("GET", "/requests", "", &body);
  // If the reply object has no "requests" key, the non-const operator[] inserts one and returns
  // null.
  return nlohmann::ordered_json::parse(body)["requests"];
}

int StandInProcess::unusedPort() {
  // Binding to port 0 lets the kernel choose a free loopback port, which getsockname reads back.
  // Once the socket is closed, another process may claim that port.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}
