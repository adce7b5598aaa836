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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "database.h"
#include "secrets.h"
#include "standin_client.h"
#include "standin_process.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"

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
// dropped with the connection when the client has taken nothing of it for the reply time-out.
TEST(StandInLoad, ClientsThatNeverReadALargeSyncStarveNoOne) {
  StandInProcess::Options options;
  options.control = false;
  options.replyTimeoutMs = 1000;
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
      "connected (reply time-out 1 s); resident memory %ld KiB before them, %ld KiB with them, peak %ld "
      "KiB\n",
      kSilent, static_cast<double>(whole.body.size()) / (1 << 20), latencies[latencies.size() / 2],
      latencies.back(), dropped, residentBefore, residentWith, peakResidentKiB(service.pid()));
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// A hundred accounts of nearly 4 MB each, made in this process (the service opens the file).
std::vector<std::string> largeAccounts(const std::string& database, int count) {
  // The accounts are signed in through the control listener: their passwords are never checked.
  standin::setPasswordHashIterations(1);
  standin::Database db(database);
  std::vector<std::string> uuids;
  for (int i = 0; i < count; ++i) {
    const auto id = db.createEmailAccount("steady-" + std::to_string(i) + "@example.com", "unused", "steady");
    if (!id) return {};
    standin::Json decors = standin::Json::array();
    for (int d = 0; d < 3900; ++d) decors.push_back(std::to_string(i) + ":" + std::string(1000, 'd'));
    if (db.saveList(standin::BaseList::Decors, *id, decors, nullptr).outcome != standin::Outcome::Ok) return {};
    uuids.push_back(db.account(*id)->uuid);
  }
  return uuids;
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

// What the kernel holds of the replies on loopback `port`: unsent in the service's sockets and
// unread in its clients' (/proc/net/tcp: "tx_queue:rx_queue" per socket, in hex).
std::size_t kernelQueuedBytes(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the column names
  std::size_t bytes = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    const auto portOf = [](const std::string& address) {
      return static_cast<int>(std::stoul(address.substr(address.find(':') + 1), nullptr, 16));
    };
    const auto colon = queues.find(':');
    if (colon == std::string::npos) continue;
    if (portOf(local) == port) bytes += std::stoul(queues.substr(0, colon), nullptr, 16);
    if (portOf(remote) == port) bytes += std::stoul(queues.substr(colon + 1), nullptr, 16);
  }
  return bytes;
}

// Sixty-one clients that each read a 4 MB sync of its own account at 16 KB/s kept 234 MB of
// unfinished replies (the service 456 MB resident): the kernel's send buffers, which grow to
// megabytes on loopback, took each reply whole, out of the reach of the service's cap on
// unfinished replies, and the heaps of the workers kept what the replies were made from. Now the
// cap holds for steady readers too (the oldest of them go), and the memory comes back.
//
// The readers the cap keeps take their whole replies: they were dropped a reply time-out after
// the last write, and their sockets turn writable only once a good part of the send buffer has
// drained, which at 16 KB/s takes longer than the time-out. The time-out now counts from the last
// byte they took.
TEST(StandInLoad, SteadySlowReadersOfLargeSyncsKeepTheMemoryBounded) {
  if (builtWithSanitizer()) GTEST_SKIP() << "memory figures of a sanitized service say nothing of the service";
  const auto folder = freshTestFolder();
  const std::string database = (folder / "accounts.sqlite").string();
  constexpr int kReaders = 100;
  const std::vector<std::string> uuids = largeAccounts(database, kReaders);
  ASSERT_EQ(uuids.size(), static_cast<std::size_t>(kReaders));
  StandInProcess::Options options;
  options.database = database;
  // Shorter than the 2-4 s in which a 16 KB/s reader's socket turns writable again, so that a
  // time-out counted from the last write would drop the readers within the test.
  options.replyTimeoutMs = 1000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const long residentBefore = residentKiB(service.pid());
  const int socketsBefore = openSockets(service.pid());

  struct Reader {
    int sock = -1;
    std::size_t read = 0;
    double startedAt = -1;  // when its reply began, in seconds from the start of the reading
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
    // A slow link holds little in flight: with the window a loopback client has by default, its
    // kernel takes 128 KB before the service sees any of the reply taken.
    reader.sock = connectTo(service.appPort(), 1);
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

  // Each client reads 16 KB a second from when its reply begins (the pace of the clients under
  // test), until every one of them has had the start of its reply or has been dropped, and on for
  // five reply time-outs: then the service has made all the replies and holds what it is going to
  // hold, and has had time to drop the readers it still serves if it were going to.
  constexpr std::size_t kBytesPerSecond = 16u << 10;
  long residentMost = 0;
  std::size_t queuedMost = 0;
  auto allStarted = [&] {
    return std::all_of(readers.begin(), readers.end(), [](const Reader& r) { return r.closed || r.read > 0; });
  };
  double startedAfter = 0;
  while (secondsSince(start) < 120 && (startedAfter == 0 || secondsSince(start) < startedAfter + 5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (Reader& r : readers) {
      const double now = secondsSince(start);
      // A tick's worth to begin with.
      const auto allowed =
          static_cast<std::size_t>((now - (r.read > 0 ? r.startedAt : now) + 0.1) * kBytesPerSecond);
      if (r.closed || r.read >= allowed) continue;
      take(r, allowed - r.read);
      if (r.read > 0 && r.startedAt < 0) r.startedAt = now;
    }
    residentMost = std::max(residentMost, residentKiB(service.pid()));
    queuedMost = std::max(queuedMost, kernelQueuedBytes(service.appPort()));
    if (startedAfter == 0 && allStarted()) startedAfter = secondsSince(start);
  }
  EXPECT_TRUE(allStarted()) << "the service did not answer every client within 120 s";
  const double slowFor = secondsSince(start);
  const int stillServed = openSockets(service.pid()) - socketsBefore;
  std::size_t takenSlowly = 0;
  for (const Reader& r : readers) takenSlowly += r.read;

  // Then each takes the rest as fast as it can: the whole reply, or what the kernel still held of
  // it when it was dropped. A chunk at a turn, so that none waits a reply time-out for the others.
  auto ended = [](const Reader& r) { return r.closed || (r.whole > 0 && r.read >= r.whole); };
  const auto fast = Clock::now();
  while (secondsSince(fast) < 60) {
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
  }
  int complete = 0;
  int dropped = 0;
  for (Reader& r : readers) {
    if (r.whole > 0 && r.read == r.whole) {
      ++complete;
    } else if (r.closed) {
      ++dropped;
    }
    ::close(r.sock);
  }
  std::printf(
      "steady slow readers: %d clients each read a 4 MB sync at 16 KB/s for %.1f s (%.1f MB taken); the "
      "service still served %d of them; then %d took their whole reply and %d had been dropped; "
      "resident memory %ld KiB before them, at most %ld KiB with them; the kernel held at most %.1f MB of "
      "their replies\n",
      kReaders, slowFor, static_cast<double>(takenSlowly) / (1 << 20), stillServed, complete, dropped,
      residentBefore, residentMost, static_cast<double>(queuedMost) / (1 << 20));
  // The cap on unfinished replies (64 MB) and the cache of sync replies (32 MB, partly the same
  // texts), with room to spare; and a few hundred KB per connection in the kernel.
  EXPECT_LT(residentMost - residentBefore, 128 * 1024);
  EXPECT_LT(queuedMost, std::size_t{64} << 20);
  // The cap dropped the oldest replies; every reader it kept completes, and every other one ends.
  EXPECT_LT(stillServed, kReaders);
  EXPECT_GT(complete, 0) << "every steady reader was dropped";
  EXPECT_EQ(complete, stillServed) << "a reader the service still served did not get its whole reply";
  EXPECT_EQ(complete + dropped, kReaders) << "a reader neither completed nor was dropped within 60 s";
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
