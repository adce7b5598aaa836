// The stand-in service under clients that hold large replies: the time a small account's sync
// takes beside them, and the service's resident memory above its idle size meanwhile. Budgets: the
// small sync within 2 s beside 20 readers taking a 4 MB data file at 1 byte a second and 100
// clients that asked for a 4 MB sync and read nothing; within 5 s beside 100 readers taking 4 MB
// syncs at 16 KB/s, and within 2 s beside 1,000 clients taking syncs of 240 KB of accounts of
// their own at 16 KB/s; the memory within 64 MB of the idle size throughout, and within 32 MB
// while 100 clients send 1 MB bodies at 256 KB/s. A smoke run shrinks the clients, the replies and
// the readers' time.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "smoke_run.h"
#include "standin_accounts.h"
#include "standin_client.h"
#include "standin_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using standin_client::Session;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Room for a thousand and more client sockets in this process and in the service it starts.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// A service with a small account, `large` accounts whose syncs are `kib` KiB each, and a data file
// of the same size.
struct LoadedService {
  std::filesystem::path folder;
  std::unique_ptr<StandInProcess> process;
  Session small;
  std::vector<std::string> largeSyncs;  // a raw sync request per large account
  std::string fileRequest;              // a raw request for the data file
  long idleKiB = 0;

  LoadedService(int large, int kib) {
    raiseDescriptorLimit();
    folder = std::filesystem::temp_directory_path() / ("standin-load-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string database = (folder / "accounts.sqlite").string();
    const auto uuids = standin_client::largeAccounts(database, large, kib);
    const std::string filePath = standin_client::servedDataFile(folder / "data", std::size_t(kib) << 10);
    StandInProcess::Options options;
    options.database = database;
    options.dataFolder = (folder / "data").string();
    // The large accounts are signed in through the control listener of a first run; the service
    // measured runs without it, as the program's does (the control listener keeps what it captures).
    process = std::make_unique<StandInProcess>(options);
    for (const std::string& uuid : uuids) {
      const auto signedIn = process->signIn(uuid);
      largeSyncs.push_back("POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " +
                           signedIn["token"].get<std::string>() + "\r\nuserid: " + signedIn["userid"].dump() +
                           "\r\nContent-Length: 2\r\n\r\n{}");
    }
    process.reset();
    options.control = false;
    process = std::make_unique<StandInProcess>(options);
    small = standin_client::signUp(process->accountPort(), "small@example.com");
    fileRequest = "GET " + filePath + " HTTP/1.1\r\nHost: x\r\n\r\n";
    // Served once, so that the idle size holds what serving any reply leaves behind.
    (void)standin_client::normalRequests(process->accountPort(), process->appPort(), small);
    idleKiB = standin_client::residentKiB(process->pid());
  }
  ~LoadedService() {
    process.reset();
    std::filesystem::remove_all(folder);
  }
};

// The service's resident memory, looked at every 20 ms while the sampler lives: the most seen.
class MemorySampler {
 public:
  explicit MemorySampler(pid_t pid)
      : thread_([this, pid] {
          while (!stop_) {
            most_ = std::max(most_.load(), standin_client::residentKiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~MemorySampler() { finish(); }
  long finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return most_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> most_{0};
  std::thread thread_;
};

// A client that asked for a large reply and takes it at its own pace (none: it reads nothing).
struct PacedClient {
  int sock = -1;
  double bytesPerSecond = 0;
  Clock::time_point since;
  std::size_t read = 0;
  std::string head;  // the start of the reply, up to 512 bytes
  bool closed = false;

  // The reply's whole length (head and body) once its head has arrived; 0 before.
  std::size_t whole() const {
    const auto end = head.find("\r\n\r\n");
    const auto length = head.find("Content-Length: ");
    if (end == std::string::npos || length == std::string::npos || length > end) return 0;
    return end + 4 + std::stoul(head.substr(length + 16));
  }
};

// Reads each client's allowance every 20 ms until `until` holds (the clients' pace: what this
// benchmark measures happens beside it).
template <typename Until>
void readAtPace(std::vector<PacedClient>& clients, Until until) {
  std::vector<char> chunk(1 << 16);
  while (!until()) {
    for (PacedClient& c : clients) {
      if (c.closed || c.bytesPerSecond <= 0) continue;
      const auto allowed = static_cast<std::size_t>(secondsSince(c.since) * c.bytesPerSecond);
      if (c.read >= allowed) continue;
      const ssize_t n = ::recv(c.sock, chunk.data(), std::min(chunk.size(), allowed - c.read), MSG_DONTWAIT);
      if (n > 0) {
        if (c.head.size() < 512) c.head.append(chunk.data(), std::min<std::size_t>(n, 512 - c.head.size()));
        c.read += static_cast<std::size_t>(n);
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        c.closed = true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PacedClient askFor(int port, const std::string& request, double bytesPerSecond, int window = 0) {
  PacedClient c;
  c.sock = standin_client::connectTo(port, window);
  c.bytesPerSecond = bytesPerSecond;
  c.since = Clock::now();
  if (c.sock >= 0) ::send(c.sock, request.data(), request.size(), MSG_NOSIGNAL);
  return c;
}

// A small account's sync as the program makes it, waiting up to a minute for the answer; its time
// in seconds, or a minute when it was not answered 200.
double smallSync(const LoadedService& s) {
  httplib::Client client("127.0.0.1", s.process->appPort());
  client.set_read_timeout(60);
  const auto start = Clock::now();
  const auto reply = client.Post("/user/sync", {{"token", s.small.token}, {"userid", s.small.userid}}, "{}",
                                 "application/json");
  return reply && reply->status == 200 ? secondsSince(start) : 60;
}

// The small sync, timed while `clients` go on reading at their pace.
double smallSyncWhileReading(const LoadedService& s, std::vector<PacedClient>& clients) {
  std::atomic<bool> done{false};
  std::thread pace([&] { readAtPace(clients, [&] { return done.load(); }); });
  const double answeredIn = smallSync(s);
  done = true;
  pace.join();
  return answeredIn;
}

void closeAll(std::vector<PacedClient>& clients) {
  for (PacedClient& c : clients) {
    if (c.sock >= 0) ::close(c.sock);
  }
}

// Readers taking a 4 MB data file at 1 byte a second and clients that asked for a 4 MB sync and
// read nothing, then a small account's sync: arguments (readers, silent clients).
void BM_StandInSmallSyncBesideTricklers(benchmark::State& state) {
  const int kib = smokeRun() ? 256 : 4000;
  LoadedService s(1, kib);
  const int tricklers = static_cast<int>(state.range(0));
  const int silent = static_cast<int>(state.range(1));
  double answeredIn = 0;
  long mostKiB = 0;
  for (auto _ : state) {
    MemorySampler memory(s.process->pid());
    std::vector<PacedClient> clients;
    for (int i = 0; i < tricklers; ++i) clients.push_back(askFor(s.process->accountPort(), s.fileRequest, 1));
    for (int i = 0; i < silent; ++i) clients.push_back(askFor(s.process->appPort(), s.largeSyncs[0], 0, 4096));
    // A second of their pace before the small sync, which is timed while they go on.
    const auto start = Clock::now();
    readAtPace(clients, [&] { return secondsSince(start) > 1; });
    answeredIn = smallSyncWhileReading(s, clients);
    state.SetIterationTime(answeredIn);
    mostKiB = memory.finish();
    closeAll(clients);
  }
  state.counters["small_sync_s"] = answeredIn;
  state.counters["rss_above_idle_mb"] = static_cast<double>(mostKiB - s.idleKiB) / 1024;
}
BENCHMARK(BM_StandInSmallSyncBesideTricklers)
    ->Args(smokeRun() ? std::vector<int64_t>{2, 4} : std::vector<int64_t>{20, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Readers (the benchmark's argument) each taking a sync of `kib` KB of an account of its own at
// 16 KB/s, and a small account's sync once they have read for `readFor` seconds. Also counted: the
// replies begun, and the requests answered 503 (told to come back later) by then.
void smallSyncBesideReaders(benchmark::State& state, int kib, double readFor) {
  const int readers = static_cast<int>(state.range(0));
  LoadedService s(readers, kib);
  double answeredIn = 0;
  long mostKiB = 0;
  long begun = 0;
  long refused = 0;
  for (auto _ : state) {
    MemorySampler memory(s.process->pid());
    std::vector<PacedClient> clients;
    for (const std::string& request : s.largeSyncs) clients.push_back(askFor(s.process->appPort(), request, 16 << 10));
    const auto start = Clock::now();
    readAtPace(clients, [&] { return secondsSince(start) > readFor; });
    answeredIn = smallSyncWhileReading(s, clients);
    state.SetIterationTime(answeredIn);
    mostKiB = memory.finish();
    begun = std::count_if(clients.begin(), clients.end(), [](const PacedClient& c) { return c.head.starts_with("HTTP/1.1 200"); });
    refused = std::count_if(clients.begin(), clients.end(), [](const PacedClient& c) { return c.head.starts_with("HTTP/1.1 503"); });
    closeAll(clients);
  }
  state.counters["small_sync_s"] = answeredIn;
  state.counters["rss_above_idle_mb"] = static_cast<double>(mostKiB - s.idleKiB) / 1024;
  state.counters["replies_begun"] = static_cast<double>(begun);
  state.counters["answered_503"] = static_cast<double>(refused);
}

// Readers each taking a 4 MB sync of its own account, and a small account's sync once they have
// read for a while (argument: the readers).
void BM_StandInSmallSyncBesideSteadyReaders(benchmark::State& state) {
  smallSyncBesideReaders(state, smokeRun() ? 256 : 3900, smokeRun() ? 1 : 10);
}
BENCHMARK(BM_StandInSmallSyncBesideSteadyReaders)
    ->Arg(smokeRun() ? 4 : 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One reader taking a 4 MB sync at 16 KB/s to its end: the share of the reply it received, and the
// time (about four minutes; a smoke run takes 256 KB at 128 KB/s).
void BM_StandInSteadyReaderTakesALargeSync(benchmark::State& state) {
  const int kib = smokeRun() ? 256 : 3900;
  LoadedService s(1, kib);
  double share = 0;
  for (auto _ : state) {
    std::vector<PacedClient> clients = {askFor(s.process->appPort(), s.largeSyncs[0], smokeRun() ? 128 << 10 : 16 << 10)};
    const auto start = Clock::now();
    const PacedClient& c = clients[0];
    readAtPace(clients, [&] { return c.closed || (c.whole() > 0 && c.read >= c.whole()) || secondsSince(start) > 600; });
    state.SetIterationTime(secondsSince(start));
    share = c.whole() > 0 ? static_cast<double>(c.read) / static_cast<double>(c.whole()) : 0;
    closeAll(clients);
  }
  state.counters["received_share"] = share;
}
BENCHMARK(BM_StandInSteadyReaderTakesALargeSync)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// While clients that asked for ten large syncs and read nothing fill the room for unsent replies:
// 200 clients without a sign-in send a sync request with a 1 MB body, and 1,000 more ask for the
// syncs of ten other large accounts (arguments: the two counts). After 12 s (1 s in a smoke run,
// where the syncs are small and none waits): the requests answered 503 (told to come back later:
// the queue for room was full, or they waited too long), the service's open sockets, and its
// resident memory above its idle size at most meanwhile.
void BM_StandInRequestsWaitingForRoom(benchmark::State& state) {
  const int kib = smokeRun() ? 256 : 3900;
  LoadedService s(20, kib);
  const int bodies = static_cast<int>(state.range(0));
  const int asking = static_cast<int>(state.range(1));
  long mostKiB = 0;
  int sockets = 0;
  long refused = 0;
  const std::string anonymous = "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                "Content-Length: " + std::to_string(1 << 20) + "\r\n\r\n" +
                                "\"" + std::string((1 << 20) - 2, 'b') + "\"";
  for (auto _ : state) {
    MemorySampler memory(s.process->pid());
    std::vector<PacedClient> holding;
    for (int i = 0; i < 10; ++i) holding.push_back(askFor(s.process->appPort(), s.largeSyncs[i], 0, 4096));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<PacedClient> waiting;
    for (int i = 0; i < bodies; ++i) waiting.push_back(askFor(s.process->appPort(), anonymous, 0));
    for (int i = 0; i < asking; ++i) waiting.push_back(askFor(s.process->appPort(), s.largeSyncs[10 + i % 10], 0));
    const auto asked = Clock::now();
    // Only the start of each reply is taken: its status line and a little more.
    std::vector<char> chunk(64);
    while (secondsSince(asked) < (smokeRun() ? 1 : 12)) {
      for (PacedClient& c : waiting) {
        if (c.closed || c.head.size() >= 48) continue;
        const ssize_t n = ::recv(c.sock, chunk.data(), 48 - c.head.size(), MSG_DONTWAIT);
        if (n > 0) c.head.append(chunk.data(), static_cast<std::size_t>(n));
        if (n == 0) c.closed = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sockets = standin_client::openSockets(s.process->pid());
    state.SetIterationTime(secondsSince(asked));
    mostKiB = memory.finish();
    refused = std::count_if(waiting.begin(), waiting.end(), [](const PacedClient& c) { return c.head.starts_with("HTTP/1.1 503"); });
    closeAll(holding);
    closeAll(waiting);
  }
  state.counters["rss_above_idle_mb"] = static_cast<double>(mostKiB - s.idleKiB) / 1024;
  state.counters["open_sockets"] = sockets;
  state.counters["answered_503"] = static_cast<double>(refused);
}
BENCHMARK(BM_StandInRequestsWaitingForRoom)
    ->Args(smokeRun() ? std::vector<int64_t>{4, 20} : std::vector<int64_t>{200, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Clients each asking for the sync of an account of its own, of about 240 KB, and taking it at
// 16 KB/s, then a small account's sync once they have read for a while (argument: the clients).
// Replies of that size were never counted among the unsent ones: 1,000 such clients took the
// service 231 MB above its idle size.
void BM_StandInSmallSyncBesideManyMidSizeSyncs(benchmark::State& state) {
  smallSyncBesideReaders(state, smokeRun() ? 64 : 240, smokeRun() ? 1 : 5);
}
BENCHMARK(BM_StandInSmallSyncBesideManyMidSizeSyncs)
    ->Arg(smokeRun() ? 20 : 1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Clients without a sign-in each sending a sync request with a 1 MB body at 256 KB/s in bursts, all at once
// (argument: the clients): the service's resident memory above its idle size at most, until every
// one is answered (401, or 408 for a body that waited for room past the request time-out). The total of request buffers was checked once a round, and a round read what
// every client had sent: 100 such clients took the service 96 MB above its idle size.
void BM_StandInSlowBodies(benchmark::State& state) {
  const int senders = static_cast<int>(state.range(0));
  LoadedService s(0, 1);
  const std::size_t bodyBytes = smokeRun() ? 64u << 10 : 1u << 20;
  const std::string request = "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                              "Content-Length: " + std::to_string(bodyBytes) + "\r\n\r\n\"" +
                              std::string(bodyBytes - 2, 'b') + "\"";
  constexpr double kBytesPerSecond = 256 << 10;
  long mostKiB = 0;
  long answered = 0;
  long timedOut = 0;
  double took = 0;
  for (auto _ : state) {
    MemorySampler memory(s.process->pid());
    std::vector<int> socks;
    std::vector<std::size_t> sent(senders, 0);
    std::vector<std::string> replies(senders);
    std::vector<bool> ended(senders, false);
    for (int i = 0; i < senders; ++i) socks.push_back(standin_client::connectTo(s.process->appPort()));
    const auto start = Clock::now();
    std::vector<char> chunk(4096);
    int open = senders;
    // Each sends its allowance every 20 ms and reads what came back (the clients' pace).
    while (open > 0 && secondsSince(start) < 60) {
      // A quarter of a second's worth at a time: what arrives between two rounds of the service.
      const auto allowed =
          std::min(request.size(), static_cast<std::size_t>((std::floor(secondsSince(start) * 4) + 1) * kBytesPerSecond / 4));
      for (int i = 0; i < senders; ++i) {
        if (ended[i] || socks[i] < 0) continue;
        if (sent[i] < allowed) {
          const ssize_t n = ::send(socks[i], request.data() + sent[i], allowed - sent[i], MSG_DONTWAIT | MSG_NOSIGNAL);
          if (n > 0) sent[i] += static_cast<std::size_t>(n);
        }
        const ssize_t n = ::recv(socks[i], chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n > 0) replies[i].append(chunk.data(), static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
          ended[i] = true;
          --open;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    took = secondsSince(start);
    state.SetIterationTime(took);
    mostKiB = memory.finish();
    answered = std::count_if(replies.begin(), replies.end(), [](const std::string& r) { return r.starts_with("HTTP/1.1 401"); });
    timedOut = std::count_if(replies.begin(), replies.end(), [](const std::string& r) { return r.starts_with("HTTP/1.1 408"); });
    for (const int sock : socks) {
      if (sock >= 0) ::close(sock);
    }
  }
  state.counters["rss_above_idle_mb"] = static_cast<double>(mostKiB - s.idleKiB) / 1024;
  state.counters["answered_401"] = static_cast<double>(answered);
  state.counters["answered_408"] = static_cast<double>(timedOut);
  state.counters["took_s"] = took;
}
BENCHMARK(BM_StandInSlowBodies)
    ->Arg(smokeRun() ? 8 : 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
