// Plain clients of the stand-in service for its tests: JSON posts through httplib, raw sockets for
// the requests no well-behaved client sends, and the service's resident memory.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <build_settings.h>

namespace standin_client {

using Json = nlohmann::ordered_json;

struct Reply {
  int status = -1;  // -1: no reply
  std::string reason;
  std::string body;
  httplib::Headers headers;
  Json json() const { return Json::parse(body, nullptr, false); }
};

struct Session {
  std::string token;
  std::string userid;
};

inline Reply post(int port, const std::string& path, const Json& body, const Session& session = {}) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10);
  httplib::Headers headers;
  if (!session.token.empty() || !session.userid.empty()) {
    headers.emplace("token", session.token);
    headers.emplace("userid", session.userid);
  }
  auto res = client.Post(path.c_str(), headers, body.dump(), "application/json");
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.reason = res->reason;
  r.body = res->body;
  r.headers = res->headers;
  return r;
}

// A body sent as written: the JSON of the hostile cases cannot even be built in this process.
inline Reply postText(int port, const std::string& path, const std::string& body,
                      const Session& session = {}) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10);
  httplib::Headers headers;
  if (!session.token.empty()) {
    headers.emplace("token", session.token);
    headers.emplace("userid", session.userid);
  }
  auto res = client.Post(path.c_str(), headers, body, "application/json");
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = res->body;
  return r;
}

// An upload of `files` files of `bytes` bytes each under `name`, with the program's key, signed in
// when the session is.
inline Reply upload(int port, const Session& session, std::size_t bytes, int files = 1,
                    const std::string& name = "log.txt") {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(20);
  client.set_write_timeout(20);
  httplib::Headers headers;
  if (!session.token.empty()) headers = {{"token", session.token}, {"userid", session.userid}};
  httplib::MultipartFormDataItems items;
  for (int i = 0; i < files; ++i) items.push_back({"files[]", std::string(bytes, 'x'), name, ""});
  items.push_back({"appKey", std::string(build_settings::appKey), "", ""});
  auto res = client.Post("/fileUpload", headers, items);
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = res->body;
  r.headers = res->headers;
  return r;
}

// One normal request to each host, as the program makes them: /fetchNews on the account host,
// then the session's /user/sync on the application host. True when both were answered 200; the
// client waits long enough that only a service whose workers are all held fails it.
inline bool normalRequests(int accountPort, int appPort, const Session& session) {
  httplib::Client news("127.0.0.1", accountPort);
  news.set_read_timeout(15);
  const auto newsReply = news.Post("/fetchNews", R"({"lang":"en"})", "application/json");
  const bool newsOk = newsReply && newsReply->status == 200;
  return newsOk && post(appPort, "/user/sync", Json::object(), session).status == 200;
}

// A connected socket to the loopback port, with a receive window of about `window` bytes when one
// is given (a client that never reads soon has a small one, 4 KB); -1 when the connection failed.
inline int connectTo(int port, int window = 0) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (window > 0) ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

// Sends the text and reads until the peer closes or `timeoutMs` passes without data.
inline std::string exchange(int sock, const std::string& text, int timeoutMs = 5000) {
  ::send(sock, text.data(), text.size(), MSG_NOSIGNAL);
  std::string reply;
  char buf[4096];
  while (true) {
    pollfd p{sock, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) break;
    const ssize_t n = ::recv(sock, buf, sizeof(buf), 0);
    if (n <= 0) break;
    reply.append(buf, static_cast<std::size_t>(n));
  }
  return reply;
}

// A memory figure of a process in KiB, by its name in /proc/<pid>/status.
inline long memoryKiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// The resident memory of a process in KiB, now and at its peak so far.
inline long residentKiB(pid_t pid) {
  return memoryKiB(pid, "VmRSS");
}
inline long peakResidentKiB(pid_t pid) {
  return memoryKiB(pid, "VmHWM");
}

// The descriptors of a process that are sockets: its listeners and open connections.
inline int openSockets(pid_t pid) {
  int count = 0;
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(fd.path(), linkError).string().starts_with("socket:")) ++count;
  }
  return count;
}

inline Reply get(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  auto res = client.Get(path.c_str());
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = res->body;
  return r;
}

// A new e-mail account on the service, signed in.
inline Session signUp(int accountPort, const std::string& email, const std::string& password = "secret-1") {
  post(accountPort, "/registerEmail", {{"email", email}, {"pass", password}, {"langCode", "en"}});
  const Reply r = post(accountPort, "/login", {{"channel", 1}, {"data", email}, {"pass", password}});
  auto header = [&](const char* name) {
    const auto it = r.headers.find(name);
    return it == r.headers.end() ? std::string() : it->second;
  };
  return {header("token"), header("userid")};
}

}  // namespace standin_client
