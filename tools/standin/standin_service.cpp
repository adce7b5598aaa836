// The only translation unit that includes cpp-httplib.
#include "standin_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/service/wire_mask.h"
#include "capture_mask.h"
#include "database.h"
#include "head_gate.h"
#include "news_seed.h"
#include "secrets.h"
#include "upload_store.h"

namespace standin {
namespace {

// Captured requests are kept for tests; a long session must not grow without bound, in number or
// in bytes. A captured text longer than the field limit keeps its start only.
constexpr std::size_t kMaxCaptured = 5000;
constexpr std::size_t kMaxCapturedBytes = 16u << 20;
constexpr std::size_t kMaxCapturedField = 1u << 20;
// Of an uploaded file, only the start is captured: the upload itself is never held in memory.
constexpr std::size_t kMaxCapturedPart = 64u << 10;
// No application key is longer.
constexpr std::size_t kMaxAppKeyBytes = 1024;
// A new item's "clientKey": the program sends 32 hexadecimal digits.
constexpr std::size_t kMaxClientKeyBytes = 64;

// A request head (request line and headers) larger than this is refused.
constexpr std::size_t kMaxHeadBytes = 64u << 10;
// Workers serve requests that have arrived whole; waiting connections hold none. Uploads, whose
// bodies the worker reads as they arrive, have workers of their own.
constexpr int kWorkers = 8;
constexpr int kStreamWorkers = 2;
// Replies their clients have not taken yet, all together: past this, requests for large replies
// wait their turn, so clients that ask for large replies and read them slowly, or never, cannot
// fill the memory.
constexpr std::size_t kMaxUnsentReplies = 32u << 20;
// A request that waits for room too long, or finds too many waiting, is told to come back later.
constexpr std::chrono::seconds kRetryAfter{10};
// Connections waiting to be accepted: a burst of a thousand clients is held, not reset (the
// kernel caps it at net.core.somaxconn).
constexpr int kListenBacklog = 4096;

// A saved item comes back inside a sync reply, three levels deeper than in its save request
// ({"build": item} against {"userData": {"userBuilds": {"builds": [item]}}}): bodies are read with
// a limit that keeps every reply within the client's.
constexpr int kBodyDepth = bounded_json::kMaxDepth - 3;

// ------------------------------------------------------------------------------------------
// Connections: a socket stream that starts with what the head gate already read, remembers the
// raw request head (so captured headers keep their wire order, which httplib's header map loses),
// reads no more of a request than its body limit allows, and can be cut without a reply.

class Connection : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // Reads of the request end at `deadline`. Writes never wait: what the socket does not take at
  // once is kept, for the head gate to write as the client reads. A large reply takes its room
  // first (none: there is always room).
  Connection(int sock, Clock::time_point deadline, std::string buffered, ReplyRoom* room)
      : sock_(sock), readDeadline_(deadline), buffer_(std::move(buffered)), room_(room) {}

  bool is_readable() const override { return pos_ < buffer_.size() || waitUntil(POLLIN, readDeadline_); }
  bool is_writable() const override { return !aborted_ && !broken_; }

  ssize_t read(char* ptr, size_t size) override {
    if (consumed_ >= limit_) {
      // Past the body limit: the rest of the request is never read, so the socket cannot be reused.
      mustClose_ = true;
      return -1;
    }
    size = std::min<std::size_t>(size, limit_ - consumed_);
    if (pos_ == buffer_.size()) {
      if (!waitUntil(POLLIN, readDeadline_)) return -1;
      readFromSocket_ = true;
      buffer_.resize(4096);
      ssize_t n;
      do {
        n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        buffer_.clear();
        pos_ = 0;
        return n;
      }
      buffer_.resize(static_cast<std::size_t>(n));
      pos_ = 0;
    }
    const std::size_t n = std::min(size, buffer_.size() - pos_);
    std::memcpy(ptr, buffer_.data() + pos_, n);
    pos_ += n;
    consumed_ += n;
    if (recordingHead_) {
      head_.append(ptr, n);
      if (head_.find("\r\n\r\n") != std::string::npos) recordingHead_ = false;
    }
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // The request waits for room: it is answered when it is served again.
    if (waitsForRoom_ > 0) return static_cast<ssize_t>(size);
    const std::string_view data(ptr, size);
    if (!reason_.empty() && data.starts_with("HTTP/1.1 ")) {
      // httplib always writes the standard reason phrase; a scripted one replaces it here.
      const auto space = data.find(' ', 9);
      const auto eol = data.find("\r\n");
      if (space != std::string_view::npos && eol != std::string_view::npos && space < eol) {
        const std::string rewritten = std::string(data.substr(0, space + 1)) + std::exchange(reason_, {}) +
                                      std::string(data.substr(eol));
        return queue(rewritten) ? static_cast<ssize_t>(size) : -1;
      }
    }
    return queue(data) ? static_cast<ssize_t>(size) : -1;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
  socket_t socket() const override { return sock_; }

  void setReason(std::string reason) { reason_ = std::move(reason); }
  // What was read past the request served, for the next one on this socket.
  std::string takeUnread() { return buffer_.substr(pos_); }
  // What of the reply the socket has not taken yet.
  Unsent takeUnsent() { return std::move(unsent_); }
  // What the socket took at once.
  std::size_t sent() const { return sent_; }
  // Bytes of `text` written from now on are kept by reference when the socket does not take them
  // at once: the reply's body is a text that other replies share.
  void shareBody(std::shared_ptr<const std::string> text) { body_ = std::move(text); }
  // A write failed: the client has gone.
  bool broken() const { return broken_; }
  // The body may take `bytes` more after what has been read so far (the head, once the headers
  // are parsed).
  void limitBody(std::size_t bytes) { limit_ = consumed_ + bytes; }
  // The reply ends the connection: the request's body was refused unread.
  void closeAfterReply() { mustClose_ = true; }
  // Whether a reply of about `bytes` (that shares the text `shared`, if made already) may be made
  // and written now.
  bool roomFor(std::size_t bytes, const void* shared) {
    askedForRoom_ = true;
    return room_ == nullptr || room_->take(bytes, shared);
  }
  bool askedForRoom() const { return askedForRoom_; }
  // The request is to wait for room for a reply of about `bytes`: nothing is written, and the
  // gate gets the whole request back. False when that cannot be, as some of the request was read
  // from the socket (its body, read as it came).
  bool waitForRoom(std::size_t bytes) {
    if (readFromSocket_) return false;
    waitsForRoom_ = bytes;
    return true;
  }
  std::size_t waitsForRoom() const { return waitsForRoom_; }
  // The whole request, when it waits for room: all of it came with the connection.
  std::string takeRequest() { return std::move(buffer_); }
  bool mustClose() const { return mustClose_; }

  // The request's header lines in the order they arrived.
  std::vector<std::pair<std::string, std::string>> headers() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(head_);
    std::string line;
    std::getline(lines, line);  // request line
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) break;
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      const auto start = value.find_first_not_of(" \t");
      value = start == std::string::npos ? std::string() : value.substr(start);
      out.emplace_back(line.substr(0, colon), value);
    }
    return out;
  }

  // Closes the connection at once; whatever the handler then writes is lost.
  void abort() {
    aborted_ = true;
    ::shutdown(sock_, SHUT_RDWR);
  }
  bool aborted() const { return aborted_; }

 private:
  // Sends what the socket takes without waiting and keeps the rest, behind anything kept before.
  bool queue(std::string_view data) {
    while (unsent_.empty() && !data.empty()) {
      const ssize_t n = ::send(sock_, data.data(), data.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        sent_ += static_cast<std::size_t>(n);
        data.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      broken_ = true;
      return false;
    }
    if (data.empty()) return true;
    // A stretch of the shared body that continues what is kept of it (or starts it) is kept by
    // reference; anything else is copied, after the shared stretch when there is one.
    const char* bodyStart = body_ ? body_->data() : nullptr;
    const bool inBody =
        bodyStart && data.data() >= bodyStart && data.data() + data.size() <= bodyStart + body_->size();
    const std::size_t offset = inBody ? static_cast<std::size_t>(data.data() - bodyStart) : 0;
    if (inBody && (!unsent_.shared || unsent_.sharedTo == offset)) {
      if (!unsent_.shared) {
        unsent_.shared = body_;
        unsent_.sharedFrom = offset;
      }
      unsent_.sharedTo = offset + data.size();
      return true;
    }
    if (unsent_.shared) {
      unsent_.own.append(*unsent_.shared, unsent_.sharedFrom, unsent_.sharedTo - unsent_.sharedFrom);
      unsent_.shared.reset();
      unsent_.sharedFrom = unsent_.sharedTo = 0;
    }
    unsent_.own.append(data);
    return true;
  }

  bool waitUntil(short events, Clock::time_point deadline) const {
    pollfd p{sock_, events, 0};
    int rc;
    do {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      rc = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, 60'000)));
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
  }

  void address(bool local, std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    const int rc = local ? ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                         : ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
      const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
      ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof(text));
      port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
      const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
      ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof(text));
      port = ntohs(a->sin6_port);
    }
    ip = text;
  }

  int sock_;
  Clock::time_point readDeadline_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t consumed_ = 0;
  // Until the headers are parsed: the head gate's limit and the largest body any path takes.
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
  bool mustClose_ = false;
  std::string head_;
  bool recordingHead_ = true;
  bool aborted_ = false;
  bool broken_ = false;
  Unsent unsent_;
  std::shared_ptr<const std::string> body_;
  std::string reason_;
  ReplyRoom* room_;
  std::size_t sent_ = 0;
  bool readFromSocket_ = false;
  bool askedForRoom_ = false;
  std::size_t waitsForRoom_ = 0;
};

// The connection the current worker thread is serving; handlers run on that thread.
thread_local Connection* tlsConnection = nullptr;

// Runs the accept loop's hand-over on the accepting thread itself: handing a socket to the head
// gate never blocks, so httplib's own worker pool would only sit idle.
class InlineQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

// An httplib server whose accepted sockets wait in the head gate and are served one request at a
// time through Connection.
class RecordingServer : public httplib::Server {
 public:
  explicit RecordingServer(HeadGate& gate) : gate_(gate) {
    new_task_queue = [] { return new InlineQueue; };
  }

  // Serves the requests in `buffered` on `sock` in this thread, within the request time-out; what
  // the socket does not take at once of the replies is lost. True when the socket is still open;
  // otherwise it is closed.
  bool serveBuffered(int sock, std::string buffered) {
    const auto deadline = Connection::Clock::now() + std::chrono::milliseconds(read_timeout_sec_ * 1000);
    Served served = serve(sock, std::move(buffered), deadline, nullptr);
    while (served.keepOpen && served.unsent.empty() && !served.unread.empty() &&
           frameRequest(served.unread, std::numeric_limits<std::size_t>::max()).kind !=
               RequestFrame::Kind::incomplete) {
      served = serve(sock, std::move(served.unread), deadline, nullptr);
    }
    if (served.keepOpen && served.unsent.empty()) return true;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return false;
  }

  // After binding: the library listens with a backlog of five, which a burst overflows.
  void widenBacklog() { ::listen(svr_sock_, kListenBacklog); }

 private:
  bool process_and_close_socket(socket_t sock) override {
    gate_.add(sock, {},
              [this](int s, std::string buffered, Connection::Clock::time_point deadline, ReplyRoom& room) {
                return serve(s, std::move(buffered), deadline, &room);
              });
    return true;
  }

  Served serve(int sock, std::string buffered, Connection::Clock::time_point deadline, ReplyRoom* room) {
    Connection conn(sock, deadline, std::move(buffered), room);
    tlsConnection = &conn;
    const bool stopping = svr_sock_ == INVALID_SOCKET;
    bool connectionClosed = false;
    const bool ok = process_request(conn, stopping, connectionClosed, nullptr);
    tlsConnection = nullptr;
    Served served;
    if (conn.waitsForRoom() > 0 && !conn.aborted() && !stopping) {
      served.keepOpen = true;
      served.unread = conn.takeRequest();
      served.waitsForRoom = conn.waitsForRoom();
      return served;
    }
    if (conn.aborted() || conn.broken()) return served;
    served.unsent = conn.takeUnsent();
    served.sent = conn.sent();
    served.keepOpen = ok && !connectionClosed && !stopping && !conn.mustClose();
    if (served.keepOpen) served.unread = conn.takeUnread();
    return served;
  }

  HeadGate& gate_;
};

// ------------------------------------------------------------------------------------------
// Scripted replies and captured requests.

struct Rule {
  std::string host;  // "account", "app" or empty for both
  std::string path;
  std::optional<int> status;
  std::string reason;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  int delayMs = 0;
  bool close = false;
  // The request is handled (a save is stored), then the connection closes without the answer.
  bool lostReply = false;
  int remaining = -1;  // requests left before the rule expires; -1 never
};

class Script {
 public:
  void add(const Json& ruleJson) {
    Rule rule;
    rule.host = ruleJson.value("host", "");
    rule.path = ruleJson.at("path").get<std::string>();
    if (ruleJson.contains("status")) rule.status = ruleJson["status"].get<int>();
    rule.reason = ruleJson.value("reason", "");
    if (ruleJson.contains("headers")) {
      const auto& headers = ruleJson["headers"];
      if (headers.is_object()) {
        for (const auto& [name, value] : headers.items())
          rule.headers.emplace_back(name, value.get<std::string>());
      } else {
        for (const auto& h : headers)
          rule.headers.emplace_back(h.at(0).get<std::string>(), h.at(1).get<std::string>());
      }
    }
    if (ruleJson.contains("body") && ruleJson["body"].is_string())
      rule.body = ruleJson["body"].get<std::string>();
    rule.delayMs = ruleJson.value("delayMs", 0);
    rule.close = ruleJson.value("close", false);
    rule.lostReply = ruleJson.value("lostReply", false);
    rule.remaining = ruleJson.value("times", -1);
    std::lock_guard lock(mutex_);
    // A newer rule for the same path and host replaces the older one.
    std::erase_if(rules_, [&](const Rule& r) { return r.path == rule.path && r.host == rule.host; });
    rules_.push_back(std::move(rule));
  }

  // The rule that applies to this request, counted as used.
  std::optional<Rule> take(const std::string& host, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
      if (it->path != path || (!it->host.empty() && it->host != host)) continue;
      Rule rule = *it;
      if (it->remaining > 0 && --it->remaining == 0) rules_.erase(it);
      return rule;
    }
    return std::nullopt;
  }

  // Keeps the request, `bytes` long as counted by the caller, dropping the oldest ones past the
  // limits.
  void capture(Json request, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    captured_.push_back({std::move(request), bytes});
    capturedBytes_ += bytes;
    while (captured_.size() > kMaxCaptured || (capturedBytes_ > kMaxCapturedBytes && captured_.size() > 1)) {
      capturedBytes_ -= captured_.front().bytes;
      captured_.pop_front();
    }
  }

  Json captured() {
    std::lock_guard lock(mutex_);
    Json list = Json::array();
    for (const auto& r : captured_) list.push_back(r.request);
    return list;
  }

  void reset() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    captured_.clear();
    capturedBytes_ = 0;
  }

 private:
  struct Captured {
    Json request;
    std::size_t bytes;
  };
  std::mutex mutex_;
  std::vector<Rule> rules_;
  std::deque<Captured> captured_;
  std::size_t capturedBytes_ = 0;
};

// ------------------------------------------------------------------------------------------
// Small helpers for handlers.

void replyJson(httplib::Response& res, const Json& body) {
  res.status = 200;
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void replyError(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(message, "text/plain; charset=utf-8");
}

// A save based on a version that another save has replaced since. `members` (when any) go with the
// message as JSON: {"message", members...}.
void replyConflict(httplib::Response& res, const Json& members = Json::object()) {
  const std::string message = "Another save has changed this since the version the save is based on.";
  if (members.empty()) return replyError(res, 409, message);
  Json body = {{"message", message}};
  body.update(members);
  res.status = 409;
  res.set_content(body.dump(), "application/json");
}

// A save that would take the account past what it may keep.
void replyOverLimit(httplib::Response& res, const SavedLimits& limits) {
  replyError(res, 413,
             "The account may keep " + std::to_string(limits.itemsPerCollection) + " items of each kind, " +
                 std::to_string(limits.itemBytes >> 10) + " KB per item and " +
                 std::to_string(limits.accountBytes >> 10) + " KB in all.");
}

// The JSON object of a request body: an empty body counts as {}; anything else, nested too
// deeply included, is none.
std::optional<Json> bodyObject(const httplib::Request& req) {
  if (req.body.empty()) return Json::object();
  try {
    Json parsed = bounded_json::parseOrdered(req.body, kBodyDepth);
    if (parsed.is_object()) return std::optional<Json>(std::move(parsed));
  } catch (const DecodeError&) {
  }
  return std::nullopt;
}

// A captured text: as it came, or its start when it is longer than the field limit.
std::string capturedText(const std::string& text) {
  if (text.size() <= kMaxCapturedField) return text;
  return text.substr(0, kMaxCapturedField) + "…(" + std::to_string(text.size()) + " bytes)";
}

std::string textMember(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::int64_t> intMember(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

std::optional<std::int64_t> parseUserId(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isWithin(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  const auto r = std::filesystem::weakly_canonical(root);
  const auto c = std::filesystem::weakly_canonical(candidate);
  auto rit = r.begin();
  auto cit = c.begin();
  for (; rit != r.end(); ++rit, ++cit) {
    if (rit->empty()) continue;
    if (cit == c.end() || *rit != *cit) return false;
  }
  return true;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

// ------------------------------------------------------------------------------------------

struct Service::Impl {
  explicit Impl(ServiceOptions o)
      : options(std::move(o)),
        gate({.requestTimeout = std::chrono::milliseconds(options.requestTimeoutMs),
              .maxHeadBytes = kMaxHeadBytes,
              .maxBufferedBody = options.jsonBodyLimit,
              .workers = kWorkers,
              .streamWorkers = kStreamWorkers,
              .minReplyRate = options.minReplyRate,
              .replyGrace = std::chrono::milliseconds(options.replyGraceMs),
              .replyTimeout = std::chrono::milliseconds(options.replyTimeoutMs),
              .maxUnsentTotal = kMaxUnsentReplies,
              .maxWaitForRoom = std::chrono::milliseconds(options.maxWaitForRoomMs),
              .retryAfter = kRetryAfter}),
        account(gate),
        app(gate) {}

  ServiceOptions options;
  std::unique_ptr<Database> db;
  std::unique_ptr<UploadStore> uploads;
  Script script;
  std::mutex filesMutex;
  std::map<std::string, std::weak_ptr<const std::string>> filesSent;
  // Declared before the servers whose sockets it holds.
  HeadGate gate;
  RecordingServer account;
  RecordingServer app;
  httplib::Server control;
  std::vector<std::thread> threads;
  int accountPort = 0;
  int appPort = 0;
  int controlPort = 0;
  std::atomic<bool> running{false};
  bool configured = false;

  // Routes and limits of both hosts, once.
  void configure();

  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  // A handler of an authenticated path also receives the signed-in account's id; the body is its
  // own to move from.
  using AuthHandler = std::function<void(const httplib::Request&, httplib::Response&, std::int64_t, Json&)>;

  // Captures the request, then applies a scripted rule or runs the real handler.
  Handler wrap(const std::string& host, Handler handler) {
    return [this, host, handler](const httplib::Request& req, httplib::Response& res) {
      capture(host, req);
      respond(host, req, res, [&] { handler(req, res); });
    };
  }

  // The scripted rule of the request, if one applies, around the real answer `real`.
  void respond(const std::string& host, const httplib::Request& req, httplib::Response& res,
               const std::function<void()>& real) {
    const auto rule = script.take(host, req.path);
    if (rule && rule->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(rule->delayMs));
    if (rule && (rule->close || rule->lostReply)) {
      if (rule->lostReply) real();
      if (tlsConnection) tlsConnection->abort();
      return;
    }
    if (rule && rule->status) {
      res.status = *rule->status;
      res.body = rule->body.value_or("");
    } else {
      real();
      if (rule && rule->body) res.body = *rule->body;
    }
    if (rule && !rule->reason.empty() && tlsConnection) tlsConnection->setReason(rule->reason);
    if (rule) {
      for (const auto& [name, value] : rule->headers) {
        res.headers.erase(name);
        res.set_header(name, value);
      }
    }
  }

  struct CapturedPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;  // its start, at most kMaxCapturedPart
  };

  // Only for tests (with the control listener), and with the masks of the client's log: nothing
  // captured holds a password, a sign-in token or an authorisation code, whatever the body's form.
  void capture(const std::string& host, const httplib::Request& req) {
    if (!options.control) return;
    std::vector<CapturedPart> parts;
    for (const auto& [name, file] : req.files) {
      parts.push_back({name, file.filename, file.content_type, file.content.substr(0, kMaxCapturedPart)});
    }
    capture(host, req, req.is_multipart_form_data() ? std::string() : capturedBody(req.path, req.body),
            std::move(parts));
  }

  void capture(const std::string& host, const httplib::Request& req, std::string body,
               std::vector<CapturedPart> parts) {
    if (!options.control) return;
    std::size_t bytes = body.size();
    Json headers = Json::array();
    if (tlsConnection) {
      for (const auto& [name, value] : tlsConnection->headers()) {
        std::string shown =
            wire_mask::isSecretHeader(name) ? std::string(wire_mask::kMask) : capturedText(value);
        bytes += name.size() + shown.size();
        headers.push_back({name, std::move(shown)});
      }
    }
    // Listed by name, as the service reads them.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const CapturedPart& a, const CapturedPart& b) { return a.name < b.name; });
    Json partList = Json::array();
    for (auto& part : parts) {
      if (secretPart(req.path, part.name)) part.content = wire_mask::kMask;
      bytes += part.name.size() + part.filename.size() + part.contentType.size() + part.content.size();
      partList.push_back({{"name", std::move(part.name)},
                          {"filename", std::move(part.filename)},
                          {"contentType", std::move(part.contentType)},
                          {"content", std::move(part.content)}});
    }
    script.capture({{"host", host},
                    {"method", req.method},
                    {"path", req.path},
                    {"headers", std::move(headers)},
                    {"body", std::move(body)},
                    {"parts", std::move(partList)}},
                   bytes);
  }

  // Refuses a body larger than its path takes before a byte of it is read: 1 MB for the JSON
  // paths, the upload limit for uploads. A body without a length is cut off at the same limit.
  httplib::Server::HandlerResponse limitBody(const httplib::Request& req, httplib::Response& res) {
    const std::size_t limit = req.path == "/fileUpload" ? options.uploadLimit : options.jsonBodyLimit;
    if (tlsConnection) tlsConnection->limitBody(limit);
    const std::string length = req.get_header_value("Content-Length");
    if (length.empty()) return httplib::Server::HandlerResponse::Unhandled;
    char* end = nullptr;
    errno = 0;
    const unsigned long long declared = std::strtoull(length.c_str(), &end, 10);
    if (errno == 0 && end != length.c_str() && declared <= limit)
      return httplib::Server::HandlerResponse::Unhandled;
    replyError(res, 413, "The request body is larger than " + std::to_string(limit) + " bytes.");
    if (tlsConnection) tlsConnection->closeAfterReply();
    res.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
  }

  // The account id of a request that carries a valid "token" for its "userid".
  std::optional<std::int64_t> authenticate(const httplib::Request& req) {
    const auto id = parseUserId(req.get_header_value("userid"));
    if (!id || !db->checkToken(*id, req.get_header_value("token"))) return std::nullopt;
    return id;
  }

  Handler authed(AuthHandler handler) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      const auto id = authenticate(req);
      if (!id) return replyError(res, 401, "Sign-in token is missing or invalid.");
      auto body = bodyObject(req);
      if (!body) return replyError(res, 400, "The request body is not a JSON object.");
      handler(req, res, *id, *body);
    };
  }

  Handler open(std::function<void(const httplib::Request&, httplib::Response&, const Json&)> handler) {
    return [handler](const httplib::Request& req, httplib::Response& res) {
      const auto body = bodyObject(req);
      if (!body) return replyError(res, 400, "The request body is not a JSON object.");
      handler(req, res, *body);
    };
  }

  std::string accountBase() const { return "http://127.0.0.1:" + std::to_string(accountPort); }

  // --- Account host -------------------------------------------------------------------------

  void routeAccount() {
    auto post = [this](const char* path, Handler h) { account.Post(path, wrap("account", std::move(h))); };

    post("/login", open([this](const httplib::Request&, httplib::Response& res, const Json& body) {
           const auto channel = intMember(body, "channel");
           const std::string data = textMember(body, "data");
           if (channel == kChannelEmail) {
             const auto id = db->checkEmailPassword(data, textMember(body, "pass"));
             if (!id) return replyError(res, 401, "Wrong e-mail address or password.");
             const auto acc = db->account(*id);
             res.set_header("token", db->issueToken(*id));
             res.set_header("userid", std::to_string(*id));
             return replyJson(res, {{"uuid", acc ? acc->uuid : std::string()}});
           }
           if (channel == kChannelApple) {
             if (data.empty()) return replyError(res, 400, "Missing authorisation code.");
             // The external identity that the code stands for; empty once another account
             // has bound it, as the real service answers.
             const std::string uuid = appleIdentity(data);
             return replyJson(res, {{"uuid", db->externalOwner(kChannelApple, uuid) ? std::string() : uuid}});
           }
           replyError(res, 400, "Unsupported sign-in channel.");
         }));

    post("/registerEmail", open([this](const httplib::Request&, httplib::Response& res, const Json& body) {
           const std::string email = textMember(body, "email");
           const std::string pass = textMember(body, "pass");
           if (email.find('@') == std::string::npos || pass.empty()) {
             return replyError(res, 400, "An e-mail address and a password are needed.");
           }
           if (!db->createEmailAccount(email, pass, textMember(body, "nickname"))) {
             return replyError(res, 409, "This e-mail address is already registered.");
           }
           replyJson(res, Json::object());
         }));

    post("/forgetPassword", open([this](const httplib::Request&, httplib::Response& res, const Json& body) {
           // Recorded only: the stand-in sends no mail. The answer is the same for unknown
           // addresses, so it does not tell which addresses have accounts.
           db->recordPasswordReset(textMember(body, "email"), textMember(body, "langCode"));
           replyJson(res, Json::object());
         }));

    post("/user/autoLogin", authed([](const httplib::Request&, httplib::Response& res, std::int64_t,
                                      const Json&) { replyJson(res, Json::object()); }));

    post("/user/fetchUserInfo",
         authed([this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json&) {
           const auto acc = db->account(id);
           if (!acc) return replyError(res, 404, "No such account.");
           Json info = {{"nickName", acc->nickname},
                        {"imgUrl", acc->imgUrl},
                        {"createTime", acc->createTimeNs},
                        {"email", acc->email ? Json(*acc->email) : Json(nullptr)},
                        {"binds", acc->binds}};
           replyJson(res, {{"userInfo", info}});
         }));

    post("/user/bindAccountEmail",
         authed([this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json& body) {
           const std::string email = textMember(body, "email");
           const std::string pass = textMember(body, "pass");
           if (email.find('@') == std::string::npos || pass.empty()) {
             return replyError(res, 400, "An e-mail address and a password are needed.");
           }
           if (db->bindEmail(id, email, pass) != Outcome::Ok) {
             return replyError(res, 409, "This e-mail address cannot be bound.");
           }
           replyJson(res, Json::object());
         }));

    post("/user/bindAccountThirdParty",
         authed([this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json& body) {
           const auto channel = intMember(body, "channel");
           const std::string uuid = textMember(body, "uuid");
           if (!channel || *channel < 2 || *channel > 4 || uuid.empty()) {
             return replyError(res, 400, "A channel of 2 to 4 and a uuid are needed.");
           }
           if (db->bindThirdParty(id, static_cast<int>(*channel), uuid) != Outcome::Ok) {
             return replyError(res, 409, "This account is already bound.");
           }
           replyJson(res, Json::object());
         }));

    post("/user/modifyPassword", authed([this](const httplib::Request& req, httplib::Response& res,
                                               std::int64_t id, const Json& body) {
           if (intMember(body, "ptid") != id) return replyError(res, 403, "The user id does not match.");
           const std::string newPass = textMember(body, "newPass");
           if (newPass.empty()) return replyError(res, 400, "A new password is needed.");
           // Every other sign-in of the account ends: whoever knew the old password is out.
           switch (
               db->modifyPassword(id, textMember(body, "oldPass"), newPass, req.get_header_value("token"))) {
             case Outcome::Ok:
               return replyJson(res, Json::object());
             case Outcome::Denied:
               return replyError(res, 403, "The old password is wrong.");
             default:
               return replyError(res, 400, "This account has no password.");
           }
         }));

    post("/user/deleteAccount",
         authed([this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json&) {
           db->deleteAccount(id);
           replyJson(res, Json::object());
         }));

    post("/fetchNews", open([this](const httplib::Request&, httplib::Response& res, const Json& body) {
           const std::string lang = textMember(body, "lang");
           Json news = db->news(lang.empty() ? "en" : lang);
           // Pictures are stored by path: they are served here, on whatever port this run has.
           for (Json& item : news) {
             const std::string thumb = item.value("thumbImageUrl", "");
             if (thumb.starts_with("/")) item["thumbImageUrl"] = accountBase() + thumb;
           }
           replyJson(res, {{"news", news}});
         }));
    account.Get(R"(/news/pictures/(\d{1,9})\.png)",
                wrap("account", [](const httplib::Request& req, httplib::Response& res) {
                  const auto png = newsPicture(std::stoll(req.matches[1].str()));
                  if (!png) return replyError(res, 404, "No such picture.");
                  res.set_content(reinterpret_cast<const char*>(png->data()), png->size(), "image/png");
                }));

    post("/downloadClient", open([this](const httplib::Request&, httplib::Response& res, const Json&) {
           replyJson(res, {{"url", accountBase() + "/client"}});
         }));
    account.Get("/client", wrap("account", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content("The local stand-in service offers no client download.\n", "text/plain");
                }));

    post("/fetchDataFiles", open([this](const httplib::Request&, httplib::Response& res, const Json&) {
           replyJson(res, dataFiles());
         }));
    account.Get(R"(/files/(.+))",
                wrap("account", [this](const httplib::Request& req, httplib::Response& res) {
                  serveFile(req.matches[1].str(), res);
                }));

    account.Post("/fileUpload", [this](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) { upload(req, res, reader); });
  }

  // The version object of the served data set. A "version" file in the folder is used as it
  // is (with "url" pointed here); without one, every file is listed with its MD5.
  Json dataFiles() {
    Json result = {{"url", accountBase() + "/files/"},
                   {"majorVersion", 12},
                   {"clientVersion", ""},
                   {"files", Json::array()}};
    if (options.dataFolder.empty()) return result;
    const auto versionText = readFile(options.dataFolder / "version");
    if (versionText) {
      Json parsed;
      try {
        parsed = bounded_json::parseOrdered(*versionText);
      } catch (const DecodeError&) {
      }
      if (parsed.is_object()) {
        parsed["url"] = result["url"];
        Json ordered = {{"url", parsed["url"]},
                        {"majorVersion", parsed.value("majorVersion", Json(12))},
                        {"clientVersion", parsed.value("clientVersion", Json(""))},
                        {"files", parsed.value("files", Json::array())}};
        return ordered;
      }
    }
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(options.dataFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const auto content = readFile(it->path());
      if (!content) continue;
      const std::string md5 = md5Hex(*content);
      result["files"].push_back(
          {{"originFile", it->path().lexically_relative(options.dataFolder).generic_string()},
           {"saltedFile", md5},
           {"md5", md5},
           {"minorVersion", 1}});
    }
    return result;
  }

  void serveFile(const std::string& salted, httplib::Response& res) {
    if (options.dataFolder.empty()) return replyError(res, 404, "No data set is served.");
    // Only names listed in the version object are served, and only inside the data folder.
    const Json files = dataFiles()["files"];
    for (const auto& entry : files) {
      if (!entry.is_object() || entry.value("saltedFile", "") != salted) continue;
      const auto path = options.dataFolder / entry.value("originFile", "");
      if (!isWithin(options.dataFolder, path)) break;
      std::error_code error;
      const auto size = std::filesystem::file_size(path, error);
      if (error) break;
      std::shared_ptr<const std::string> text;
      if (!sharedFile(path, size, res, text)) return;
      if (!text) break;
      if (tlsConnection) tlsConnection->shareBody(text);
      res.set_content_provider(text->size(), "application/octet-stream",
                               [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(text->data() + offset, length);
                               });
      return;
    }
    replyError(res, 404, "No such file.");
  }

  // The text of a data file of `size` bytes, shared by every reply that sends it: many clients of
  // one file cost one copy of it, read once. False when there is no room for it now (the request
  // waits, or is answered 503); `text` is empty when the file cannot be read.
  bool sharedFile(const std::filesystem::path& path, std::size_t size, httplib::Response& res,
                  std::shared_ptr<const std::string>& text) {
    std::lock_guard lock(filesMutex);
    std::erase_if(filesSent, [](const auto& entry) { return entry.second.expired(); });
    auto& kept = filesSent[path.string()];
    text = kept.lock();
    if (!roomFor(res, size, text.get())) return false;
    if (text) return true;
    auto content = readFile(path);
    if (!content) return true;
    text = std::make_shared<const std::string>(std::move(*content));
    kept = text;
    return true;
  }

  // Whether a reply of about `bytes` (sharing the text `shared`, when it is made already) may be
  // made now. When not, the request waits in the gate for room and nothing is answered now; one
  // that cannot wait (its body was read as it came) is answered 503.
  bool roomFor(httplib::Response& res, std::size_t bytes, const void* shared = nullptr) {
    if (!tlsConnection || tlsConnection->roomFor(bytes, shared)) return true;
    if (tlsConnection->waitForRoom(bytes)) return false;
    replyError(res, 503, "The service is busy: try again later.");
    res.set_header("Retry-After", std::to_string(kRetryAfter.count()));
    return false;
  }

  // The reply of a request that changes nothing takes room by its size once it is made, unless
  // its handler took room before making it (a sync, a data file); without room the request waits,
  // unanswered, and is served again. The replies of requests that change something are a few
  // hundred bytes at most, and go whatever the room: serving such a request again would store its
  // change twice.
  void roomAfterMaking(const httplib::Request& req, httplib::Response& res) {
    if (!tlsConnection || tlsConnection->askedForRoom() || !changesNothing(req)) return;
    if (!tlsConnection->roomFor(res.body.size(), nullptr)) tlsConnection->waitForRoom(res.body.size());
  }

  static bool changesNothing(const httplib::Request& req) {
    static const std::set<std::string, std::less<>> reads = {
        "/fetchNews", "/fetchDataFiles", "/downloadClient", "/user/fetchUserInfo", "/user/autoLogin", "/user/sync"};
    return req.method == "GET" || reads.contains(req.path);
  }

  // Answers an upload that its store refused; false when it was not refused.
  bool replyRefused(httplib::Response& res, const UploadStore::Upload& files) {
    const UploadQuota& quota = uploads->quota();
    switch (files.refusal()) {
      case UploadStore::Refusal::tooManyFiles:
        replyError(res, 413, "The upload quota of " + std::to_string(quota.files) + " files is used up.");
        return true;
      case UploadStore::Refusal::tooManyBytes:
        replyError(res, 413, "The upload quota of " + std::to_string(quota.bytes >> 20) + " MB is used up.");
        return true;
      case UploadStore::Refusal::windowFull: {
        const AnonymousQuota& window = uploads->anonymousQuota();
        replyError(res, 429,
                   "Without a sign-in, an address may upload " + std::to_string(window.files) +
                       " files and " + std::to_string(window.bytes >> 20) + " MB within " +
                       std::to_string(std::chrono::ceil<std::chrono::seconds>(window.window).count()) +
                       " s.");
        res.set_header("Retry-After", std::to_string(files.retryAfter().count()));
        return true;
      }
      case UploadStore::Refusal::notStored:
        replyError(res, 500, "The file could not be stored.");
        return true;
      case UploadStore::Refusal::none:
        break;
    }
    return false;
  }

  // An upload is written to disk as it arrives, under the quota of its owner: the account of the
  // sign-in it carries, or (without one, as the program sends its logs) the client's address.
  void upload(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::optional<std::int64_t> account;
    bool signedIn = true;
    if (req.has_header("token") || req.has_header("userid")) {
      account = authenticate(req);
      signedIn = account.has_value();
    }
    const bool form = req.is_multipart_form_data();
    std::vector<CapturedPart> parts;
    std::optional<UploadStore::Upload> files;
    std::string key;
    bool badName = false;
    bool read = false;
    if (form && signedIn) {
      if (account) {
        files.emplace(*uploads, UploadStore::Account{*account});
      } else {
        files.emplace(*uploads, UploadStore::Anonymous{req.remote_addr});
      }
      bool storing = false;
      read = reader(
          [&](const httplib::MultipartFormData& part) {
            parts.push_back({part.name, part.filename, part.content_type, {}});
            storing = part.name == "files[]";
            if (!storing) return true;
            if (UploadStore::unsafeName(part.filename)) {
              badName = true;
              return false;
            }
            return files->beginFile(part.filename);
          },
          [&](const char* data, std::size_t size) {
            CapturedPart& part = parts.back();
            if (options.control && part.content.size() < kMaxCapturedPart) {
              part.content.append(data, std::min(size, kMaxCapturedPart - part.content.size()));
            }
            if (part.name == "appKey") {
              if (key.size() + size > kMaxAppKeyBytes) return false;
              key.append(data, size);
            }
            return !storing || files->append(data, size);
          });
    }
    // Whatever stopped the reading left the rest of the body unread.
    if (!read && tlsConnection) tlsConnection->closeAfterReply();
    capture("account", req, std::string(), std::move(parts));
    respond("account", req, res, [&] {
      if (!form) return replyError(res, 400, "A multipart form is expected.");
      if (!signedIn) return replyError(res, 401, "Sign-in token is missing or invalid.");
      if (badName) {
        return replyError(res, 400,
                          "A file name must be a plain name of at most " +
                              std::to_string(UploadStore::kMaxNameBytes) + " bytes.");
      }
      if (replyRefused(res, *files)) return;
      if (!read) return replyError(res, 400, "The form could not be read.");
      if (key.empty() ||
          std::find(options.appKeys.begin(), options.appKeys.end(), key) == options.appKeys.end()) {
        return replyError(res, 403, "Unknown application key.");
      }
      const auto& kept = files->keep();
      if (replyRefused(res, *files)) return;
      for (const auto& file : kept) {
        db->recordUpload(file.name, file.path.string(), static_cast<std::int64_t>(file.size));
      }
      replyJson(res, Json::object());
    });
  }

  // --- Application-data host ------------------------------------------------------------------

  void routeApp() {
    auto post = [this](const char* path, AuthHandler h) {
      app.Post(path, wrap("app", authed(std::move(h))));
    };

    // The event-quest schedule the home tab shows by default.
    app.Get("/event-quests", wrap("app", [](const httplib::Request& req, httplib::Response& res) {
              res.set_content(eventQuestPage(req.has_param("probe") ? req.get_param_value("probe") : ""),
                              "text/html; charset=utf-8");
            }));

    // The reply is made once for as long as the database does not change, and every client's
    // reply refers to it: many clients asking for a large account's data cost one copy of it.
    post("/user/sync", [this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json&) {
      // Room is asked for before the reply is made: a request that waits for it makes none.
      auto text = db->cachedSyncReply(id);
      if (!roomFor(res, text ? text->size() : db->keptBytes(id), text.get())) return;
      if (!text) text = db->syncReply(id);
      if (tlsConnection) tlsConnection->shareBody(text);
      res.status = 200;
      res.set_content_provider(text->size(), "application/json",
                               [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(text->data() + offset, length);
                               });
    });

    for (const auto kind : {Collection::Builds, Collection::Talismans}) {
      const std::string base = kind == Collection::Builds ? "/user/builds" : "/user/talismans";
      const char* member = kind == Collection::Builds ? "build" : "talisman";
      app.Post(base + "/save",
               wrap("app", authed([this, kind, member](const httplib::Request&, httplib::Response& res,
                                                       std::int64_t id, Json& body) {
                      const auto it = body.find(member);
                      if (it == body.end() || !it->is_object()) {
                        return replyError(res, 400, std::string("The member \"") + member + "\" is missing.");
                      }
                      // The key a client made for a new item (older clients send none).
                      const auto key = body.find("clientKey");
                      const bool keyed = key != body.end() && !key->is_null();
                      if (keyed && (!key->is_string() || key->get_ref<const std::string&>().empty() ||
                                    key->get_ref<const std::string&>().size() > kMaxClientKeyBytes)) {
                        return replyError(res, 400,
                                          "\"clientKey\" must be a text of 1 to " +
                                              std::to_string(kMaxClientKeyBytes) + " bytes.");
                      }
                      const Saved saved = db->saveItem(kind, id, std::move(*it),
                                                       keyed ? &key->get_ref<const std::string&>() : nullptr);
                      if (saved.outcome == Outcome::NotFound) return replyError(res, 404, "No such item.");
                      if (saved.outcome == Outcome::Conflict) return replyConflict(res, saved.reply);
                      if (saved.outcome == Outcome::OverLimit)
                        return replyOverLimit(res, options.savedLimits);
                      replyJson(res, saved.reply);
                    })));
      app.Post(base + "/remove",
               wrap("app", authed([this, kind](const httplib::Request&, httplib::Response& res,
                                               std::int64_t id, const Json& body) {
                      // "lastModifiedTimes" (older clients send none): per id of "deletedIDs",
                      // the version of the item the client saw.
                      const auto it = body.find("deletedIDs");
                      const auto seen = body.find("lastModifiedTimes");
                      const bool versioned = seen != body.end();
                      if (versioned && (!seen->is_array() || it == body.end() || !it->is_array() ||
                                        seen->size() != it->size())) {
                        return replyError(
                            res, 400,
                            "\"lastModifiedTimes\" must hold one version per id of \"deletedIDs\".");
                      }
                      std::vector<std::int64_t> ids;
                      std::vector<Json> basedOn;
                      if (it != body.end() && it->is_array()) {
                        for (std::size_t i = 0; i < it->size(); ++i) {
                          if (!(*it)[i].is_number_integer()) continue;
                          ids.push_back((*it)[i].get<std::int64_t>());
                          if (versioned) basedOn.push_back((*seen)[i]);
                        }
                      }
                      if (db->removeItems(kind, id, ids, versioned ? &basedOn : nullptr) == Outcome::Conflict)
                        return replyConflict(res);
                      replyJson(res, Json::object());
                    })));
      app.Post(base + "/updateSort",
               wrap("app", authed([this, kind](const httplib::Request&, httplib::Response& res,
                                               std::int64_t id, const Json& body) {
                      std::vector<std::pair<std::int64_t, std::int64_t>> changes;
                      const auto it = body.find("changes");
                      if (it != body.end() && it->is_array()) {
                        for (const auto& c : *it) {
                          const auto itemId = c.is_object() ? intMember(c, "id") : std::nullopt;
                          const auto sortId = c.is_object() ? intMember(c, "sortId") : std::nullopt;
                          if (itemId && sortId) changes.emplace_back(*itemId, *sortId);
                        }
                      }
                      db->updateSort(kind, id, changes);
                      replyJson(res, Json::object());
                    })));
    }

    // {member: {member: list, "lastModifiedTime"?: the version the list was based on}}.
    struct ListSave {
      const char* path;
      const char* member;
      BaseList list;
    };
    for (const ListSave save : {ListSave{"/user/decors/save", "decors", BaseList::Decors},
                                ListSave{"/user/wikis/save", "wikis", BaseList::Wikis}}) {
      post(save.path,
           [this, member = save.member, list = save.list](const httplib::Request&, httplib::Response& res,
                                                          std::int64_t id, const Json& body) {
             const Json inner = body.value(member, Json::object());
             const Json items = inner.is_object() ? inner.value(member, Json::array()) : Json::array();
             if (!items.is_array())
               return replyError(res, 400, std::string("\"") + member + "\" must hold a list.");
             const auto basedOn = inner.is_object() ? inner.find("lastModifiedTime") : inner.end();
             const Saved saved = db->saveList(list, id, items, basedOn != inner.end() ? &*basedOn : nullptr);
             if (saved.outcome == Outcome::Conflict) return replyConflict(res);
             if (saved.outcome == Outcome::OverLimit) return replyOverLimit(res, options.savedLimits);
             replyJson(res, saved.reply);
           });
    }

    post("/user/adminImport",
         [this](const httplib::Request&, httplib::Response& res, std::int64_t id, const Json&) {
           const auto acc = db->account(id);
           const bool admin = acc && acc->email &&
                              std::find(options.adminEmails.begin(), options.adminEmails.end(),
                                        *acc->email) != options.adminEmails.end();
           if (!admin) return replyError(res, 403, "Administrators only.");
           // Nothing is imported: the stand-in has no catalogue to import from.
           replyJson(res, Json::object());
         });
  }

  // --- Control listener -----------------------------------------------------------------------

  void routeControl() {
    control.Post("/rules", [this](const httplib::Request& req, httplib::Response& res) {
      Json ruleJson;
      try {
        ruleJson = bounded_json::parseOrdered(req.body);
      } catch (const DecodeError&) {
      }
      try {
        if (ruleJson.is_array()) {
          for (const auto& s : ruleJson) script.add(s);
        } else if (ruleJson.is_object()) {
          script.add(ruleJson);
        } else {
          return replyError(res, 400, "A rule object or a list of rules is expected.");
        }
      } catch (const std::exception& e) {
        return replyError(res, 400, std::string("Bad rule: ") + e.what());
      }
      replyJson(res, Json::object());
    });
    control.Post("/revokeTokens", [this](const httplib::Request&, httplib::Response& res) {
      db->revokeAllTokens();
      replyJson(res, Json::object());
    });
    // A sign-in token for an account by its identifier (the fixture bound only outside).
    control.Post("/signIn", [this](const httplib::Request& req, httplib::Response& res) {
      const auto body = Json::parse(req.body, nullptr, false);
      const std::string uuid = body.is_object() ? textMember(body, "uuid") : std::string();
      const auto id = db->accountByUuid(uuid);
      if (!id) return replyError(res, 404, "No such account.");
      replyJson(res, {{"token", db->issueToken(*id)}, {"userid", *id}});
    });
    control.Get("/requests", [this](const httplib::Request&, httplib::Response& res) {
      replyJson(res, {{"requests", script.captured()}});
    });
    control.Post("/reset", [this](const httplib::Request&, httplib::Response& res) {
      script.reset();
      replyJson(res, Json::object());
    });
  }
};

Service::Service(ServiceOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  if (impl_->options.uploadFolder.empty()) {
    impl_->options.uploadFolder =
        std::filesystem::temp_directory_path() / ("ollaro-standin-uploads-" + std::to_string(::getpid()));
  }
  impl_->db = std::make_unique<Database>(impl_->options.database, impl_->options.developerUserId);
  impl_->db->setLimits(impl_->options.savedLimits);
  impl_->uploads = std::make_unique<UploadStore>(impl_->options.uploadFolder, impl_->options.uploadQuota,
                                                 impl_->options.anonymousUploadQuota);
}

Service::~Service() {
  stop();
}

void Service::Impl::configure() {
  if (configured) return;
  configured = true;
  auto& d = *this;
  d.routeAccount();
  d.routeApp();
  const auto timeout = std::chrono::milliseconds(d.options.requestTimeoutMs);
  for (RecordingServer* server : {&d.account, &d.app}) {
    server->set_read_timeout(timeout);
    server->set_pre_routing_handler(
        [&d](const httplib::Request& req, httplib::Response& res) { return d.limitBody(req, res); });
    server->set_post_routing_handler(
        [&d](const httplib::Request& req, httplib::Response& res) { d.roomAfterMaking(req, res); });
  }
  // What the pre-routing check lets through stays within these as well.
  d.account.set_payload_max_length(std::max(d.options.uploadLimit, d.options.jsonBodyLimit));
  d.app.set_payload_max_length(d.options.jsonBodyLimit);
}

void Service::start() {
  auto& d = *impl_;
  d.configure();
  auto bind = [](httplib::Server& server, int port, const char* what) {
    // Loopback only: the stand-in is never reachable from another machine.
    if (port == 0) {
      const int bound = server.bind_to_any_port("127.0.0.1");
      if (bound <= 0) throw std::runtime_error(std::string("cannot bind the ") + what + " listener");
      return bound;
    }
    if (!server.bind_to_port("127.0.0.1", port)) {
      throw std::runtime_error(std::string("cannot bind the ") + what + " listener to port " +
                               std::to_string(port));
    }
    return port;
  };
  d.accountPort = bind(d.account, d.options.accountPort, "account");
  d.appPort = bind(d.app, d.options.appPort, "application-data");
  d.account.widenBacklog();
  d.app.widenBacklog();
  if (d.options.control) {
    d.routeControl();
    d.controlPort = bind(d.control, d.options.controlPort, "control");
  }
  d.running = true;
  d.threads.emplace_back([&d] { d.account.listen_after_bind(); });
  d.threads.emplace_back([&d] { d.app.listen_after_bind(); });
  if (d.options.control) d.threads.emplace_back([&d] { d.control.listen_after_bind(); });
  // Serving before start returns: a stop that came before a listener ran its loop would find
  // nothing to stop, and the join would wait forever.
  auto waitRunning = [](const httplib::Server& server) {
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  waitRunning(d.account);
  waitRunning(d.app);
  if (d.options.control) waitRunning(d.control);
}

void Service::stop() {
  auto& d = *impl_;
  if (!d.running.exchange(false)) return;
  d.account.stop();
  d.app.stop();
  if (d.options.control) d.control.stop();
  for (auto& t : d.threads) t.join();
  d.threads.clear();
  // After the accept loops: no socket comes in any more.
  d.gate.stop();
}

std::string Service::serveRaw(bool appHost, std::string_view request) {
  impl_->configure();
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    throw std::runtime_error("socketpair failed");
  // Whatever the request lacks reads as the end of the connection.
  ::shutdown(fds[1], SHUT_WR);
  RecordingServer& server = appHost ? impl_->app : impl_->account;
  if (server.serveBuffered(fds[0], std::string(request))) ::close(fds[0]);
  std::string reply;
  char buf[4096];
  ssize_t n;
  while ((n = ::recv(fds[1], buf, sizeof(buf), MSG_DONTWAIT)) > 0)
    reply.append(buf, static_cast<std::size_t>(n));
  ::close(fds[1]);
  return reply;
}

int Service::accountPort() const {
  return impl_->accountPort;
}
int Service::appPort() const {
  return impl_->appPort;
}
int Service::controlPort() const {
  return impl_->controlPort;
}

}  // namespace standin
