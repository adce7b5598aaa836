#include "head_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace standin {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A Content-Length value: decimal digits only, small enough to be a length.
std::optional<std::size_t> lengthValue(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

// What the kernel holds of what was written to the socket and the client has not taken yet (on a
// TCP connection: not acknowledged); the most a size can be when the kernel does not say.
std::size_t sendQueued(int sock) {
  int bytes = 0;
  if (::ioctl(sock, SIOCOUTQ, &bytes) != 0 || bytes < 0) return static_cast<std::size_t>(-1);
  return static_cast<std::size_t>(bytes);
}

// What the client's own socket holds unread, when the client is on this host (its address is a
// loopback one), asked of the kernel through `diag` (a sock_diag socket) by the connection's
// addresses; 0 for any other client, or when the kernel does not say.
//
// On loopback the window a client's kernel offers reopens a whole segment (64 KB) or more at a
// time, so a client that reads slowly but steadily takes its reply from this side in jumps,
// seconds apart, longer than the reply time-out; meanwhile each of its reads empties a little of
// its own socket's queue.
std::size_t peerUnread(int diag, int sock) {
  sockaddr_storage local{};
  sockaddr_storage peer{};
  socklen_t localLength = sizeof(local);
  socklen_t peerLength = sizeof(peer);
  if (diag < 0 || ::getsockname(sock, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
      ::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
    return 0;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } ask{};
  ask.header.nlmsg_len = sizeof(ask);
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST;
  ask.request.sdiag_family = static_cast<std::uint8_t>(peer.ss_family);
  ask.request.sdiag_protocol = IPPROTO_TCP;
  ask.request.idiag_states = ~0u;
  // The client's socket, whose own end is the peer of this one.
  inet_diag_sockid& id = ask.request.id;
  id.idiag_cookie[0] = id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
  if (peer.ss_family == AF_INET) {
    const auto& client = reinterpret_cast<const sockaddr_in&>(peer);
    const auto& own = reinterpret_cast<const sockaddr_in&>(local);
    if (ntohl(client.sin_addr.s_addr) >> 24 != 127) return 0;
    id.idiag_sport = client.sin_port;
    id.idiag_dport = own.sin_port;
    std::memcpy(id.idiag_src, &client.sin_addr, sizeof(client.sin_addr));
    std::memcpy(id.idiag_dst, &own.sin_addr, sizeof(own.sin_addr));
  } else if (peer.ss_family == AF_INET6) {
    const auto& client = reinterpret_cast<const sockaddr_in6&>(peer);
    const auto& own = reinterpret_cast<const sockaddr_in6&>(local);
    const in6_addr& address = client.sin6_addr;
    if (!IN6_IS_ADDR_LOOPBACK(&address) && !(IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == 127))
      return 0;
    id.idiag_sport = client.sin6_port;
    id.idiag_dport = own.sin6_port;
    std::memcpy(id.idiag_src, &client.sin6_addr, sizeof(client.sin6_addr));
    std::memcpy(id.idiag_dst, &own.sin6_addr, sizeof(own.sin6_addr));
  } else {
    return 0;
  }
  // The kernel answers before `send` returns: the socket's description, or an error.
  if (::send(diag, &ask, sizeof(ask), MSG_DONTWAIT) != static_cast<ssize_t>(sizeof(ask))) return 0;
  alignas(nlmsghdr) char answer[512];
  const ssize_t n = ::recv(diag, answer, sizeof(answer), MSG_DONTWAIT);
  const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
  if (n < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(inet_diag_msg))) ||
      header->nlmsg_type != SOCK_DIAG_BY_FAMILY)
    return 0;
  return reinterpret_cast<const inet_diag_msg*>(NLMSG_DATA(header))->idiag_rqueue;
}

// The path of the request at the start of `buffer`, without its query.
std::string_view requestPath(std::string_view buffer) {
  const auto start = buffer.find(' ');
  if (start == std::string_view::npos) return {};
  const auto end = buffer.find_first_of(" ?\r", start + 1);
  return buffer.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
}

}  // namespace

RequestFrame frameRequest(std::string_view buffer, std::size_t maxBufferedBody) {
  const auto headEnd = buffer.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return {};
  const std::size_t headLength = headEnd + 4;
  std::optional<std::size_t> length;
  bool unreadableLength = false;
  bool encoded = false;
  // The header lines between the request line and the empty line.
  std::size_t lineEnd = buffer.find("\r\n");
  while (lineEnd < headEnd) {
    const std::size_t start = lineEnd + 2;
    lineEnd = buffer.find("\r\n", start);
    const std::string_view line = buffer.substr(start, lineEnd - start);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    if (sameName(name, "Transfer-Encoding")) {
      encoded = true;
    } else if (sameName(name, "Content-Length")) {
      const auto value = lengthValue(trimmed(line.substr(colon + 1)));
      if (!value || (length && *length != *value)) unreadableLength = true;
      length = value;
    }
  }
  if (encoded) return {RequestFrame::Kind::streamed, headLength};
  if (unreadableLength || !length || *length == 0) return {RequestFrame::Kind::whole, headLength};
  if (*length > maxBufferedBody) return {RequestFrame::Kind::streamed, headLength};
  const std::size_t total = headLength + *length;
  return {buffer.size() >= total ? RequestFrame::Kind::whole : RequestFrame::Kind::incomplete, total};
}

HeadGate::HeadGate(Limits limits) : limits_(limits) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create the wake pipe");
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  // Without it, only this side's send queue shows what a client takes.
  diag_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  poller_ = std::thread([this] { pollLoop(); });
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { workLoop(whole_); });
  for (int i = 0; i < limits_.streamWorkers; ++i) workers_.emplace_back([this] { workLoop(streamed_); });
}

HeadGate::~HeadGate() {
  stop();
  ::close(wakeRead_);
  ::close(wakeWrite_);
  if (diag_ >= 0) ::close(diag_);
}

void HeadGate::add(int sock, std::string buffered, Serve serve) {
  ::setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &limits_.socketSendBuffer, sizeof(limits_.socketSendBuffer));
  takeBack(sock, Served{.keepOpen = true, .unread = std::move(buffered), .unsent = {}}, std::move(serve),
           false);
}

void HeadGate::takeBack(int sock, Served served, Serve serve, bool large) {
  const auto now = Clock::now();
  Waiting waiting;
  if (!served.keepOpen && served.unsent.empty()) {
    waiting.sock = sock;
    lingerOn(waiting, now);
  } else {
    const bool writing = !served.unsent.empty();
    waiting = Waiting{.sock = sock,
                      .buffer = std::move(served.unread),
                      .deadline = now + (writing ? limits_.replyTimeout : limits_.requestTimeout),
                      .serve = std::move(serve),
                      .frame = {},
                      .out = std::move(served.unsent),
                      .outSent = 0,
                      .closeAfterOut = !served.keepOpen,
                      .outSince = now,
                      .queued = 0};
  }
  {
    std::lock_guard lock(mutex_);
    // Its reply counts among the unsent ones from the moment the poll thread takes it in.
    if (large) --largeInService_;
    if (!stopping_) {
      incoming_.push_back(std::move(waiting));
      sock = -1;
    }
  }
  if (sock >= 0) {
    closeSocket(sock);
    return;
  }
  wake();
}

HeadGate::WriteState HeadGate::writeSome(Waiting& waiting) {
  Unsent& out = waiting.out;
  while (waiting.writing()) {
    const bool own = waiting.outSent < out.own.size();
    const char* data = own ? out.own.data() + waiting.outSent : out.shared->data() + out.sharedFrom;
    const std::size_t size = own ? out.own.size() - waiting.outSent : out.sharedTo - out.sharedFrom;
    const ssize_t n = ::send(waiting.sock, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      (own ? waiting.outSent : out.sharedFrom) += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WriteState::pending;
    return WriteState::failed;
  }
  // The memory goes as soon as the reply has.
  out = Unsent();
  waiting.outSent = 0;
  return WriteState::done;
}

std::size_t HeadGate::kernelQueued(int sock) const {
  const std::size_t sent = sendQueued(sock);
  return sent == static_cast<std::size_t>(-1) ? sent : sent + peerUnread(diag_, sock);
}

bool HeadGate::tookSome(Waiting& waiting, bool written, bool look) const {
  if (!written && !look) return false;
  const std::size_t queued = kernelQueued(waiting.sock);
  const bool shrank = queued < waiting.queued;
  waiting.queued = queued;
  return written || shrank;
}

std::size_t HeadGate::unsentTotal() const {
  // A shared text counts once, however many replies wait to send it.
  std::size_t bytes = 0;
  std::set<const std::string*> shared;
  for (const auto& w : waiting_) {
    if (!w.writing()) continue;
    bytes += w.out.own.size() - w.outSent;
    if (w.out.shared && shared.insert(w.out.shared.get()).second) bytes += w.out.shared->size();
  }
  return bytes;
}

void HeadGate::dispatchHeld(int& largeInService) {
  if (held_.empty()) return;
  // A reply still being made counts as large as the largest one held so far: the cap is passed by
  // about one reply at most.
  std::size_t unsent = unsentTotal() + static_cast<std::size_t>(largeInService) * largestUnsent_;
  while (!held_.empty() && unsent < limits_.maxUnsentTotal && largeInService < limits_.workers) {
    {
      std::lock_guard lock(mutex_);
      whole_.queue.push_back(std::move(held_.front()));
      ++largeInService_;
    }
    held_.pop_front();
    ++largeInService;
    unsent += largestUnsent_;
    whole_.available.notify_one();
  }
}

void HeadGate::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    // A worker blocked on a slow body or reply returns at once.
    for (const int sock : inService_) ::shutdown(sock, SHUT_RDWR);
  }
  wake();
  whole_.available.notify_all();
  streamed_.available.notify_all();
  if (poller_.joinable()) poller_.join();
  for (auto& worker : workers_) worker.join();
  workers_.clear();
  for (Pool* pool : {&whole_, &streamed_}) {
    for (const auto& w : pool->queue) closeSocket(w.sock);
    pool->queue.clear();
  }
  for (const auto& w : incoming_) closeSocket(w.sock);
  incoming_.clear();
}

void HeadGate::wake() {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
}

void HeadGate::closeSocket(int sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

// Closing a socket that holds unread bytes (a body refused unread: a 413 answered while the
// client is still sending) resets the connection, and the reset can discard the reply before the
// client has read it: the client then sees no reply at all. So the sending side is shut after the
// last reply, and what the client still sends is read and dropped until it closes its side too,
// or for the request time-out at most.
void HeadGate::lingerOn(Waiting& waiting, Clock::time_point now) const {
  ::shutdown(waiting.sock, SHUT_WR);
  waiting.lingering = true;
  waiting.deadline = now + limits_.requestTimeout;
}

void HeadGate::refuse(int sock, std::string_view statusLine) {
  // What is still unread would make the close a reset, which can cost the client the answer.
  char drain[4096];
  for (int i = 0; i < 16 && ::recv(sock, drain, sizeof(drain), MSG_DONTWAIT) > 0; ++i) {
  }
  const std::string reply =
      "HTTP/1.1 " + std::string(statusLine) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  [[maybe_unused]] const auto sent = ::send(sock, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  ::shutdown(sock, SHUT_WR);
  ::close(sock);
}

bool HeadGate::dispatchIfReady(Waiting& waiting) {
  waiting.frame = frameRequest(waiting.buffer, limits_.maxBufferedBody);
  if (waiting.frame.kind == RequestFrame::Kind::incomplete) return false;
  // Handed on from the queue of held requests, after any that arrived before it.
  waiting.large = waiting.frame.kind == RequestFrame::Kind::whole && limits_.largeReply &&
                  limits_.largeReply(requestPath(waiting.buffer));
  if (waiting.large) {
    held_.push_back(std::move(waiting));
    return true;
  }
  Pool& pool = waiting.frame.kind == RequestFrame::Kind::whole ? whole_ : streamed_;
  {
    std::lock_guard lock(mutex_);
    pool.queue.push_back(std::move(waiting));
  }
  pool.available.notify_one();
  return true;
}

void HeadGate::pollLoop() {
  std::vector<pollfd> fds;
  // The send queues of the replies being written are looked at a few times within the reply
  // time-out, so a client is dropped soon after the time-out has passed since its last byte.
  const auto lookEvery = std::min<Clock::duration>(limits_.replyTimeout / 4, std::chrono::seconds(1));
  auto lookAt = Clock::now();
  while (true) {
    // Large replies on their way: handed on and not back among the incoming ones yet.
    int largeInService = 0;
    const std::size_t before = waiting_.size();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (auto& w : incoming_) waiting_.push_back(std::move(w));
      incoming_.clear();
      largeInService = largeInService_;
    }
    // The first look at what the kernel holds of a reply handed back.
    for (std::size_t i = before; i < waiting_.size(); ++i) {
      if (!waiting_[i].writing()) continue;
      waiting_[i].queued = kernelQueued(waiting_[i].sock);
      largestUnsent_ = std::max(largestUnsent_, waiting_[i].out.size());
    }
    // A kept-alive socket may come back with its next request already read.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->writing() || it->buffer.empty() || !dispatchIfReady(*it)) {
        ++it;
        continue;
      }
      it = waiting_.erase(it);
    }
    dispatchHeld(largeInService);

    const auto now = Clock::now();
    auto nearest = now + std::chrono::seconds(1);
    std::size_t buffered = 0;
    for (const auto& w : waiting_) buffered += w.buffer.size();
    const bool full = buffered > limits_.maxBufferedTotal;
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    for (const auto& w : waiting_) {
      // Past the total, bodies wait in the kernel until buffers are handed on; heads still read.
      const bool bodyPending = w.frame.length > 0;
      const short events = w.writing() ? POLLOUT : full && bodyPending && !w.lingering ? 0 : POLLIN;
      fds.push_back(pollfd{w.sock, events, 0});
      nearest = std::min(nearest, w.writing() ? std::min(w.deadline, lookAt) : w.deadline);
    }
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count();
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, waitMs) + 1));
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) {
      char drain[64];
      while (::read(wakeRead_, drain, sizeof(drain)) > 0) {
      }
    }

    const auto after = Clock::now();
    const bool lookAtQueues = after >= lookAt;
    if (lookAtQueues) lookAt = after + lookEvery;
    std::vector<Waiting> still;
    still.reserve(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      Waiting& w = waiting_[i];
      const bool signalled = ready > 0 && fds[i + 1].revents != 0;
      if (w.writing()) {
        const std::size_t left = w.out.size() - w.outSent;
        const WriteState state = signalled ? writeSome(w) : WriteState::pending;
        // A client that takes some of its reply has as long again for the rest. The socket takes
        // more only once a good part of its buffer has drained: a slow client shows that it reads
        // by the queue shrinking, long before that. Its queue is looked at once more before it is
        // dropped.
        const bool written = w.out.size() - w.outSent < left;
        if (state == WriteState::pending && tookSome(w, written, lookAtQueues || after >= w.deadline))
          w.deadline = after + limits_.replyTimeout;
        if (state == WriteState::failed) {
          closeSocket(w.sock);
          continue;
        }
        if (state == WriteState::done && w.closeAfterOut) {
          lingerOn(w, after);
          still.push_back(std::move(w));
          continue;
        }
        if (state == WriteState::pending) {
          // Nothing taken for the reply time-out: the reply is dropped with its connection.
          if (after >= w.deadline) {
            closeSocket(w.sock);
          } else {
            still.push_back(std::move(w));
          }
          continue;
        }
        // The reply has gone: the socket waits for its next request, which may have arrived.
        w.deadline = after + limits_.requestTimeout;
        if (!w.buffer.empty() && dispatchIfReady(w)) continue;
        still.push_back(std::move(w));
        continue;
      }
      if (w.lingering) {
        bool ended = after >= w.deadline;
        // What the client still sends is dropped, a bounded amount a round.
        char chunk[16384];
        for (std::size_t dropped = 0; signalled && !ended && dropped < (1u << 20);) {
          const ssize_t n = ::recv(w.sock, chunk, sizeof(chunk), MSG_DONTWAIT);
          if (n > 0) {
            dropped += static_cast<std::size_t>(n);
            continue;
          }
          if (n < 0 && errno == EINTR) continue;
          ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
          break;
        }
        if (ended) {
          closeSocket(w.sock);
        } else {
          still.push_back(std::move(w));
        }
        continue;
      }
      bool closed = false;
      if (signalled) {
        // Up to the end of the head (and one byte past its limit), then up to the end of the body.
        const std::size_t cap = w.frame.length > 0 ? w.frame.length : limits_.maxHeadBytes + 1;
        char chunk[16384];
        while (w.buffer.size() < cap) {
          const ssize_t n =
              ::recv(w.sock, chunk, std::min(sizeof(chunk), cap - w.buffer.size()), MSG_DONTWAIT);
          if (n > 0) {
            // The whole request must arrive within the time-out from its first byte.
            if (w.buffer.empty()) w.deadline = after + limits_.requestTimeout;
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            continue;
          }
          if (n < 0 && errno == EINTR) continue;
          // The peer closed, or the socket failed; EAGAIN: all that arrived is read.
          closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
          break;
        }
      }
      if (!w.buffer.empty() && dispatchIfReady(w)) continue;
      const bool headTooLong = w.frame.length == 0 && w.buffer.size() > limits_.maxHeadBytes;
      if (closed) {
        closeSocket(w.sock);
      } else if (headTooLong) {
        refuse(w.sock, "431 Request Header Fields Too Large");
      } else if (after >= w.deadline) {
        // An idle kept-alive socket just closes; a request cut short is told why.
        if (w.buffer.empty()) {
          closeSocket(w.sock);
        } else {
          refuse(w.sock, "408 Request Timeout");
        }
      } else {
        still.push_back(std::move(w));
      }
    }
    waiting_ = std::move(still);
  }
  for (const auto& w : waiting_) closeSocket(w.sock);
  waiting_.clear();
  for (const auto& w : held_) closeSocket(w.sock);
  held_.clear();
}

void HeadGate::workLoop(Pool& pool) {
  while (true) {
    Waiting job;
    {
      std::unique_lock lock(mutex_);
      pool.available.wait(lock, [&] { return stopping_ || !pool.queue.empty(); });
      if (stopping_) return;
      job = std::move(pool.queue.front());
      pool.queue.pop_front();
      inService_.insert(job.sock);
    }
    Served served = job.serve(job.sock, std::move(job.buffer), job.deadline);
    {
      std::lock_guard lock(mutex_);
      inService_.erase(job.sock);
    }
    takeBack(job.sock, std::move(served), std::move(job.serve), job.large);
  }
}

}  // namespace standin
