#include "head_gate.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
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
std::size_t kernelQueued(int sock) {
  int bytes = 0;
  if (::ioctl(sock, SIOCOUTQ, &bytes) != 0 || bytes < 0) return static_cast<std::size_t>(-1);
  return static_cast<std::size_t>(bytes);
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
  poller_ = std::thread([this] { pollLoop(); });
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { workLoop(whole_); });
  for (int i = 0; i < limits_.streamWorkers; ++i) workers_.emplace_back([this] { workLoop(streamed_); });
}

HeadGate::~HeadGate() {
  stop();
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void HeadGate::add(int sock, std::string buffered, Serve serve) {
  ::setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &limits_.socketSendBuffer, sizeof(limits_.socketSendBuffer));
  takeBack(sock, Served{.keepOpen = true, .unread = std::move(buffered), .unsent = {}}, std::move(serve));
}

void HeadGate::takeBack(int sock, Served served, Serve serve) {
  if (!served.keepOpen && served.unsent.empty()) {
    closeSocket(sock);
    return;
  }
  const auto now = Clock::now();
  const bool writing = !served.unsent.empty();
  Waiting waiting{.sock = sock,
                  .buffer = std::move(served.unread),
                  .deadline = now + (writing ? limits_.replyTimeout : limits_.requestTimeout),
                  .serve = std::move(serve),
                  .frame = {},
                  .out = std::move(served.unsent),
                  .outSent = 0,
                  .closeAfterOut = !served.keepOpen,
                  .outSince = now,
                  .queued = writing ? kernelQueued(sock) : 0};
  {
    std::lock_guard lock(mutex_);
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

bool HeadGate::tookSome(Waiting& waiting, bool written, bool look) {
  if (!written && !look) return false;
  const std::size_t queued = kernelQueued(waiting.sock);
  const bool shrank = queued < waiting.queued;
  waiting.queued = queued;
  return written || shrank;
}

void HeadGate::dropOldestReplies() {
  // A shared text counts once, however many replies wait to send it.
  auto total = [&] {
    std::size_t bytes = 0;
    std::set<const std::string*> shared;
    for (const auto& w : waiting_) {
      if (!w.writing()) continue;
      bytes += w.out.own.size() - w.outSent;
      if (w.out.shared && shared.insert(w.out.shared.get()).second) bytes += w.out.shared->size();
    }
    return bytes;
  };
  while (total() > limits_.maxUnsentTotal) {
    auto oldest = waiting_.end();
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if (it->writing() && (oldest == waiting_.end() || it->outSince < oldest->outSince)) oldest = it;
    }
    if (oldest == waiting_.end()) return;
    closeSocket(oldest->sock);
    waiting_.erase(oldest);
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
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (auto& w : incoming_) waiting_.push_back(std::move(w));
      incoming_.clear();
    }
    // A kept-alive socket may come back with its next request already read.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->writing() || it->buffer.empty() || !dispatchIfReady(*it)) {
        ++it;
        continue;
      }
      it = waiting_.erase(it);
    }
    dropOldestReplies();

    const auto now = Clock::now();
    auto nearest = now + std::chrono::seconds(1);
    std::size_t buffered = 0;
    for (const auto& w : waiting_) buffered += w.buffer.size();
    const bool full = buffered > limits_.maxBufferedTotal;
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    for (const auto& w : waiting_) {
      // Past the total, bodies wait in the kernel until buffers are handed on; heads still read.
      const bool bodyPending = w.frame.length > 0;
      const short events = w.writing() ? POLLOUT : full && bodyPending ? 0 : POLLIN;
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
        if (state == WriteState::failed || (state == WriteState::done && w.closeAfterOut)) {
          closeSocket(w.sock);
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
    takeBack(job.sock, std::move(served), std::move(job.serve));
  }
}

}  // namespace standin
