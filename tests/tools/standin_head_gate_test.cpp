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
#include <map>
#include <mutex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "head_gate.h"
#include "socket_diagnostics.h"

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

// What the kernel holds of each established loopback TCP connection, by the ports of its two ends
// (local, remote): unsent (or unacknowledged) in that end's socket, and unread in it.
struct KernelQueue {
  std::size_t unsent = 0;
  std::size_t unread = 0;
};
std::map<std::pair<int, int>, KernelQueue> kernelQueues() {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the column names
  std::map<std::pair<int, int>, KernelQueue> queues;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queue;
    fields >> slot >> local >> remote >> state >> queue;
    const auto portOf = [](const std::string& address) {
      return static_cast<int>(std::stoul(address.substr(address.find(':') + 1), nullptr, 16));
    };
    const auto colon = queue.find(':');
    // Established connections only: a closed one of the same ports may still be listed.
    if (colon == std::string::npos || state != "01") continue;
    queues[{portOf(local), portOf(remote)}] = {std::stoul(queue.substr(0, colon), nullptr, 16),
                                               std::stoul(queue.substr(colon + 1), nullptr, 16)};
  }
  return queues;
}

// Clients that each sent `request` on a connection to the gate: the most the gate had read of all
// of them at once, looked at until `done` holds (or 30 s pass). What a client sent and neither
// its socket nor the gate's holds any more is what the gate read.
template <typename Done>
std::size_t mostReadOf(std::vector<SlowLink>& links, std::size_t sentEach, Done done) {
  std::size_t most = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const bool last = done();
    const auto queues = kernelQueues();
    std::size_t read = 0;
    for (const SlowLink& link : links) {
      const auto client = queues.find({link.clientPort, link.serverPort});
      const auto server = queues.find({link.serverPort, link.clientPort});
      if (client == queues.end() || server == queues.end()) continue;
      read += sentEach - std::min(sentEach, client->second.unsent + server->second.unread);
    }
    most = std::max(most, read);
    if (last) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return most;
}

// Every bound of the gate, held against each kind of client that once went past it. A case
// returns what it measured against its bound, and whether the bound held.
struct Held {
  bool held = false;
  std::string figures;
};

using Limits = standin::HeadGate::Limits;
using Clock = std::chrono::steady_clock;

// Requests for replies up to the small size, from many clients that read nothing: they were never
// counted among the unsent ones, so every one was made. They take room now: past the limit and
// the small replies' room beyond it, the rest wait.
Held smallRepliesToClientsThatReadNothing() {
  using namespace std::chrono_literals;
  const Limits limits{.requestTimeout = 5000ms,
                      .maxHeadBytes = 4096,
                      .maxBufferedBody = 4096,
                      .maxBufferedTotal = 1 << 20,
                      .workers = 2,
                      .streamWorkers = 1,
                      // Nobody is dropped while the test lasts.
                      .minReplyRate = 1,
                      .replyGrace = 120'000ms,
                      .replyTimeout = 120'000ms,
                      .maxUnsentTotal = 128 << 10,
                      .smallReply = 64 << 10,
                      .smallReplyRoom = 32 << 10,
                      .maxWaitingForRoom = 64,
                      .maxWaitForRoom = 120'000ms,
                      .socketSendBuffer = 4096};
  standin::HeadGate gate(limits);
  constexpr std::size_t kReply = 48 << 10;
  std::atomic<int> asked{0};
  std::atomic<int> made{0};
  auto serve = [&](int, std::string buffered, standin::HeadGate::Clock::time_point, standin::ReplyRoom& room) {
    ++asked;
    standin::Served done;
    done.keepOpen = true;
    if (!room.take(kReply)) {
      done.unread = std::move(buffered);
      done.waitsForRoom = kReply;
      return done;
    }
    ++made;
    done.unsent.own = std::string(kReply, 'r');
    return done;
  };
  constexpr int kClients = 24;
  std::vector<SlowLink> links(kClients);
  const std::string request = "GET /r HTTP/1.1\r\nHost: x\r\n\r\n";
  for (SlowLink& link : links) {
    ::send(link.client, request.data(), request.size(), MSG_NOSIGNAL);
    gate.add(link.server, {}, serve);
  }
  // Every request has been served once: made, or waiting for room.
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (asked < kClients && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::size_t bound = limits.maxUnsentTotal + limits.smallReplyRoom + kReply;
  const std::size_t unsent = static_cast<std::size_t>(made.load()) * kReply;
  gate.stop();
  for (SlowLink& link : links) ::close(link.client);
  return {asked == kClients && unsent <= bound,
          std::to_string(made.load()) + " of " + std::to_string(kClients) + " replies of 48 KB made, " +
              std::to_string(unsent >> 10) + " KB against " + std::to_string(bound >> 10) + " KB"};
}

// Many clients that sent the start of their request (with `head`) and then `sentEach` bytes in
// all, and no more: the most the gate read of them before a small request from another client
// was served (they hold up no one) or the request time-out.
std::size_t readOfUnfinishedRequests(const Limits& limits, int clients, const std::string& head,
                                     std::size_t sentEach, bool& smallServed) {
  standin::HeadGate gate(limits);
  std::atomic<bool> served{false};
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point, standin::ReplyRoom&) {
    served = true;
    return standin::Served{};
  };
  std::vector<SlowLink> links;
  for (int i = 0; i < clients; ++i) links.emplace_back(0);
  std::string sent = head;
  sent.resize(sentEach, 'b');
  for (SlowLink& link : links) {
    ::send(link.client, sent.data(), sent.size(), MSG_NOSIGNAL);
    gate.add(link.server, {}, serve);
  }
  // Once all of it has reached the gate's sockets, a small request from another client.
  SlowLink other(0);
  std::vector<SlowLink> none;
  (void)mostReadOf(links, sentEach, [&] {
    const auto queues = kernelQueues();
    return std::all_of(links.begin(), links.end(), [&](const SlowLink& l) {
      const auto q = queues.find({l.clientPort, l.serverPort});
      return q != queues.end() && q->second.unsent == 0;
    });
  });
  const std::string small = "GET /small HTTP/1.1\r\nHost: x\r\n\r\n";
  ::send(other.client, small.data(), small.size(), MSG_NOSIGNAL);
  gate.add(other.server, {}, serve);
  const std::size_t most = mostReadOf(links, sentEach, [&] { return served.load(); });
  smallServed = served;
  gate.stop();
  for (SlowLink& link : links) ::close(link.client);
  ::close(other.client);
  return most;
}

// Bodies sent slowly by many clients: the total of the request buffers was checked once a round,
// and a round read all that every client had sent. Now a body is read only once the whole of it
// fits the total.
Held slowBodies() {
  using namespace std::chrono_literals;
  const Limits limits{.requestTimeout = 10'000ms,
                      .maxHeadBytes = 4096,
                      .maxBufferedBody = 64 << 10,
                      .maxBufferedTotal = 256 << 10,
                      .headRoom = 32 << 10};
  bool smallServed = false;
  const std::size_t read = readOfUnfinishedRequests(
      limits, 16, "POST /b HTTP/1.1\r\nHost: x\r\nContent-Length: 61440\r\n\r\n", 32 << 10, smallServed);
  const std::size_t bound = limits.maxBufferedTotal + limits.headRoom;
  return {read <= bound && smallServed,
          "16 bodies of 60 KB, half sent: the gate read " + std::to_string(read >> 10) + " KB against " +
              std::to_string(bound >> 10) + " KB; a small request " + (smallServed ? "was" : "was not") +
              " served meanwhile"};
}

// Heads sent slowly by many clients: they were read whatever the total.
Held slowHeads() {
  using namespace std::chrono_literals;
  const Limits limits{.requestTimeout = 10'000ms,
                      .maxHeadBytes = 4096,
                      .maxBufferedBody = 4096,
                      .maxBufferedTotal = 48 << 10,
                      .headRoom = 32 << 10};
  bool smallServed = false;
  const std::size_t read =
      readOfUnfinishedRequests(limits, 48, "GET /h HTTP/1.1\r\nX-Long: ", 3 << 10, smallServed);
  const std::size_t bound = limits.maxBufferedTotal + limits.headRoom;
  return {read <= bound,
          "48 unfinished heads of 3 KB: the gate read " + std::to_string(read >> 10) + " KB against " +
              std::to_string(bound >> 10) + " KB"};
}

// Readers with the receive window a loopback client has by default, one above the minimum rate
// and one below it. Such a window opens a segment of up to 64 KB at a time, so what the gate's
// socket takes stood still for seconds while the client read steadily: the reader above the rate
// was dropped once the reply time-out passed. What the client has read counts now.
Held readersWithTheDefaultWindow() {
  using namespace std::chrono_literals;
  const Limits limits{.requestTimeout = 5000ms,
                      .maxHeadBytes = 4096,
                      .maxBufferedBody = 4096,
                      .maxBufferedTotal = 1 << 20,
                      .workers = 1,
                      .streamWorkers = 1,
                      .minReplyRate = 4 << 10,
                      .replyGrace = 500ms,
                      .replyTimeout = 1000ms,
                      .maxUnsentTotal = 16 << 20,
                      // So that the reply's end stays in the gate, beyond what the client's
                      // window takes at once.
                      .socketSendBuffer = 4096};
  standin::HeadGate gate(limits);
  const std::string reply(256 << 10, 'r');
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point, standin::ReplyRoom&) {
    standin::Served done;
    done.unsent.own = reply;
    return done;
  };
  struct Reader {
    double bytesPerSecond;
    SlowLink link{0};
    std::string got;
    bool ended = false;
  };
  // Four times the rate, and a quarter of it.
  Reader readers[] = {{16 << 10, SlowLink(0), {}}, {1 << 10, SlowLink(0), {}}};
  // What a client has read is seen through the kernel's socket diagnostics; a kernel without them
  // leaves the gate to what its socket takes, which this case is not about.
  if (!socketDiagnosticsShowClientReads()) {
    for (Reader& r : readers) {
      ::close(r.link.client);
      ::close(r.link.server);
    }
    return {true, "not tried: this kernel's socket diagnostics are not available"};
  }
  const std::string request = "GET /x HTTP/1.1\r\nHost: x\r\n\r\n";
  for (Reader& r : readers) {
    ::send(r.link.client, request.data(), request.size(), MSG_NOSIGNAL);
    gate.add(r.link.server, {}, serve);
  }
  // Each reads at its pace (its behaviour, not a wait) until the fast one has read to the end of
  // its connection and the gate has closed the slow one's (or 60 s pass).
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  while (elapsed() < 60 && !(readers[0].ended && readers[1].link.closedByTheGate())) {
    for (Reader& r : readers) {
      const auto allowed = static_cast<std::size_t>(elapsed() * r.bytesPerSecond);
      if (!r.ended && r.got.size() < allowed) r.ended = !readAvailable(r.link.client, r.got, allowed - r.got.size());
    }
    std::this_thread::sleep_for(10ms);
  }
  const bool fastKept = readers[0].got == reply;
  const bool slowDropped = readers[1].link.closedByTheGate();
  gate.stop();
  for (Reader& r : readers) ::close(r.link.client);
  return {fastKept && slowDropped,
          std::string("minimum rate 4 KB/s, reply time-out 1 s: a reader at 16 KB/s ") +
              (fastKept ? "took its whole reply" : "was dropped after " + std::to_string(readers[0].got.size()) + " bytes") +
              ", one at 1 KB/s " + (slowDropped ? "was dropped" : "was kept")};
}

TEST(StandInHeadGate, EachBoundHoldsForEveryKindOfClient) {
  const struct {
    const char* bound;
    Held (*run)();
  } cases[] = {
      {"the room for unsent replies, replies of the small size", smallRepliesToClientsThatReadNothing},
      {"the total of request buffers, bodies", slowBodies},
      {"the total of request buffers, heads", slowHeads},
      {"the minimum reply rate, whatever the window", readersWithTheDefaultWindow},
  };
  for (const auto& c : cases) {
    const Held held = c.run();
    EXPECT_TRUE(held.held) << c.bound << ": " << held.figures;
    std::printf("%s: %s\n", c.bound, held.figures.c_str());
  }
}

}  // namespace
