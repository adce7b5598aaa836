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
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace standin {
namespace {

// The most one read from a socket takes.
constexpr std::size_t kReadChunk = 16384;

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

// The room of the one request a worker serves: what it took, to be given back when the reply
// comes to the poll thread.
class HeadGate::Room : public ReplyRoom {
 public:
  Room(HeadGate& gate, std::size_t granted) : gate_(gate), reserved_(granted) {}
  bool take(std::size_t bytes, const void* shared) override { return gate_.takeRoom(bytes, shared, reserved_); }
  std::size_t reserved() const { return reserved_; }

 private:
  HeadGate& gate_;
  std::size_t reserved_;
};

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
  takeBack(sock, Served{.keepOpen = true, .unread = std::move(buffered), .unsent = {}}, std::move(serve), 0);
}

void HeadGate::takeBack(int sock, Served served, Serve serve, std::size_t reserved) {
  const auto now = Clock::now();
  Waiting waiting;
  if (served.waitsForRoom > 0) {
    waiting.sock = sock;
    waiting.buffer = std::move(served.unread);
    waiting.frame = frameRequest(waiting.buffer, limits_.maxBufferedBody);
    waiting.serve = std::move(serve);
    waiting.roomNeeded = served.waitsForRoom;
    waiting.since = now;
  } else if (!served.keepOpen && served.unsent.empty()) {
    waiting.sock = sock;
    lingerOn(waiting, now);
  } else {
    const bool writing = !served.unsent.empty();
    waiting.sock = sock;
    waiting.buffer = std::move(served.unread);
    waiting.serve = std::move(serve);
    waiting.out = std::move(served.unsent);
    waiting.closeAfterOut = !served.keepOpen;
    // What the socket took at once pays as what the poll thread writes does.
    waiting.since = now;
    waiting.taken = served.sent;
    waiting.paidBytes = served.sent;
    waiting.paid = std::min(now + paidFor(served.sent), now + limits_.replyTimeout);
    waiting.deadline =
        writing ? std::max(waiting.paid, now + limits_.replyGrace) : now + limits_.requestTimeout;
  }
  waiting.reserved = reserved;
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

HeadGate::WriteState HeadGate::writeSome(Waiting& waiting, std::size_t& written) {
  Unsent& out = waiting.out;
  while (waiting.writing()) {
    const bool own = waiting.outSent < out.own.size();
    const char* data = own ? out.own.data() + waiting.outSent : out.shared->data() + out.sharedFrom;
    const std::size_t size = own ? out.own.size() - waiting.outSent : out.sharedTo - out.sharedFrom;
    const ssize_t n = ::send(waiting.sock, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      (own ? waiting.outSent : out.sharedFrom) += static_cast<std::size_t>(n);
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WriteState::pending;
    return WriteState::failed;
  }
  // The memory goes as soon as the reply has (a shared text once no reply sends it).
  out = Unsent();
  waiting.outSent = 0;
  return WriteState::done;
}

void HeadGate::book(Waiting& waiting) {
  if (!waiting.writing()) return;
  waiting.booked = true;
  waiting.bookedOwn = waiting.out.own.size() - waiting.outSent;
  bookOwn_ += waiting.bookedOwn;
  if (waiting.out.shared) {
    auto& [bytes, replies] = bookShared_[waiting.out.shared.get()];
    if (replies++ == 0) {
      bytes = waiting.out.shared->size();
      bookSharedBytes_ += bytes;
    }
    waiting.bookedShared = waiting.out.shared;
  }
}

void HeadGate::unbook(Waiting& waiting) {
  if (!waiting.booked) return;
  waiting.booked = false;
  bookOwn_ -= waiting.bookedOwn;
  if (waiting.bookedShared) {
    const auto found = bookShared_.find(waiting.bookedShared.get());
    if (--found->second.second == 0) {
      bookSharedBytes_ -= found->second.first;
      bookShared_.erase(found);
    }
    waiting.bookedShared.reset();
  }
}

std::size_t HeadGate::roomUsed() const {
  return bookOwn_ + bookSharedBytes_ + reserved_;
}

void HeadGate::pay(Waiting& waiting, std::size_t bytes, Clock::time_point now) const {
  if (bytes > waiting.paidBytes) {
    waiting.paid = std::min(waiting.paid + paidFor(bytes - waiting.paidBytes), now + limits_.replyTimeout);
    waiting.paidBytes = bytes;
  }
  waiting.deadline = std::max(waiting.paid, waiting.since + limits_.replyGrace);
}

void HeadGate::payForReading(Waiting& waiting, Clock::time_point now) {
  const auto unread = peers_.unread(waiting.sock);
  int unsent = 0;
  if (!unread || ::ioctl(waiting.sock, SIOCOUTQ, &unsent) != 0 || unsent < 0) return;
  // What the socket took and neither it nor the client's socket holds any more: what the client
  // has read.
  const std::size_t held = static_cast<std::size_t>(unsent) + *unread;
  const std::size_t read = waiting.taken > held ? waiting.taken - held : 0;
  if (!waiting.readerPaced) {
    // From now on the reply is paid for by what its client reads, from its start; what the
    // client's kernel took at first no longer counts.
    waiting.readerPaced = true;
    waiting.paid = waiting.since;
    waiting.paidBytes = 0;
  }
  pay(waiting, read, now);
}

HeadGate::Clock::duration HeadGate::paidFor(std::size_t bytes) const {
  if (limits_.minReplyRate == 0) return limits_.replyTimeout;
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(bytes) / static_cast<double>(limits_.minReplyRate)));
}

bool HeadGate::takeRoom(std::size_t bytes, const void* shared, std::size_t& reserved) {
  std::lock_guard lock(mutex_);
  // Room taken for it before it was handed on, or at an earlier ask: the reply may have grown.
  if (reserved > 0) {
    if (bytes > reserved) {
      reserved_ += bytes - reserved;
      reserved = bytes;
    }
    return true;
  }
  if (shared != nullptr && bookShared_.contains(shared)) return true;
  // Requests that wait for room go first, but a small reply never waits behind a larger one.
  if ((!small(bytes) && heldLarge_ > 0) || !fits(bytes)) return false;
  reserved_ += bytes;
  reserved = bytes;
  return true;
}

bool HeadGate::fits(std::size_t bytes) const {
  const std::size_t used = roomUsed();
  const std::size_t limit = limits_.maxUnsentTotal + (small(bytes) ? limits_.smallReplyRoom : 0);
  // A reply larger than the limit goes alone.
  return used == 0 || used + bytes <= limit;
}

void HeadGate::holdForRoom(Waiting waiting, Clock::time_point now) {
  const std::size_t bytes = waiting.buffer.capacity();
  if (held_.size() >= limits_.maxWaitingForRoom || heldBytes_ + bytes > limits_.maxBufferedTotal) {
    refuseForNow(waiting.sock);
    return;
  }
  waiting.since = now;
  heldBytes_ += bytes;
  const bool large = !small(waiting.roomNeeded);
  held_.push_back(std::move(waiting));
  std::lock_guard lock(mutex_);
  if (large) ++heldLarge_;
}

void HeadGate::dispatchHeld(Clock::time_point now) {
  if (held_.empty()) return;
  // Those that have waited too long are told to come back later.
  std::size_t largeRefused = 0;
  while (!held_.empty() && now - held_.front().since >= limits_.maxWaitForRoom) {
    if (!small(held_.front().roomNeeded)) ++largeRefused;
    heldBytes_ -= held_.front().buffer.capacity();
    refuseForNow(held_.front().sock);
    held_.pop_front();
  }
  bool handedOn = false;
  std::unique_lock lock(mutex_);
  heldLarge_ -= largeRefused;
  // First come first served, each by its own limit: a larger reply that finds no room keeps the
  // larger ones behind it waiting, not the small ones.
  bool largeWaits = false;
  for (auto it = held_.begin(); it != held_.end();) {
    const bool large = !small(it->roomNeeded);
    if ((large && largeWaits) || !fits(it->roomNeeded)) {
      largeWaits = largeWaits || large;
      ++it;
      continue;
    }
    // The room is taken now, so that no request that came later takes it first.
    reserved_ += it->roomNeeded;
    it->reserved = it->roomNeeded;
    it->roomNeeded = 0;
    it->deadline = now + limits_.requestTimeout;
    if (large) --heldLarge_;
    heldBytes_ -= it->buffer.capacity();
    queuedBytes_ += it->buffer.capacity();
    whole_.queue.push_back(std::move(*it));
    it = held_.erase(it);
    handedOn = true;
  }
  lock.unlock();
  if (handedOn) whole_.available.notify_all();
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

void HeadGate::refuse(int sock, std::string_view statusLine, std::string_view headers) {
  // What is still unread would make the close a reset, which can cost the client the answer.
  char drain[4096];
  for (int i = 0; i < 16 && ::recv(sock, drain, sizeof(drain), MSG_DONTWAIT) > 0; ++i) {
  }
  const std::string reply = "HTTP/1.1 " + std::string(statusLine) + "\r\n" + std::string(headers) +
                            "Content-Length: 0\r\nConnection: close\r\n\r\n";
  [[maybe_unused]] const auto sent = ::send(sock, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  ::shutdown(sock, SHUT_WR);
  ::close(sock);
}

void HeadGate::refuseForNow(int sock) const {
  refuse(sock, "503 Service Unavailable", "Retry-After: " + std::to_string(limits_.retryAfter.count()) + "\r\n");
}

bool HeadGate::dispatchIfReady(Waiting& waiting) {
  waiting.frame = frameRequest(waiting.buffer, limits_.maxBufferedBody);
  if (waiting.frame.kind == RequestFrame::Kind::incomplete) return false;
  Pool& pool = waiting.frame.kind == RequestFrame::Kind::whole ? whole_ : streamed_;
  {
    std::lock_guard lock(mutex_);
    queuedBytes_ += waiting.buffer.capacity();
    pool.queue.push_back(std::move(waiting));
  }
  pool.available.notify_one();
  return true;
}

std::size_t HeadGate::readable(const Waiting& waiting, std::size_t buffered) const {
  const std::size_t size = waiting.buffer.size();
  if (waiting.frame.length == 0) {
    // The head, up to one byte past its limit (with what came with it), within the total and
    // the room for heads beyond it.
    const std::size_t limit = limits_.maxBufferedTotal + limits_.headRoom;
    // A read may grow the buffer by a chunk, or double it.
    const std::size_t growth = std::max(waiting.buffer.capacity(), kReadChunk);
    if (size > limits_.maxHeadBytes || buffered + growth > limit) return 0;
    return limits_.maxHeadBytes + 1 - size;
  }
  // The rest of the body, once the whole of it fits the total (what its buffer already holds
  // counts in `buffered`): a body is read whole or not at all, so bodies read in part never fill
  // the total between them while none can end.
  if (size >= waiting.frame.length) return 0;
  const std::size_t more = waiting.frame.length - std::min(waiting.frame.length, waiting.buffer.capacity());
  if (more > 0 && buffered + more > limits_.maxBufferedTotal) return 0;
  return waiting.frame.length - size;
}

void HeadGate::pollLoop() {
  std::vector<pollfd> fds;
  std::vector<Waiting> arrived;
  // A reply's end, taken off the unsent ones.
  auto endReply = [this](Waiting& w) {
    std::lock_guard lock(mutex_);
    unbook(w);
  };
  while (true) {
    // What the requests handed on hold until a worker takes them.
    std::size_t queued = 0;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      queued = queuedBytes_;
      // The room a reply took while it was made is given back as its unsent end is counted.
      for (auto& w : incoming_) {
        reserved_ -= w.reserved;
        w.reserved = 0;
        book(w);
        arrived.push_back(std::move(w));
      }
      incoming_.clear();
    }
    const auto now = Clock::now();
    for (auto& w : arrived) {
      if (w.roomNeeded > 0) {
        holdForRoom(std::move(w), now);
        continue;
      }
      // A kept-alive socket may come back with its next request already read.
      if (!w.writing() && !w.lingering && !w.buffer.empty() && dispatchIfReady(w)) continue;
      waiting_.push_back(std::move(w));
    }
    arrived.clear();
    dispatchHeld(now);

    auto nearest = now + std::chrono::seconds(1);
    if (!held_.empty()) nearest = std::min(nearest, held_.front().since + limits_.maxWaitForRoom);
    // What the request buffers take, counted by what they have allocated; kept up to date as
    // they are read below, so the total holds at every read, not once a round.
    std::size_t buffered = heldBytes_ + queued;
    for (const auto& w : waiting_) buffered += w.buffer.capacity();
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    for (const auto& w : waiting_) {
      const short events = w.writing() ? POLLOUT : w.lingering || readable(w, buffered) ? POLLIN : 0;
      fds.push_back(pollfd{w.sock, events, 0});
      nearest = std::min(nearest, w.deadline);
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
    std::vector<Waiting> still;
    still.reserve(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      Waiting& w = waiting_[i];
      const bool signalled = ready > 0 && fds[i + 1].revents != 0;
      if (w.writing()) {
        std::size_t written = 0;
        const WriteState state = signalled ? writeSome(w, written) : WriteState::pending;
        // What the socket took pays for time at the minimum rate, up to the reply time-out ahead;
        // the reply is dropped once what it paid for has passed, not before the grace ends.
        w.taken += written;
        if (!w.readerPaced) pay(w, w.taken, after);
        if (state == WriteState::failed) {
          endReply(w);
          closeSocket(w.sock);
          continue;
        }
        if (state == WriteState::pending) {
          if (after >= w.deadline) payForReading(w, after);
          if (after >= w.deadline) {
            endReply(w);
            closeSocket(w.sock);
          } else {
            still.push_back(std::move(w));
          }
          continue;
        }
        endReply(w);
        if (w.closeAfterOut) {
          lingerOn(w, after);
          still.push_back(std::move(w));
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
        char chunk[kReadChunk];
        while (true) {
          const std::size_t most = readable(w, buffered);
          if (most == 0) break;
          // A body has its room taken whole before any of it is read (see readable).
          if (w.frame.length > 0 && w.buffer.capacity() < w.frame.length) {
            buffered += w.frame.length - w.buffer.capacity();
            w.buffer.reserve(w.frame.length);
          }
          const ssize_t n = ::recv(w.sock, chunk, std::min(sizeof(chunk), most), MSG_DONTWAIT);
          if (n > 0) {
            // The whole request must arrive within the time-out from its first byte.
            if (w.buffer.empty()) w.deadline = after + limits_.requestTimeout;
            const std::size_t before = w.buffer.capacity();
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            buffered += w.buffer.capacity() - before;
            continue;
          }
          if (n < 0 && errno == EINTR) continue;
          // The peer closed, or the socket failed; EAGAIN: all that arrived is read.
          closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
          break;
        }
        // A reset socket that is not read now (it waits for room) would wake every poll.
        closed = closed || (fds[i + 1].revents & (POLLERR | POLLHUP)) != 0;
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
    // The request counts among the buffered ones until it is served: the worker holds it.
    const std::size_t buffered = job.buffer.capacity();
    Room room(*this, job.reserved);
    Served served = job.serve(job.sock, std::move(job.buffer), job.deadline, room);
    {
      std::lock_guard lock(mutex_);
      inService_.erase(job.sock);
      queuedBytes_ -= buffered;
    }
    takeBack(job.sock, std::move(served), std::move(job.serve), room.reserved());
  }
}

}  // namespace standin
