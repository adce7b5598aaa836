// How much of a request the stand-in's gate waits for before a worker takes it, and how it writes
// the replies that the workers could not write at once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "head_gate.h"

namespace {

using standin::frameRequest;
using Kind = standin::RequestFrame::Kind;

TEST(StandInHeadGate, ARequestIsWholeOnceItsDeclaredBodyHasArrived) {
  const std::string head = "POST /login HTTP/1.1\r\nHost: x\r\ncontent-length:  5 \r\n\r\n";
  struct Case {
    const char* what;
    std::string buffer;
    Kind kind;
    std::size_t length;
  } cases[] = {
      {"half a head", "POST /login HTTP/1.1\r\nHost: x\r\n", Kind::incomplete, 0},
      {"a head without its body", head, Kind::incomplete, head.size() + 5},
      {"part of the body", head + "{\"a\"", Kind::incomplete, head.size() + 5},
      {"the whole body", head + "{\"a\"}", Kind::whole, head.size() + 5},
      {"the next request behind it", head + "{\"a\"}GET / HTTP/1.1\r\n", Kind::whole, head.size() + 5},
      {"no body", "GET /files/a HTTP/1.1\r\nHost: x\r\n\r\n", Kind::whole, 34},
      // The request reader refuses these; the gate does not wait for a body it cannot size.
      {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", Kind::whole, 39},
      {"two lengths that differ", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
       Kind::whole, 57},
      // Read by a worker of their own, as they arrive.
      {"a body past the buffered limit", "POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", Kind::streamed,
       41},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n", Kind::streamed, 47},
  };
  for (const auto& c : cases) {
    const auto frame = frameRequest(c.buffer, 1000);
    EXPECT_EQ(frame.kind, c.kind) << c.what;
    EXPECT_EQ(frame.length, c.length) << c.what;
  }
}

// One end of a connected pair with small buffers, so a reply of 256 KB stays mostly in the gate
// (which sets the send buffer of the sockets it takes to its own limit).
struct Pair {
  int client = -1;
  int server = -1;
  Pair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    client = fds[0];
    server = fds[1];
    const int small = 8192;
    ::setsockopt(server, SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    ::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
  }
};

// Reads at most `most` bytes of what has arrived, without waiting; false once the other end has
// closed.
bool readAvailable(int sock, std::string& into, std::size_t most = std::string::npos) {
  char buf[65536];
  std::size_t taken = 0;
  while (taken < most) {
    const ssize_t n = ::recv(sock, buf, std::min(sizeof(buf), most - taken), MSG_DONTWAIT);
    if (n > 0) {
      into.append(buf, static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
      continue;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
  return true;
}

// A worker hands the gate the whole reply it could not write at once and goes on. A client that
// reads 8 KB every 40 ms takes its whole reply, though that takes several reply time-outs; a
// client that reads nothing is dropped once a time-out has passed without progress.
TEST(StandInHeadGate, AReplyIsDroppedOnlyWhenItsClientTakesNothingForTheReplyTimeOut) {
  using namespace std::chrono_literals;
  standin::HeadGate gate({.requestTimeout = 5000ms,
                          .maxHeadBytes = 4096,
                          .maxBufferedBody = 4096,
                          .maxBufferedTotal = 1 << 20,
                          .workers = 1,
                          .streamWorkers = 1,
                          // Any byte taken is enough: only the time-out counts here.
                          .minReplyRate = 1,
                          // Ten times the reader's pace: a busy machine may hold it up a while.
                          .replyGrace = 400ms,
                          .replyTimeout = 400ms,
                          .maxUnsentTotal = 16 << 20,
                          .socketSendBuffer = 8192});
  const std::string reply(256 << 10, 'r');
  std::atomic<int> served{0};
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point, standin::ReplyRoom&) {
    ++served;
    standin::Served done;
    done.unsent.own = reply;
    return done;
  };
  const std::string request = "GET /x HTTP/1.1\r\nHost: x\r\n\r\n";
  Pair reading;
  Pair silent;
  for (Pair* pair : {&reading, &silent}) {
    ASSERT_EQ(::send(pair->client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    gate.add(pair->server, {}, serve);
  }

  // The reader's pace is its behaviour, not a wait: 8 KB, then 40 ms of not reading, until the
  // gate closes the connection after the whole reply.
  std::string got;
  const auto start = std::chrono::steady_clock::now();
  while (readAvailable(reading.client, got, 8192) && std::chrono::steady_clock::now() - start < 30s) {
    std::this_thread::sleep_for(40ms);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(got.size(), reply.size()) << "the reading client lost its reply";

  // The silent client's connection ends, with part of the reply: its end is seen without reading
  // (which would be taking some of the reply).
  pollfd ended{silent.client, POLLRDHUP, 0};
  EXPECT_EQ(::poll(&ended, 1, 30'000), 1) << "the silent client is still connected";
  std::string part;
  EXPECT_FALSE(readAvailable(silent.client, part)) << "the silent client is still connected";
  EXPECT_LT(part.size(), reply.size());
  EXPECT_EQ(served, 2);
  std::printf(
      "head gate: a client reading 8 KB every 40 ms took its 256 KB reply in %.2f s (reply time-out 0.4 s); "
      "a "
      "silent one was dropped after %zu bytes\n",
      std::chrono::duration<double>(took).count(), part.size());
  gate.stop();
  ::close(reading.client);
  ::close(silent.client);
}

// A loopback TCP connection. By default its client has the smallest receive window the kernel
// allows: what it has not read stays in the gate's socket, as on a slow link, where little is in
// flight, so every read of it empties a little of that socket's queue. With a receive buffer of 0
// the client keeps the window a loopback client has by default.
struct SlowLink {
  int client = -1;
  int server = -1;
  int clientPort = 0;
  int serverPort = 0;
  SlowLink() : SlowLink(1) {}
  explicit SlowLink(int receiveBuffer) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), length), 0);
    EXPECT_EQ(::listen(listener, 1), 0);
    EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length), 0);
    serverPort = ntohs(addr.sin_port);
    client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) ::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&addr), length), 0);
    server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    sockaddr_in own{};
    length = sizeof(own);
    ::getsockname(client, reinterpret_cast<sockaddr*>(&own), &length);
    clientPort = ntohs(own.sin_port);
  }

  // Whether the gate has closed its end, seen without reading (which would be taking some of the
  // reply): in the kernel's table of connections, that end is no longer established (its FIN waits
  // behind what the client has not read).
  bool closedByTheGate() const {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      const auto portOf = [](const std::string& address) {
        return static_cast<int>(std::stoul(address.substr(address.find(':') + 1), nullptr, 16));
      };
      if (portOf(local) == serverPort && portOf(remote) == clientPort) return state != "01";
    }
    return true;
  }
};

// Reads until the other end closes (or 30 s pass): all that came.
std::string readToEnd(int sock) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd readable{sock, POLLIN, 0};
  while (std::chrono::steady_clock::now() < until && ::poll(&readable, 1, 1000) >= 0) {
    if (readable.revents != 0 && !readAvailable(sock, got)) break;
  }
  return got;
}

// A reply must go at the minimum rate on average once the grace has passed: what the socket takes
// pays for time at that rate, and no more than the reply time-out ahead. A client that reads
// steadily above the rate takes its whole reply; one that reads steadily below it is dropped though
// it never stops reading (taking a byte now and then is not enough), and so are one that stops and
// one that reads nothing, however much their kernels took at first. The rates are the service's
// (240 bytes/s) scaled up; the send buffer of the gate's socket and the client's window are the
// smallest the kernel allows, so what the socket takes follows what the client reads closely.
TEST(StandInHeadGate, AReplyMustGoAtTheMinimumRateOnAverage) {
  using namespace std::chrono_literals;
  standin::HeadGate gate({.requestTimeout = 5000ms,
                          .maxHeadBytes = 4096,
                          .maxBufferedBody = 4096,
                          .maxBufferedTotal = 1 << 20,
                          .workers = 1,
                          .streamWorkers = 1,
                          .minReplyRate = 4 << 10,
                          .replyGrace = 500ms,
                          // Generous: a busy machine may hold the readers up a while.
                          .replyTimeout = 5000ms,
                          .maxUnsentTotal = 16 << 20,
                          .socketSendBuffer = 4096});
  std::string reply(128 << 10, ' ');
  for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<char>('a' + i % 23);
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point, standin::ReplyRoom&) {
    standin::Served done;
    done.unsent.own = reply;
    return done;
  };

  struct Client {
    const char* what;
    double bytesPerSecond;
    std::size_t stopAfter;  // bytes it takes before it stops reading; npos: it reads to the end
    SlowLink link;
    std::string got;
    bool ended = false;  // it read to the end of the connection
  };
  Client clients[] = {{"a reader at eight times the rate", 32 << 10, std::string::npos, {}, {}},
                      {"a reader at a quarter of the rate", 1 << 10, std::string::npos, {}, {}},
                      {"a reader that stops", 32 << 10, 16 << 10, {}, {}},
                      {"a silent client", 0, 0, {}, {}}};
  const std::string request = "GET /x HTTP/1.1\r\nHost: x\r\n\r\n";
  for (Client& c : clients) {
    ASSERT_EQ(::send(c.link.client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    gate.add(c.link.server, {}, serve);
  }

  // Each reads at its pace (its behaviour, not a wait) until the fast reader has read to the end
  // of its connection and the gate has closed the others (or 60 s pass).
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double fastTook = 0;
  while (elapsed() < 60) {
    bool waiting = false;
    for (Client& c : clients) {
      const auto allowed =
          std::min(c.stopAfter, static_cast<std::size_t>(elapsed() * c.bytesPerSecond));
      if (!c.ended && c.got.size() < allowed) {
        c.ended = !readAvailable(c.link.client, c.got, allowed - c.got.size());
        if (c.ended && &c == &clients[0]) fastTook = elapsed();
      }
      waiting = waiting || (&c == &clients[0] ? !c.ended : !c.link.closedByTheGate());
    }
    if (!waiting) break;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(clients[0].got == reply) << "the fast reader lost its reply: " << clients[0].got.size();
  std::size_t taken[4] = {};
  for (std::size_t i = 1; i < 4; ++i) {
    Client& c = clients[i];
    EXPECT_TRUE(c.link.closedByTheGate()) << c.what << " is still connected";
    taken[i] = c.got.size();
    // What the kernel still held for it, then the end of the connection.
    if (!c.ended) c.got += readToEnd(c.link.client);
    EXPECT_LT(c.got.size(), reply.size()) << c.what << " took the whole reply";
    EXPECT_TRUE(reply.starts_with(c.got)) << c.what;
  }
  std::printf(
      "head gate, minimum rate 4 KB/s: a reader at 32 KB/s took its 128 KB reply in %.2f s; one at 1 KB/s "
      "was dropped after taking %zu bytes, one that stopped after 16 KB after %zu, a silent one after %zu\n",
      fastTook, taken[1], taken[2], taken[3]);
  gate.stop();
  for (Client& c : clients) ::close(c.link.client);
}

// The room for unsent replies is asked for before a large reply is made. Without room the request
// waits, whole, in the order it came, and is served again once replies taken or dropped have made
// room; a reply that fits a connection's send buffer never waits. The wait is bounded: a request
// that finds the queue full, or waits past its time, is answered 503 with a Retry-After.
TEST(StandInHeadGate, LargeRepliesWaitForRoomWithinBoundsAndSmallOnesNever) {
  using namespace std::chrono_literals;
  standin::HeadGate gate({.requestTimeout = 5000ms,
                          .maxHeadBytes = 4096,
                          .maxBufferedBody = 4096,
                          .maxBufferedTotal = 1 << 20,
                          .workers = 2,
                          .streamWorkers = 1,
                          // Clients that read nothing keep their replies while the test lasts.
                          .minReplyRate = 1,
                          .replyGrace = 120'000ms,
                          .replyTimeout = 120'000ms,
                          .maxUnsentTotal = 256 << 10,
                          .smallReply = 16 << 10,
                          .maxWaitingForRoom = 1,
                          .maxWaitForRoom = 3000ms,
                          .retryAfter = std::chrono::seconds(7),
                          .socketSendBuffer = 8192});
  constexpr std::size_t kLarge = 1 << 20;  // each alone passes the room, by far
  std::mutex mutex;
  std::vector<std::string> made;  // the paths whose replies were made, in order
  int askedForRoom = 0;
  auto serve = [&](int, std::string buffered, standin::HeadGate::Clock::time_point, standin::ReplyRoom& room) {
    const std::string path = buffered.substr(4, buffered.find(' ', 4) - 4);
    const bool large = path.starts_with("/large");
    standin::Served done;
    if (large) {
      std::lock_guard lock(mutex);
      ++askedForRoom;
    }
    if (large && !room.take(kLarge)) {
      done.keepOpen = true;
      done.unread = std::move(buffered);
      done.waitsForRoom = kLarge;
      return done;
    }
    {
      std::lock_guard lock(mutex);
      made.push_back(path);
    }
    done.keepOpen = true;
    done.unsent.own = path + std::string(large ? kLarge : 100, '.');
    return done;
  };
  auto madeSoFar = [&] {
    std::lock_guard lock(mutex);
    return made;
  };
  auto asked = [&] {
    std::lock_guard lock(mutex);
    return askedForRoom;
  };
  auto waitFor = [](auto condition) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    return condition();
  };
  struct Client {
    std::string path;
    SlowLink link{0};  // with the window a loopback client has by default
    std::string got;
  };
  Client clients[5] = {{"/large/1", SlowLink(0), {}}, {"/large/2", SlowLink(0), {}}, {"/large/3", SlowLink(0), {}},
                       {"/small", SlowLink(0), {}}, {"/large/4", SlowLink(0), {}}};
  auto ask = [&](Client& c) {
    const std::string request = "GET " + c.path + " HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(c.link.client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    gate.add(c.link.server, {}, serve);
  };
  // Reads a reply of `bytes` whole (or for 30 s at most).
  auto readReply = [&](Client& c, std::size_t bytes) {
    pollfd readable{c.link.client, POLLIN, 0};
    (void)waitFor([&] {
      ::poll(&readable, 1, 100);
      return !readAvailable(c.link.client, c.got) || c.got.size() >= bytes;
    });
    return c.got;
  };
  auto [first, waits, refused, small, late] = std::tie(clients[0], clients[1], clients[2], clients[3], clients[4]);

  // The first large reply fills the room; its client reads nothing yet.
  ask(first);
  ASSERT_TRUE(waitFor([&] { return madeSoFar().size() == 1; }));
  // The second waits for room; the third finds the queue full and is told to come back later.
  ask(waits);
  ASSERT_TRUE(waitFor([&] { return asked() == 2; }));
  ask(refused);
  const std::string busy = readToEnd(refused.link.client);
  EXPECT_TRUE(busy.starts_with("HTTP/1.1 503 ")) << busy;
  EXPECT_NE(busy.find("\r\nRetry-After: 7\r\n"), std::string::npos) << busy;
  // A small reply is answered at once while the large ones wait.
  ask(small);
  EXPECT_EQ(readReply(small, 106), "/small" + std::string(100, '.'));
  EXPECT_EQ(madeSoFar(), (std::vector<std::string>{"/large/1", "/small"}));

  // The first client takes its reply: the waiting request gets the room, and its reply is made.
  EXPECT_EQ(readReply(first, 8 + kLarge).size(), 8 + kLarge);
  EXPECT_TRUE(waitFor([&] { return madeSoFar().size() == 3; }));
  EXPECT_EQ(madeSoFar(), (std::vector<std::string>{"/large/1", "/small", "/large/2"}));

  // Its client reads nothing yet: a request that comes now waits its time, then is told to come
  // back later.
  const auto asking = std::chrono::steady_clock::now();
  ask(late);
  const std::string tooLate = readToEnd(late.link.client);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asking).count();
  EXPECT_TRUE(tooLate.starts_with("HTTP/1.1 503 ")) << tooLate;
  EXPECT_NE(tooLate.find("\r\nRetry-After: 7\r\n"), std::string::npos) << tooLate;
  EXPECT_GE(waited, 2.9);
  EXPECT_EQ(readReply(waits, 8 + kLarge), "/large/2" + std::string(kLarge, '.'));
  EXPECT_EQ(madeSoFar(), (std::vector<std::string>{"/large/1", "/small", "/large/2"}));
  gate.stop();
  for (Client& c : clients) ::close(c.link.client);
}

}  // namespace
