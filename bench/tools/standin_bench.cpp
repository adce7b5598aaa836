// The stand-in service under clients that ask for a large sync and never read it: the time of one
// normal request pair (/fetchNews on the account host, a small account's /user/sync on the
// application host) made right after that many silent clients have sent their request, and the
// service's peak resident memory. The account they ask for holds nearly the 4 MB an account may
// keep (68 builds of 60 KB; 12 in a smoke run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "smoke_run.h"
#include "standin_client.h"
#include "standin_process.h"

namespace {

using standin_client::Session;

struct SilentSyncService {
  StandInProcess process;
  Session big;
  Session small;
  std::string silentRequest;

  SilentSyncService() : process(options()) {
    big = standin_client::signUp(process.accountPort(), "big-sync@example.com");
    small = standin_client::signUp(process.accountPort(), "small-sync@example.com");
    const std::string detail(60'000, 'd');
    const int builds = smokeRun() ? 12 : 68;
    std::vector<std::thread> savers;
    for (int t = 0; t < 4; ++t) {
      savers.emplace_back([&] {
        for (int i = 0; i < builds / 4; ++i) {
          standin_client::post(process.appPort(), "/user/builds/save",
                               {{"build", {{"id", 0}, {"code", "x"}, {"detail", detail}}}, {"authorId", 0}},
                               big);
        }
      });
    }
    for (auto& t : savers) t.join();
    silentRequest =
        "POST /user/sync HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\ntoken: " + big.token +
        "\r\nuserid: " + big.userid + "\r\nContent-Length: 2\r\n\r\n{}";
  }

  static StandInProcess::Options options() {
    StandInProcess::Options o;
    o.control = false;
    return o;
  }
};

SilentSyncService& silentSyncService() {
  static const auto instance = std::make_unique<SilentSyncService>();
  return *instance;
}

void BM_StandInNormalRequestsWithSilentClients(benchmark::State& state) {
  SilentSyncService& s = silentSyncService();
  const int silent = static_cast<int>(state.range(0));
  int failed = 0;
  for (auto _ : state) {
    std::vector<int> socks;
    for (int i = 0; i < silent; ++i) {
      const int sock = standin_client::connectTo(s.process.appPort(), 4096);
      if (sock >= 0) ::send(sock, s.silentRequest.data(), s.silentRequest.size(), MSG_NOSIGNAL);
      socks.push_back(sock);
    }
    const auto start = std::chrono::steady_clock::now();
    failed += !standin_client::normalRequests(s.process.accountPort(), s.process.appPort(), s.small);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const int sock : socks) {
      if (sock >= 0) ::close(sock);
    }
  }
  state.counters["failed"] = failed;
  state.counters["peak_rss_mb"] =
      static_cast<double>(standin_client::peakResidentKiB(s.process.pid())) / 1024;
}

BENCHMARK(BM_StandInNormalRequestsWithSilentClients)
    ->Arg(0)
    ->Arg(16)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(smokeRun() ? 1 : 20);

}  // namespace
