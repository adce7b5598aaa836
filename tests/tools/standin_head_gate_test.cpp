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
                          // Ten times the reader's pace: a busy machine may hold it up a while.
                          .replyTimeout = 400ms,
                          .maxUnsentTotal = 16 << 20,
                          .socketSendBuffer = 8192});
  const std::string reply(256 << 10, 'r');
  std::atomic<int> served{0};
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point) {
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

// A client on a slow link takes its reply a little at a time: its socket turns writable only after
// a good part of the send buffer has drained, which at its pace takes several reply time-outs. The
// time-out counts from the last byte it took, so it gets the whole reply; one that takes nothing,
// or stops taking, is still dropped once a time-out has passed since its last byte.
TEST(StandInHeadGate, TheReplyTimeOutCountsFromTheLastByteTheClientTook) {
  using namespace std::chrono_literals;
  // The socket's send buffer is the service's.
  standin::HeadGate gate({.requestTimeout = 5000ms,
                          .maxHeadBytes = 4096,
                          .maxBufferedBody = 4096,
                          .maxBufferedTotal = 1 << 20,
                          .workers = 1,
                          .streamWorkers = 1,
                          .replyTimeout = 400ms,
                          .maxUnsentTotal = 16 << 20});
  std::string reply(256 << 10, ' ');
  for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<char>('a' + i % 23);
  auto serve = [&](int, std::string, standin::HeadGate::Clock::time_point) {
    standin::Served done;
    done.unsent.own = reply;
    return done;
  };

  // 32 KB a second: 13 KB per time-out, while the socket turns writable again only once some 40 KB
  // of it have drained. The pace is the clients' behaviour, not a wait.
  constexpr double kBytesPerSecond = 32 << 10;
  struct Client {
    const char* what;
    std::size_t stopAfter;  // bytes it takes before it stops reading; npos: it reads to the end
    SlowLink link;
    std::string got;
    bool ended = false;  // it read to the end of the connection
  };
  Client clients[] = {{"a steady reader", std::string::npos, {}, {}},
                      {"a reader that stops", 64 << 10, {}, {}},
                      {"a silent client", 0, {}, {}}};
  const std::string request = "GET /x HTTP/1.1\r\nHost: x\r\n\r\n";
  for (Client& c : clients) {
    ASSERT_EQ(::send(c.link.client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    gate.add(c.link.server, {}, serve);
  }

  // Until the steady reader has read to the end of its connection and the gate has closed the
  // others (or 60 s pass).
  const auto start = std::chrono::steady_clock::now();
  double steadyTook = 0;
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  while (elapsed() < 60) {
    bool waiting = false;
    for (Client& c : clients) {
      const auto allowed = std::min(c.stopAfter, static_cast<std::size_t>(elapsed() * kBytesPerSecond));
      if (!c.ended && c.got.size() < allowed) {
        c.ended = !readAvailable(c.link.client, c.got, allowed - c.got.size());
        if (c.ended && c.stopAfter == std::string::npos) steadyTook = elapsed();
      }
      waiting = waiting || (c.stopAfter == std::string::npos ? !c.ended : !c.link.closedByTheGate());
    }
    if (!waiting) break;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(clients[0].got.size(), reply.size()) << "the steady reader lost its reply";
  EXPECT_TRUE(clients[0].got == reply) << "the steady reader's reply is not the one sent";
  // The others read what the kernel still held for them, then the end of the connection.
  for (Client& c : clients) {
    if (c.stopAfter == std::string::npos) continue;
    EXPECT_TRUE(c.link.closedByTheGate()) << c.what << " is still connected";
    pollfd readable{c.link.client, POLLIN, 0};
    while (!c.ended && ::poll(&readable, 1, 10'000) == 1) c.ended = !readAvailable(c.link.client, c.got);
    EXPECT_TRUE(c.ended) << c.what;
    EXPECT_LT(c.got.size(), reply.size()) << c.what << " took the whole reply";
    EXPECT_TRUE(reply.starts_with(c.got)) << c.what;
  }
  EXPECT_GE(clients[1].got.size(), clients[1].stopAfter);
  std::printf(
      "head gate: a client taking 32 KB a second (13 KB per 0.4 s reply time-out) over a slow link took "
      "its 256 KB reply in %.2f s; one that stopped after 64 KB was dropped with %zu bytes taken, a silent "
      "one with %zu\n",
      steadyTook, clients[1].got.size(), clients[2].got.size());
  gate.stop();
  for (Client& c : clients) ::close(c.link.client);
}

// Past the cap on unsent replies, requests for large replies wait, whole, in the order they came,
// however long that takes (they are not answered 408); any other request is served at once. A
// client that reads its large reply slowly but steadily keeps it; once it stops taking it, its
// reply is dropped after the reply time-out, which makes room for the waiting ones.
TEST(StandInHeadGate, PastTheCapRequestsForLargeRepliesWaitTheirTurn) {
  using namespace std::chrono_literals;
  standin::HeadGate gate({.requestTimeout = 300ms,
                          .maxHeadBytes = 4096,
                          .maxBufferedBody = 4096,
                          .maxBufferedTotal = 1 << 20,
                          .workers = 2,
                          .streamWorkers = 1,
                          .replyTimeout = 1000ms,
                          .maxUnsentTotal = 256 << 10,
                          .largeReply = [](std::string_view path) { return path.starts_with("/large"); },
                          .socketSendBuffer = 8192});
  std::mutex mutex;
  std::vector<std::string> served;  // the paths, in the order the workers took them
  auto serve = [&](int, std::string buffered, standin::HeadGate::Clock::time_point) {
    const std::string path = buffered.substr(4, buffered.find(' ', 4) - 4);
    {
      std::lock_guard lock(mutex);
      served.push_back(path);
    }
    standin::Served done;
    // Each large reply alone passes the cap, by far.
    done.unsent.own = path + std::string(path.starts_with("/large") ? 1 << 20 : 100, '.');
    return done;
  };
  auto servedSoFar = [&] {
    std::lock_guard lock(mutex);
    return served;
  };
  struct Client {
    std::string path;
    SlowLink link;
    std::string got;
    bool ended = false;  // it read to the end of the connection
  };
  // With the window a loopback client has by default.
  Client clients[] = {{"/large/1", SlowLink(0), {}, false},
                      {"/large/2", SlowLink(0), {}, false},
                      {"/large/3", SlowLink(0), {}, false},
                      {"/small", SlowLink(0), {}, false}};
  Client& slow = clients[0];
  auto ask = [&](Client& c) {
    const std::string request = "GET " + c.path + " HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(c.link.client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    gate.add(c.link.server, {}, serve);
  };
  // Until `done` holds (or its connection ends, or 30 s pass), the slow client takes 512 bytes
  // every 20 ms: its pace, not a wait.
  auto readSlowlyUntil = [&](auto done) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!done() && !slow.ended && std::chrono::steady_clock::now() < until) {
      slow.ended = !readAvailable(slow.link.client, slow.got, 512);
      std::this_thread::sleep_for(20ms);
    }
    return done();
  };

  // The first large reply fills the cap; the others wait, and the small request is answered.
  ask(slow);
  ASSERT_TRUE(readSlowlyUntil([&] { return !slow.got.empty(); }));
  for (Client& c : std::span(clients).subspan(1)) ask(c);
  Client& small = clients[3];
  ASSERT_TRUE(readSlowlyUntil([&] { return (small.ended = !readAvailable(small.link.client, small.got)); }));
  EXPECT_EQ(small.got, "/small" + std::string(100, '.'));
  EXPECT_EQ(servedSoFar(), (std::vector<std::string>{"/large/1", "/small"}));

  // The slow client stops reading. The waiting clients read as fast as they can until the gate has
  // closed their connections after their replies (or 30 s pass).
  const auto start = std::chrono::steady_clock::now();
  std::vector<Client*> waiting = {&clients[1], &clients[2]};
  while (std::chrono::steady_clock::now() - start < 30s) {
    std::vector<pollfd> open;
    for (Client* c : waiting) {
      if (!c->ended) open.push_back({c->link.client, POLLIN, 0});
    }
    if (open.empty() || ::poll(open.data(), open.size(), 1000) < 0) break;
    for (Client* c : waiting) c->ended = c->ended || !readAvailable(c->link.client, c->got);
  }
  EXPECT_TRUE(slow.link.closedByTheGate()) << "the client that stopped reading is still connected";
  EXPECT_EQ(servedSoFar(), (std::vector<std::string>{"/large/1", "/small", "/large/2", "/large/3"}));
  for (Client* c : waiting) {
    EXPECT_TRUE(c->ended) << c->path;
    EXPECT_TRUE(c->got == c->path + std::string(1 << 20, '.')) << c->path << ": " << c->got.substr(0, 40);
  }
  gate.stop();
  for (Client& c : clients) ::close(c.link.client);
}

}  // namespace
