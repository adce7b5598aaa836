#include "throttled_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <list>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One direction of a connection: what was read from `from` and not yet written to `to`.
struct Pipe {
  int from = -1;
  int to = -1;
  std::string buffer;
  std::size_t written = 0;
  bool ended = false;  // `from` closed its side: once the buffer is out, so does `to`'s
  bool shut = false;
  bool failed = false;

  bool pending() const { return written < buffer.size(); }
  bool done() const { return shut || failed; }
};

struct Connection {
  Pipe down;  // server to client
  Pipe up;    // client to server
};

void nonBlocking(int sock) {
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
}

int connectTo(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

// Writes what the socket takes of the pipe's buffer; shuts the far side once the near one ended.
void flush(Pipe& pipe) {
  while (pipe.pending()) {
    const ssize_t n =
        ::send(pipe.to, pipe.buffer.data() + pipe.written, pipe.buffer.size() - pipe.written, MSG_NOSIGNAL);
    if (n > 0) {
      pipe.written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    pipe.failed = true;
    return;
  }
  pipe.buffer.clear();
  pipe.written = 0;
  if (pipe.ended && !pipe.shut) {
    ::shutdown(pipe.to, SHUT_WR);
    pipe.shut = true;
  }
}

// Reads at most `most` bytes into the pipe's empty buffer; how many were read.
std::size_t fill(Pipe& pipe, std::size_t most) {
  pipe.buffer.resize(std::min<std::size_t>(most, 16384));
  ssize_t n;
  do {
    n = ::recv(pipe.from, pipe.buffer.data(), pipe.buffer.size(), MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    pipe.buffer.resize(static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
  }
  pipe.buffer.clear();
  if (n == 0) pipe.ended = true;
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) pipe.failed = true;
  return 0;
}

}  // namespace

ThrottledLink::ThrottledLink(std::vector<int> serverPorts, std::size_t bytesPerSecond)
    : serverPorts_(std::move(serverPorts)), bytesPerSecond_(bytesPerSecond) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  for (std::size_t i = 0; i < serverPorts_.size(); ++i) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), length) != 0 || ::listen(listener, 64) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      ::close(listener);
      for (const int fd : listeners_) ::close(fd);
      listeners_.clear();
      ports_.clear();
      return;
    }
    listeners_.push_back(listener);
    ports_.push_back(ntohs(addr.sin_port));
  }
  thread_ = std::thread([this] { run(); });
}

ThrottledLink::~ThrottledLink() {
  if (thread_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
    thread_.join();
  }
  for (const int fd : listeners_) ::close(fd);
  for (const int fd : {wakeRead_, wakeWrite_}) {
    if (fd >= 0) ::close(fd);
  }
}

void ThrottledLink::run() {
  std::list<Connection> connections;
  // What each direction may still pass: refilled at the link's rate, at most a tenth of a second's
  // worth ahead, so the pace stays even.
  double allowance[2] = {0, 0};
  const double most = std::max<double>(static_cast<double>(bytesPerSecond_) / 10, 1);
  auto refilled = Clock::now();
  std::vector<pollfd> fds;
  std::vector<std::pair<Pipe*, std::size_t>> polled;  // the pipe of each socket polled, and its direction
  while (true) {
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    for (const int listener : listeners_) fds.push_back({listener, POLLIN, 0});
    polled.clear();
    for (Connection& c : connections) {
      std::size_t direction = 0;
      for (Pipe* pipe : {&c.down, &c.up}) {
        if (pipe->pending()) {
          fds.push_back({pipe->to, POLLOUT, 0});
          polled.emplace_back(pipe, direction);
        } else if (!pipe->ended && !pipe->done() && allowance[direction] >= 1) {
          fds.push_back({pipe->from, POLLIN, 0});
          polled.emplace_back(pipe, direction);
        }
        ++direction;
      }
    }
    // Every 10 ms at most: the allowance grows while the link waits.
    if ((::poll(fds.data(), fds.size(), 10) < 0 && errno != EINTR) || fds[0].revents != 0) break;
    for (std::size_t l = 0; l < listeners_.size(); ++l) {
      while (fds[l + 1].revents != 0) {
        const int client = ::accept4(listeners_[l], nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        const int server = connectTo(serverPorts_[l]);
        if (server < 0) {
          ::close(client);
          continue;
        }
        nonBlocking(client);
        nonBlocking(server);
        Connection& c = connections.emplace_back();
        c.down.from = c.up.to = server;
        c.down.to = c.up.from = client;
        ++connections_;
      }
    }
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - refilled).count();
    refilled = now;
    for (double& a : allowance) a = std::min(most, a + elapsed * static_cast<double>(bytesPerSecond_));

    const std::size_t first = 1 + listeners_.size();
    // The pipes with something to read share each direction's allowance evenly.
    std::size_t readers[2] = {0, 0};
    for (std::size_t i = 0; i < polled.size(); ++i) {
      if (fds[first + i].revents != 0 && !polled[i].first->pending()) ++readers[polled[i].second];
    }
    const double share[2] = {readers[0] > 0 ? allowance[0] / static_cast<double>(readers[0]) : 0,
                             readers[1] > 0 ? allowance[1] / static_cast<double>(readers[1]) : 0};
    for (std::size_t i = 0; i < polled.size(); ++i) {
      auto [pipe, direction] = polled[i];
      if (fds[first + i].revents == 0) continue;
      if (!pipe->pending()) {
        const auto bytes = static_cast<std::size_t>(std::max(share[direction], 1.0));
        allowance[direction] -= static_cast<double>(fill(*pipe, bytes));
      }
      flush(*pipe);
    }
    // A connection ends once both directions have, or either failed.
    for (auto it = connections.begin(); it != connections.end();) {
      if ((it->down.done() && it->up.done()) || it->down.failed || it->up.failed) {
        ::close(it->down.from);
        ::close(it->down.to);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const Connection& c : connections) {
    ::close(c.down.from);
    ::close(c.down.to);
  }
}
