// The stand-in under load: clients that send their request bodies slowly, and a burst of
// simultaneous requests. What was measured is printed with the test's output; the checks are on
// what every client got, never on how long it took.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "standin_accounts.h"
#include "standin_client.h"
#include "standin_process.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"
#include "socket_diagnostics.h"
#include "throttled_link.h"

namespace standin_client {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Eight connections per host that sent a whole request head and then one body byte every second
// or so held every worker of both hosts: the time-out applied to each read, not to the request,
// and a body declared long enough kept a worker for minutes. Now a body is read before any worker
// takes the request, and the whole request must arrive within the time-out.
TEST(StandInLoad, SlowBodiesStarveNoOtherClientAndAreCutAtTheTimeOut) {
  StandInProcess::Options options;
  options.requestTimeoutMs = 2000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session session = signUp(service.accountPort(), "slow@example.com");
  ASSERT_FALSE(session.token.empty());

  struct Slow {
    int sock;
    bool closed = false;
    double closedAfter = 0;
    std::string reply;
  };
  std::vector<Slow> slow;
  const auto opened = Clock::now();
  for (int i = 0; i < 16; ++i) {
    const bool app = i % 2 == 1;
    const int sock = connectTo(app ? service.appPort() : service.accountPort());
    ASSERT_GE(sock, 0);
    const std::string head = std::string("POST ") + (app ? "/user/sync" : "/login") +
                             " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                             "Content-Length: 200\r\n\r\n{";
    ::send(sock, head.data(), head.size(), MSG_NOSIGNAL);
    slow.push_back({sock, false, 0, {}});
  }
  // One byte per connection every 300 ms, until the service closes it (or 20 s pass): the pace of
  // the slow clients under test, not a wait.
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    while (!stop) {
      bool anyOpen = false;
      for (Slow& s : slow) {
        if (s.closed) continue;
        char buf[512];
        const ssize_t n = ::recv(s.sock, buf, sizeof(buf), MSG_DONTWAIT);
        if (n > 0) s.reply.append(buf, static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
            ::send(s.sock, " ", 1, MSG_NOSIGNAL) < 0) {
          s.closed = true;
          s.closedAfter = secondsSince(opened);
          continue;
        }
        anyOpen = true;
      }
      if (!anyOpen || secondsSince(opened) > 20) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  });

  // Normal requests to both hosts while the slow ones trickle, spread over their first seconds.
  std::vector<double> latencies;
  for (int i = 0; i < 6; ++i) {
    const auto start = Clock::now();
    const bool answered = normalRequests(service.accountPort(), service.appPort(), session);
    latencies.push_back(secondsSince(start));
    EXPECT_TRUE(answered) << "/fetchNews and /user/sync while slow bodies arrive";
    if (!answered) {
      stop = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // Until the service has closed every slow connection (at most 20 s).
  trickle.join();

  double lastClosed = 0;
  for (Slow& s : slow) {
    EXPECT_TRUE(s.closed) << "a slow body was still being read after 20 s";
    // A request cut at the time-out is told so.
    EXPECT_TRUE(s.reply.starts_with("HTTP/1.1 408 ")) << s.reply;
    lastClosed = std::max(lastClosed, s.closedAfter);
    ::close(s.sock);
  }
  double worst = 0;
  for (const double l : latencies) worst = std::max(worst, l);
  std::printf(
      "slow bodies: 16 trickling connections; 6 × (/fetchNews + /user/sync) took at most %.3f s each; "
      "the last slow connection was closed %.2f s after it opened (time-out 2 s)\n",
      worst, lastClosed);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// Sixteen clients that asked for a large sync and never read it held a worker each for the whole
// write time-out: normal requests waited 7–28 s (50 such clients: 39–72 s) and the service peaked
// at over 500 MB. A worker now writes only what the socket takes at once; the rest is written as
// the client reads, from one copy of the reply that every client of the account shares, and is
// dropped with the connection once the grace has passed and what the client took (what its kernel
// took at first) pays for no more time, at most the reply time-out.
TEST(StandInLoad, ClientsThatNeverReadALargeSyncStarveNoOne) {
  StandInProcess::Options options;
  options.control = false;
  options.replyTimeoutMs = 1000;
  options.replyGraceMs = 1000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session big = signUp(service.accountPort(), "big-sync@example.com");
  const Session small = signUp(service.accountPort(), "small-sync@example.com");
  ASSERT_FALSE(big.token.empty());

  // Nearly as much saved data as an account may keep (4 MB): 68 builds of 60 KB, saved by four
  // clients at once.
  const std::string detail(60'000, 'd');
  constexpr int kBuilds = 68;
  std::atomic<int> saved{0};
  std::vector<std::thread> savers;
  for (int t = 0; t < 4; ++t) {
    savers.emplace_back([&] {
      for (int i = 0; i < kBuilds / 4; ++i) {
        const Json build = {{"id", 0}, {"code", "x"}, {"detail", detail}};
        if (post(service.appPort(), "/user/builds/save", {{"build", build}, {"authorId", 0}}, big).status ==
            200)
          ++saved;
      }
    });
  }
  for (auto& t : savers) t.join();
  ASSERT_EQ(saved, kBuilds);
  const Reply whole = post(service.appPort(), "/user/sync", Json::object(), big);
  ASSERT_EQ(whole.status, 200) << whole.body.substr(0, 200);
  ASSERT_EQ(whole.json()["userData"]["userBuilds"]["builds"].size(), static_cast<std::size_t>(kBuilds))
      << "a client that reads takes the whole large reply";

  const int socketsBefore = openSockets(service.pid());
  const long residentBefore = residentKiB(service.pid());
  constexpr int kSilent = 50;
  const std::string request =
      "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " + big.token +
      "\r\nuserid: " + big.userid + "\r\nContent-Length: 2\r\n\r\n{}";
  std::vector<int> silent;
  const auto opened = Clock::now();
  for (int i = 0; i < kSilent; ++i) {
    silent.push_back(connectTo(service.appPort(), 4096));
    ASSERT_GE(silent.back(), 0);
    ::send(silent.back(), request.data(), request.size(), MSG_NOSIGNAL);
  }

  // Normal requests to both hosts while the silent clients are connected.
  std::vector<double> latencies;
  for (int i = 0; i < 10; ++i) {
    const auto start = Clock::now();
    const bool answered = normalRequests(service.accountPort(), service.appPort(), small);
    latencies.push_back(secondsSince(start));
    EXPECT_TRUE(answered) << "/fetchNews and /user/sync while silent clients are connected";
    if (!answered) break;
  }
  const long residentWith = residentKiB(service.pid());

  // The service drops every silent client once the reply time-out has passed: their sockets
  // close (what they never read cannot have been their whole reply).
  (void)waitUntil([&] { return openSockets(service.pid()) <= socketsBefore; }, std::chrono::seconds(60));
  const double dropped = secondsSince(opened);
  EXPECT_LE(openSockets(service.pid()), socketsBefore) << "silent clients still connected after 60 s";
  for (const int sock : silent) ::close(sock);

  std::sort(latencies.begin(), latencies.end());
  std::printf(
      "silent clients: %d connections asked for a %.1f MB sync and read nothing; 10 × (/fetchNews + a small "
      "/user/sync) took %.3f s median, %.3f s at most; the silent ones were dropped %.2f s after they "
      "connected (grace and reply time-out 1 s); resident memory %ld KiB before them, %ld KiB with them, peak %ld "
      "KiB\n",
      kSilent, static_cast<double>(whole.body.size()) / (1 << 20), latencies[latencies.size() / 2],
      latencies.back(), dropped, residentBefore, residentWith, peakResidentKiB(service.pid()));
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// Whether this test, and the service program built with it, run under a sanitizer (GCC says so by
// a macro, clang by __has_feature).
constexpr bool builtWithSanitizer() {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// The TCP sockets of this machine (/proc/net/tcp): the ports of both ends, whether the connection
// is established, and what the kernel holds unsent and unread in each ("tx_queue:rx_queue", hex).
struct TcpSocket {
  int localPort = 0;
  int remotePort = 0;
  bool established = false;
  std::size_t unsent = 0;
  std::size_t unread = 0;
};

std::vector<TcpSocket> tcpSockets() {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the column names
  std::vector<TcpSocket> sockets;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    const auto portOf = [](const std::string& address) {
      return static_cast<int>(std::stoul(address.substr(address.find(':') + 1), nullptr, 16));
    };
    const auto colon = queues.find(':');
    if (colon == std::string::npos) continue;
    sockets.push_back({portOf(local), portOf(remote), state == "01",
                       std::stoul(queues.substr(0, colon), nullptr, 16),
                       std::stoul(queues.substr(colon + 1), nullptr, 16)});
  }
  return sockets;
}

// What the kernel holds of the replies on loopback `port`: unsent in the service's sockets and
// unread in its clients'.
std::size_t kernelQueuedBytes(int port) {
  std::size_t bytes = 0;
  for (const TcpSocket& s : tcpSockets()) {
    if (s.localPort == port) bytes += s.unsent;
    if (s.remotePort == port) bytes += s.unread;
  }
  return bytes;
}

// Whether the service, listening on `port`, still serves the client socket `sock`: its end of the
// connection is established. Seen without reading, which would be taking some of the reply.
bool servedStill(int port, int sock) {
  sockaddr_in own{};
  socklen_t length = sizeof(own);
  if (::getsockname(sock, reinterpret_cast<sockaddr*>(&own), &length) != 0) return false;
  for (const TcpSocket& s : tcpSockets()) {
    if (s.localPort == port && s.remotePort == ntohs(own.sin_port)) return s.established;
  }
  return false;
}

// A client on a slow link that takes a large sync steadily at 16 KB/s, with the receive window a
// loopback client has by default, gets the whole of it. That window reopens 64-128 KB at a time,
// so the client's kernel takes the reply from the service's socket in steps, 6-12 s apart at that
// pace, while the client reads steadily from its own socket: what the service counts as taken
// (what its socket takes, its send buffer being small) stands still that long. The reply time-out
// is longer, and each step pays for more than that at the minimum rate. A client that stops
// reading, or never reads, is dropped once the time paid for has passed.
//
// At 16 KB/s a reply of 512 KB takes half a minute, against a reply time-out of 30 s; here the
// pace is five times as fast and the time-out a sixth, so the steps are as many time-outs apart.
TEST(StandInLoad, ASteadyReaderOnASlowLinkTakesItsWholeSync) {
  const auto folder = freshTestFolder();
  const std::string database = (folder / "accounts.sqlite").string();
  const std::vector<std::string> uuids = largeAccounts(database, 1, 512);
  ASSERT_EQ(uuids.size(), 1u);
  StandInProcess::Options options;
  options.database = database;
  options.replyTimeoutMs = 5000;
  options.replyGraceMs = 1000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const auto signedIn = service.signIn(uuids[0]);
  const Session session{signedIn["token"].get<std::string>(), signedIn["userid"].dump()};
  // The reply as a client that reads at once takes it.
  const Reply whole = post(service.appPort(), "/user/sync", Json::object(), session);
  ASSERT_EQ(whole.status, 200);
  const std::string request =
      "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " + session.token +
      "\r\nuserid: " + session.userid + "\r\nContent-Length: 2\r\n\r\n{}";

  // With the receive window a loopback client has by default.
  constexpr double kBytesPerSecond = 80 << 10;
  struct Client {
    const char* what;
    std::size_t stopAfter;  // bytes it takes before it stops reading; npos: it reads to the end
    int sock = -1;
    std::string got;
    bool ended = false;  // it read to the end of the connection
    double endedAfter = 0;
  };
  Client clients[] = {{"a steady reader", std::string::npos, -1, {}},
                      {"a reader that stops", 64 << 10, -1, {}},
                      {"a silent client", 0, -1, {}}};
  for (Client& c : clients) {
    c.sock = connectTo(service.appPort());
    ASSERT_GE(c.sock, 0);
    ASSERT_EQ(::send(c.sock, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
  }
  // Until the steady reader has read to the end of its connection and the service has dropped the
  // others (or a minute more than the reply takes at the reader's pace has passed). Each reads at
  // its pace: that is its behaviour, not a wait.
  const auto start = Clock::now();
  const double bound = static_cast<double>(whole.body.size()) / kBytesPerSecond + 60;
  std::vector<char> chunk(1 << 16);
  while (secondsSince(start) < bound) {
    bool waiting = false;
    for (Client& c : clients) {
      const auto allowed =
          std::min(c.stopAfter, static_cast<std::size_t>(secondsSince(start) * kBytesPerSecond));
      while (!c.ended && c.got.size() < allowed) {
        const ssize_t n =
            ::recv(c.sock, chunk.data(), std::min(chunk.size(), allowed - c.got.size()), MSG_DONTWAIT);
        if (n > 0) {
          c.got.append(chunk.data(), static_cast<std::size_t>(n));
          continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        c.ended = true;
        c.endedAfter = secondsSince(start);
      }
      waiting =
          waiting || (c.stopAfter == std::string::npos ? !c.ended : servedStill(service.appPort(), c.sock));
    }
    if (!waiting) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const Client& steady = clients[0];
  const auto headEnd = steady.got.find("\r\n\r\n");
  const std::size_t bodyTaken = headEnd == std::string::npos ? 0 : steady.got.size() - headEnd - 4;
  EXPECT_TRUE(steady.ended) << "the steady reader was still reading after " << bound << " s";
  EXPECT_TRUE(steady.got.starts_with("HTTP/1.1 200 ")) << steady.got.substr(0, 200);
  EXPECT_EQ(bodyTaken, whole.body.size()) << "the steady reader lost the end of its reply";
  EXPECT_TRUE(headEnd != std::string::npos &&
              steady.got.compare(headEnd + 4, std::string::npos, whole.body) == 0)
      << "the steady reader's reply is not the one a fast client gets";
  // The others were dropped with part of the reply: they read what their kernel still held of it,
  // then the end of the connection.
  for (Client& c : clients) {
    if (c.stopAfter == std::string::npos) continue;
    EXPECT_FALSE(servedStill(service.appPort(), c.sock)) << c.what << " is still served";
    pollfd readable{c.sock, POLLIN, 0};
    while (!c.ended && ::poll(&readable, 1, 10'000) == 1) {
      const ssize_t n = ::recv(c.sock, chunk.data(), chunk.size(), 0);
      if (n > 0) c.got.append(chunk.data(), static_cast<std::size_t>(n));
      c.ended = n <= 0;
    }
    EXPECT_TRUE(c.ended) << c.what;
    EXPECT_LT(c.got.size(), steady.got.size()) << c.what << " took the whole reply";
    EXPECT_TRUE(steady.got.starts_with(c.got)) << c.what;
  }
  std::printf(
      "slow link: a client with the default window taking %.0f KB/s took %zu of the %zu bytes of its sync "
      "reply in %.1f s (reply time-out %d ms); one that stopped after %zu KB was dropped with %zu bytes "
      "taken, "
      "a silent one with %zu\n",
      kBytesPerSecond / 1024, bodyTaken, whole.body.size(), steady.endedAfter, options.replyTimeoutMs,
      clients[1].stopAfter >> 10, clients[1].got.size(), clients[2].got.size());
  for (const Client& c : clients) ::close(c.sock);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// Twenty clients without an account that asked for a 4 MB data file and took a byte of it every
// second filled the room for unsent replies (each reply its own copy of the file), and were never
// dropped, as any byte taken counted as progress: every other request for a sync waited behind
// them, a small account's for as long as they kept on. Now their replies share one copy of the
// file, a small sync never waits for room, and a reply must go at a minimum rate on average:
// they are dropped, as are twenty beside them that read nothing, and the memory stays bounded.
TEST(StandInLoad, ReadersTricklingALargeFileHoldNoOneElsesSync) {
  const auto folder = freshTestFolder();
  const std::string filePath = servedDataFile(folder / "data", 4u << 20);
  StandInProcess::Options options;
  options.control = false;
  options.dataFolder = (folder / "data").string();
  // A client may take nothing for 3 s at most, whatever it took before.
  options.replyTimeoutMs = 3000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session small = signUp(service.accountPort(), "small-beside-tricklers@example.com");
  ASSERT_FALSE(small.token.empty());
  ASSERT_EQ(post(service.appPort(), "/user/sync", Json::object(), small).status, 200);
  const long residentBefore = residentKiB(service.pid());
  const int socketsBefore = openSockets(service.pid());

  const std::string fileRequest = "GET " + filePath + " HTTP/1.1\r\nHost: x\r\n\r\n";
  struct Client {
    int sock = -1;
    bool trickles = false;  // takes a byte a second; else reads nothing
    std::size_t read = 0;
    bool closed = false;
    double closedAfter = 0;
  };
  std::vector<Client> clients;
  for (int i = 0; i < 40; ++i) {
    Client c;
    c.trickles = i < 20;
    // The silent ones with the small window of a client that never reads.
    c.sock = connectTo(service.accountPort(), c.trickles ? 0 : 4096);
    ASSERT_GE(c.sock, 0);
    ::send(c.sock, fileRequest.data(), fileRequest.size(), MSG_NOSIGNAL);
    clients.push_back(c);
  }
  const auto start = Clock::now();
  // A byte from each trickling client every second, until the service has closed every client
  // (or 60 s pass): the clients' pace, not a wait.
  std::atomic<bool> stop{false};
  long residentMost = 0;
  std::thread trickle([&] {
    while (!stop && secondsSince(start) < 60) {
      bool anyOpen = false;
      for (Client& c : clients) {
        if (c.closed) continue;
        char byte = 0;
        if (c.trickles && ::recv(c.sock, &byte, 1, MSG_DONTWAIT) > 0) ++c.read;
        // Whether the service has closed its end is seen without reading: what the client's kernel
        // took before would last it days at its pace.
        if (!servedStill(service.accountPort(), c.sock)) {
          c.closed = true;
          c.closedAfter = secondsSince(start);
        }
        anyOpen = anyOpen || !c.closed;
      }
      residentMost = std::max(residentMost, residentKiB(service.pid()));
      if (!anyOpen) break;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });

  // A small account's sync while they hold their replies.
  const auto asked = Clock::now();
  httplib::Client client("127.0.0.1", service.appPort());
  client.set_read_timeout(30);
  const auto reply =
      client.Post("/user/sync", {{"token", small.token}, {"userid", small.userid}}, "{}", "application/json");
  const double answeredIn = secondsSince(asked);
  EXPECT_TRUE(reply && reply->status == 200) << "the small account's sync was not answered in " << answeredIn << " s";
  if (!reply) stop = true;
  trickle.join();

  double lastClosed = 0;
  for (const Client& c : clients) {
    EXPECT_TRUE(c.closed) << (c.trickles ? "a trickling client" : "a silent client")
                          << " was still served after 60 s";
    lastClosed = std::max(lastClosed, c.closedAfter);
    ::close(c.sock);
  }
  (void)waitUntil([&] { return openSockets(service.pid()) <= socketsBefore; }, std::chrono::seconds(30));
  std::printf(
      "trickling readers: 20 clients took a 4 MB file a byte a second and 20 read nothing of it; a "
      "small account's sync took %.3f s; the service closed the last of them %.1f s after they asked (reply "
      "time-out 3 s); resident memory %ld KiB before them, at most %ld KiB with them\n",
      answeredIn, lastClosed, residentBefore, residentMost);
  EXPECT_LT(residentMost - residentBefore, 64 * 1024);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// Room for a large reply is taken before it is made: past the room, a request for a large sync
// waits, whole and unanswered, and is served once a reply taken has made room. Nine accounts keep
// nearly 4 MB each; the room (32 MB) holds the syncs of eight.
TEST(StandInLoad, ASyncThatWaitsForRoomIsServedOnceAReplyTakenMakesIt) {
  const auto folder = freshTestFolder();
  const std::string database = (folder / "accounts.sqlite").string();
  const std::vector<std::string> uuids = largeAccounts(database, 9);
  ASSERT_EQ(uuids.size(), 9u);
  StandInProcess::Options options;
  options.database = database;
  // However slow the machine: here the ninth waits as long as the first client takes, and the
  // clients that read nothing are not dropped for it (which would make room).
  options.maxWaitForRoomMs = 120'000;
  options.replyTimeoutMs = 120'000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  std::vector<std::string> requests;
  for (const std::string& uuid : uuids) {
    const auto signedIn = service.signIn(uuid);
    requests.push_back("POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " +
                       signedIn["token"].get<std::string>() + "\r\nuserid: " + signedIn["userid"].dump() +
                       "\r\nContent-Length: 2\r\n\r\n{}");
  }
  // With the small window of a client that reads nothing, or the default one of a client that
  // reads as fast as it can.
  auto ask = [&](const std::string& request, int window) {
    const int sock = connectTo(service.appPort(), window);
    EXPECT_GE(sock, 0);
    ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
    return sock;
  };
  // The first eight take the room; their replies begin (seen without taking any of them).
  std::vector<int> holding;
  for (int i = 0; i < 8; ++i) holding.push_back(ask(requests[i], i == 0 ? 0 : 4096));
  auto begun = [](int sock) {
    char byte;
    return ::recv(sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
  };
  ASSERT_TRUE(waitUntil([&] { return std::all_of(holding.begin(), holding.end(), begun); },
                        std::chrono::seconds(60)))
      << "the first eight syncs did not all begin";

  // The ninth waits; the first client then takes its reply, and the ninth's begins only once the
  // first has taken enough of it to make room: the eight leave less room than a sync, so the
  // ninth needs what is left of it and what the first gave back. The room counts what the
  // service has not handed to the kernel yet, so the first client may still be reading the last
  // of its reply, which its send buffer holds, when the ninth's begins.
  const int waiting = ask(requests[8], 0);
  auto syncsTaken = [&] {
    const auto captured = service.requests();
    return std::count_if(captured.begin(), captured.end(),
                         [](const auto& r) { return r.value("path", "") == "/user/sync"; });
  };
  ASSERT_TRUE(waitUntil([&] { return syncsTaken() >= 9; }, std::chrono::seconds(60)))
      << "the ninth sync never reached the service";
  std::vector<char> chunk(1 << 16);
  std::string first;
  std::string ninth;
  bool firstWhole = false;
  std::optional<std::size_t> firstTakenAtNinth;  // of the first reply, when the ninth's began
  auto wholeReply = [](const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    const auto length = reply.find("Content-Length: ");
    return end != std::string::npos && length != std::string::npos && length < end &&
           reply.size() == end + 4 + std::stoul(reply.substr(length + 16));
  };
  auto takeFirst = [&] {
    while (!firstWhole) {
      const ssize_t n = ::recv(holding[0], chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (n <= 0) return;
      first.append(chunk.data(), static_cast<std::size_t>(n));
      firstWhole = wholeReply(first);
    }
  };
  const auto start = Clock::now();
  while (secondsSince(start) < 120 && !(firstWhole && wholeReply(ninth))) {
    pollfd fds[2] = {{holding[0], POLLIN, 0}, {waiting, POLLIN, 0}};
    if (::poll(fds, 2, 1000) < 0) break;
    if (fds[0].revents != 0) takeFirst();
    if (fds[1].revents != 0) {
      if (!firstTakenAtNinth) {
        takeFirst();  // all the first had been sent by then
        firstTakenAtNinth = first.size();
      }
      const ssize_t n = ::recv(waiting, chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (n > 0) ninth.append(chunk.data(), static_cast<std::size_t>(n));
      if (n == 0) break;
    }
  }
  ASSERT_TRUE(firstWhole) << "the first client got " << first.size() << " bytes";
  ASSERT_TRUE(firstTakenAtNinth.has_value()) << "the ninth sync never began";
  // Every reply is the same size within a few bytes, and the room is the service's default
  // (32 MB). The eight hold less than their whole replies: what the kernel took of each (a send
  // buffer of 64 KB, doubled by the kernel, and a reader's small window) no longer counts, and
  // the first client has read what reached it.
  const std::size_t replySize = first.size();
  const std::size_t leftByTheEight = (std::size_t{32} << 20) - 8 * replySize;
  ASSERT_LT(leftByTheEight, replySize) << "the eight syncs leave room for a ninth: the test shows nothing";
  const std::size_t takenByTheKernel = 8 * ((std::size_t{128} << 10) + (std::size_t{8} << 10));
  const std::size_t mustHaveTaken = replySize - leftByTheEight - takenByTheKernel;
  std::printf("the first client had taken %zu of %zu bytes when the ninth's reply began (at least %zu)\n",
              *firstTakenAtNinth, replySize, mustHaveTaken);
  EXPECT_GE(*firstTakenAtNinth, mustHaveTaken)
      << "the ninth sync began before there was room for it: the first client had taken "
      << *firstTakenAtNinth << " of " << replySize << " bytes";
  EXPECT_TRUE(wholeReply(ninth)) << "the ninth client got " << ninth.size() << " bytes: " << ninth.substr(0, 60);
  EXPECT_TRUE(ninth.starts_with("HTTP/1.1 200 ")) << ninth.substr(0, 60);
  EXPECT_NE(ninth.find("\"8:ddd"), std::string::npos) << "the ninth client got another account's sync";
  for (const int sock : holding) ::close(sock);
  ::close(waiting);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// A hundred clients that each read a 4 MB sync of its own account at 16 KB/s filled the room for
// unsent replies, and every other request for a sync, a small account's too, waited behind them in
// a queue without a bound: over 400 s. The room is now asked for by the size of the reply, so a
// small sync never waits; a large one waits for room a bounded time and is otherwise answered 503
// with a Retry-After, never left waiting; a reader that keeps reading is never dropped; and the
// service stays within 64 MB of its idle size.
TEST(StandInLoad, SteadySlowReadersOfLargeSyncsKeepTheMemoryBounded) {
  if (builtWithSanitizer())
    GTEST_SKIP() << "memory figures of a sanitized service say nothing of the service";
  const auto folder = freshTestFolder();
  const std::string database = (folder / "accounts.sqlite").string();
  constexpr int kReaders = 100;
  const std::vector<std::string> uuids = largeAccounts(database, kReaders);
  ASSERT_EQ(uuids.size(), static_cast<std::size_t>(kReaders));
  StandInProcess::Options options;
  options.database = database;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session small = signUp(service.accountPort(), "small-beside-readers@example.com");
  ASSERT_FALSE(small.token.empty());
  // Once, so that the idle size holds what serving a sync leaves behind.
  ASSERT_EQ(post(service.appPort(), "/user/sync", Json::object(), small).status, 200);
  const long residentBefore = residentKiB(service.pid());

  struct Reader {
    int sock = -1;
    std::size_t read = 0;
    bool closed = false;
    std::string head;       // up to the end of the reply's head
    std::size_t whole = 0;  // the reply's length, once its head has arrived
  };
  // Every account signed in first: the readers start reading as soon as they have asked.
  std::vector<std::string> requests;
  for (const std::string& uuid : uuids) {
    const auto signedIn = service.signIn(uuid);
    requests.push_back("POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " +
                       signedIn["token"].get<std::string>() + "\r\nuserid: " + signedIn["userid"].dump() +
                       "\r\nContent-Length: 2\r\n\r\n{}");
  }
  std::vector<Reader> readers;
  for (const std::string& request : requests) {
    Reader reader;
    // With the receive window a loopback client has by default.
    reader.sock = connectTo(service.appPort());
    ASSERT_GE(reader.sock, 0);
    ::send(reader.sock, request.data(), request.size(), MSG_NOSIGNAL);
    readers.push_back(reader);
  }
  const auto start = Clock::now();
  // Takes at most `most` bytes of what has arrived; the reply's length is read from its head.
  std::vector<char> chunk(1 << 16);
  auto take = [&](Reader& r, std::size_t most) {
    const ssize_t n = ::recv(r.sock, chunk.data(), std::min(chunk.size(), most), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) r.closed = true;
    if (n <= 0) return;
    if (r.whole == 0) {
      r.head.append(chunk.data(), std::min<std::size_t>(static_cast<std::size_t>(n), 8192));
      const auto end = r.head.find("\r\n\r\n");
      const auto length = r.head.find("Content-Length: ");
      if (end != std::string::npos && length != std::string::npos && length < end)
        r.whole = end + 4 + std::stoul(r.head.substr(length + 16));
    }
    r.read += static_cast<std::size_t>(n);
  };
  long residentMost = 0;
  std::size_t queuedMost = 0;
  auto measure = [&] {
    residentMost = std::max(residentMost, residentKiB(service.pid()));
    queuedMost = std::max(queuedMost, kernelQueuedBytes(service.appPort()));
  };

  // Each client reads 16 KB a second (the pace of the clients under test) for 8 s; meanwhile, from
  // the second second, the small account asks for its sync as the program does.
  constexpr std::size_t kBytesPerSecond = 16u << 10;
  std::atomic<bool> slowDone{false};
  Reply smallSync;
  double smallTook = -1;
  std::thread asker([&] {
    while (!slowDone && secondsSince(start) < 2) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto asked = Clock::now();
    httplib::Client client("127.0.0.1", service.appPort());
    client.set_read_timeout(30);
    const auto reply = client.Post("/user/sync", {{"token", small.token}, {"userid", small.userid}}, "{}",
                                   "application/json");
    if (reply) smallSync.status = reply->status;
    smallTook = secondsSince(asked);
  });
  while (secondsSince(start) < 8) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (Reader& r : readers) {
      const auto allowed = static_cast<std::size_t>(secondsSince(start) * kBytesPerSecond);
      if (!r.closed && r.read < allowed) take(r, allowed - r.read);
    }
    measure();
  }
  slowDone = true;
  asker.join();
  const auto begunSlowly = std::count_if(readers.begin(), readers.end(), [](const Reader& r) {
    return r.head.starts_with("HTTP/1.1 200 ");
  });
  EXPECT_EQ(smallSync.status, 200) << "the small account's sync was not answered in " << smallTook << " s";

  // Then each takes the rest as fast as it can, a chunk at a turn.
  auto ended = [](const Reader& r) { return r.closed || (r.whole > 0 && r.read >= r.whole); };
  const auto fast = Clock::now();
  auto measuredAt = fast;
  while (secondsSince(fast) < 120) {
    std::vector<pollfd> open;
    std::vector<Reader*> of;
    for (Reader& r : readers) {
      if (ended(r)) continue;
      open.push_back({r.sock, POLLIN, 0});
      of.push_back(&r);
    }
    if (open.empty() || ::poll(open.data(), open.size(), 1000) < 0) break;
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (open[i].revents != 0) take(*of[i], chunk.size());
    }
    if (Clock::now() - measuredAt >= std::chrono::milliseconds(100)) {
      measure();
      measuredAt = Clock::now();
    }
  }
  const double fastFor = secondsSince(fast);
  int complete = 0;
  int toldToWait = 0;
  int other = 0;
  for (Reader& r : readers) {
    if (r.head.starts_with("HTTP/1.1 200 ") && r.whole > 0 && r.read == r.whole) {
      ++complete;
    } else if (r.head.starts_with("HTTP/1.1 503 ") && r.head.find("\r\nRetry-After: ") != std::string::npos) {
      ++toldToWait;
    } else {
      ++other;
      ADD_FAILURE() << "a reader got " << r.read << " bytes of " << r.whole << ": " << r.head.substr(0, 60);
    }
    ::close(r.sock);
  }
  std::printf(
      "steady slow readers: %d clients each asked for a 4 MB sync and read it at 16 KB/s for 8 s, by when %ld "
      "replies had begun; a small account's sync asked meanwhile was answered %d in %.3f s; then, reading as "
      "fast as they could, %d took their whole reply within %.1f s, %d were told to come back later (503), "
      "%d neither; resident memory %ld KiB before them, at most %ld KiB with them; the kernel held at most "
      "%.1f MB of their replies\n",
      kReaders, static_cast<long>(begunSlowly), smallSync.status, smallTook, complete, fastFor, toldToWait, other,
      residentBefore, residentMost, static_cast<double>(queuedMost) / (1 << 20));
  EXPECT_GT(begunSlowly, 0);
  EXPECT_EQ(complete + toldToWait, kReaders);
  EXPECT_LT(residentMost - residentBefore, 64 * 1024);
  EXPECT_LT(queuedMost, std::size_t{64} << 20);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// The program's first start on a slow link: its sync and the data set's files, several at once,
// share the link, each at a fraction of its pace. The service counted a reply's progress by what
// its socket took, which on loopback moves a segment of up to 64 KB at a time: a reply read
// steadily at a few KB/s took nothing for longer than the reply time-out, and the sync and every
// download were dropped after 30 s (on an 8 KB/s link with six downloads beside the sync; the
// retry, alone on the link, went through). What the client has read counts now. Here the link is
// eight times as fast and the reply time-out a fifteenth of the service's: each reply still moves
// a segment only several reply time-outs apart.
TEST(StandInLoad, RepliesSharingASlowLinkAreKeptAsTheirClientsRead) {
  if (!socketDiagnosticsShowClientReads()) GTEST_SKIP() << "this kernel's socket diagnostics are not available";
  const auto folder = freshTestFolder();
  const std::string database = (folder / "accounts.sqlite").string();
  const std::vector<std::string> uuids = largeAccounts(database, 1, 256);
  ASSERT_EQ(uuids.size(), 1u);
  const std::string filePath = servedDataFile(folder / "data", 256u << 10);
  StandInProcess::Options options;
  options.database = database;
  options.dataFolder = (folder / "data").string();
  options.replyTimeoutMs = 2000;
  options.replyGraceMs = 1000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const auto signedIn = service.signIn(uuids[0]);
  ThrottledLink link({service.accountPort(), service.appPort()}, 64 << 10);
  ASSERT_TRUE(link.listening());

  // The sync and seven downloads, each read as fast as the link brings it, as the program's
  // network client does.
  struct Client {
    const char* what;
    std::string request;
    int port;
    int sock = -1;
    std::string got;
    bool ended = false;
  };
  std::vector<Client> clients;
  clients.push_back({"the sync",
                     "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " +
                         signedIn["token"].get<std::string>() + "\r\nuserid: " + signedIn["userid"].dump() +
                         "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}",
                     link.port(1), -1, {}, false});
  for (int i = 0; i < 7; ++i) {
    clients.push_back({"a download", "GET " + filePath + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                       link.port(0), -1, {}, false});
  }
  for (Client& c : clients) {
    c.sock = connectTo(c.port);
    ASSERT_GE(c.sock, 0);
    ASSERT_EQ(::send(c.sock, c.request.data(), c.request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(c.request.size()));
  }
  // Until every reply has ended (the service closes each connection after it), or 2 minutes.
  const auto start = Clock::now();
  std::vector<char> chunk(1 << 16);
  while (secondsSince(start) < 120) {
    std::vector<pollfd> fds;
    std::vector<Client*> of;
    for (Client& c : clients) {
      if (c.ended) continue;
      fds.push_back({c.sock, POLLIN, 0});
      of.push_back(&c);
    }
    if (fds.empty() || ::poll(fds.data(), fds.size(), 1000) < 0) break;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = ::recv(of[i]->sock, chunk.data(), chunk.size(), 0);
      if (n > 0) of[i]->got.append(chunk.data(), static_cast<std::size_t>(n));
      of[i]->ended = n <= 0;
    }
  }
  const double took = secondsSince(start);
  auto whole = [](const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    const auto length = reply.find("Content-Length: ");
    return reply.starts_with("HTTP/1.1 200 ") && end != std::string::npos && length != std::string::npos &&
           length < end && reply.size() == end + 4 + std::stoul(reply.substr(length + 16));
  };
  int kept = 0;
  for (Client& c : clients) {
    EXPECT_TRUE(whole(c.got)) << c.what << " was cut after " << c.got.size() << " bytes";
    kept += whole(c.got) ? 1 : 0;
    ::close(c.sock);
  }
  std::printf(
      "slow link: a sync of 256 KB and seven downloads of 256 KB sharing a link of 64 KB/s (reply time-out 2 "
      "s): %d of 8 took their whole reply, in %.1f s\n",
      kept, took);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// A burst of 1,000 simultaneous requests was partly reset: the listen backlog held 5.
TEST(StandInLoad, ABurstOfAThousandRequestsIsServedWithoutAReset) {
  StandInProcess service;
  ASSERT_TRUE(service.running()) << service.error();
  constexpr int kBurst = 1000;
  const std::string request =
      "POST /fetchNews HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 13\r\n"
      "Connection: close\r\n\r\n{\"lang\":\"en\"}";

  // Every connection is opened before any is sent on, so they all wait in the accept queue at once.
  const auto start = Clock::now();
  std::vector<int> socks;
  for (int i = 0; i < kBurst; ++i) {
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(sock, 0) << "out of descriptors after " << i;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(service.accountPort()));
    const int rc = ::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ASSERT_TRUE(rc == 0 || errno == EINPROGRESS) << std::strerror(errno);
    socks.push_back(sock);
  }
  std::vector<std::string> replies(kBurst);
  std::vector<std::size_t> sent(kBurst, 0);
  std::vector<int> errors(kBurst, 0);
  std::vector<bool> done(kBurst, false);
  int remaining = kBurst;
  while (remaining > 0 && secondsSince(start) < 60) {
    std::vector<pollfd> fds;
    std::vector<int> index;
    for (int i = 0; i < kBurst; ++i) {
      if (done[i]) continue;
      fds.push_back({socks[i], static_cast<short>(sent[i] < request.size() ? POLLOUT : POLLIN), 0});
      index.push_back(i);
    }
    if (::poll(fds.data(), fds.size(), 1000) <= 0) continue;
    for (std::size_t k = 0; k < fds.size(); ++k) {
      const int i = index[k];
      if (fds[k].revents == 0) continue;
      ssize_t n;
      if (sent[i] < request.size()) {
        n = ::send(socks[i], request.data() + sent[i], request.size() - sent[i], MSG_NOSIGNAL);
        if (n > 0) sent[i] += static_cast<std::size_t>(n);
      } else {
        // The reply closes the connection: read to its end.
        char buf[4096];
        n = ::recv(socks[i], buf, sizeof(buf), 0);
        if (n > 0) replies[i].append(buf, static_cast<std::size_t>(n));
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n < 0) errors[i] = errno;
      if (n < 0 || (n == 0 && sent[i] == request.size())) {
        done[i] = true;
        --remaining;
      }
    }
  }
  const double took = secondsSince(start);
  int ok = 0, resets = 0, other = 0;
  for (int i = 0; i < kBurst; ++i) {
    if (replies[i].starts_with("HTTP/1.1 200 ")) {
      ++ok;
    } else if (errors[i] == ECONNRESET) {
      ++resets;
    } else {
      ++other;
    }
    ::close(socks[i]);
  }
  std::printf("burst: %d simultaneous requests: %d answered 200, %d reset, %d other, in %.2f s\n", kBurst, ok,
              resets, other, took);
  EXPECT_EQ(ok, kBurst);
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

}  // namespace
}  // namespace standin_client
