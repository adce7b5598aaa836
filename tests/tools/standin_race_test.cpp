// Clients of the stand-in racing each other: saves of one account's data, and uploads that fit its
// quota only one at a time. Each test ends by stopping the service and checking that it ended
// cleanly: under ThreadSanitizer (tools/test.sh) a data race in the service ends it otherwise.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "standin_client.h"
#include "standin_process.h"
#include "support/wait_until.h"

namespace standin_client {
namespace {

namespace fs = std::filesystem;

// Twenty clients of one account change the same build and the same list at once, each based on
// the version it last read, and read again and retry when another save came first (409). No
// change is lost, and every client reads back what it saved.
TEST(StandInRace, TwentyClientsSavingOneAccountLoseNoChange) {
  StandInProcess::Options options;
  options.control = false;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session s = signUp(service.accountPort(), "racing@example.com");
  const int app = service.appPort();
  const Reply created =
      post(app, "/user/builds/save", {{"build", {{"id", 0}, {"code", "x"}, {"detail", ""}}}}, s);
  ASSERT_EQ(created.status, 200) << created.body;
  const auto buildId = created.json()["id"].get<std::int64_t>();

  constexpr int kClients = 20;
  std::atomic<int> failures{0};
  std::atomic<int> conflicts{0};
  auto client = [&](int n) {
    const std::string mark = "[" + std::to_string(n) + "]";
    const std::string url = "app://wiki/skill?id=" + std::to_string(n);
    bool buildDone = false;
    bool listDone = false;
    for (int attempt = 0; attempt < 200 && !(buildDone && listDone); ++attempt) {
      const Reply sync = post(app, "/user/sync", Json::object(), s);
      if (sync.status != 200) {
        ++failures;
        return;
      }
      const Json data = sync.json()["userData"];
      if (!buildDone) {
        Json build = data["userBuilds"]["builds"][0];
        build["detail"] = build["detail"].get<std::string>() + mark;
        const int status = post(app, "/user/builds/save", {{"build", build}}, s).status;
        buildDone = status == 200;
        if (status == 409) ++conflicts;
        if (status != 200 && status != 409) ++failures;
      }
      if (!listDone) {
        const Json& wikis = data["userBase"]["wikis"];
        Json list = wikis["wikis"];
        list.push_back(url);
        const Json body = {
            {"wikis", {{"wikis", list}, {"lastModifiedTime", wikis.value("lastModifiedTime", Json())}}}};
        const int status = post(app, "/user/wikis/save", body, s).status;
        listDone = status == 200;
        if (status == 409) ++conflicts;
        if (status != 200 && status != 409) ++failures;
      }
    }
    if (!buildDone || !listDone) ++failures;
    // A client's next read holds what it saved.
    const Json after = post(app, "/user/sync", Json::object(), s).json()["userData"];
    if (after["userBuilds"]["builds"][0]["detail"].get<std::string>().find(mark) == std::string::npos)
      ++failures;
    bool listed = false;
    for (const auto& u : after["userBase"]["wikis"]["wikis"]) listed = listed || u == url;
    if (!listed) ++failures;
  };
  std::vector<std::thread> clients;
  for (int n = 0; n < kClients; ++n) clients.emplace_back(client, n);
  for (auto& t : clients) t.join();
  EXPECT_EQ(failures, 0);

  const Json data = post(app, "/user/sync", Json::object(), s).json()["userData"];
  const std::string detail = data["userBuilds"]["builds"][0]["detail"];
  std::set<std::string> urls;
  for (const auto& u : data["userBase"]["wikis"]["wikis"]) urls.insert(u.get<std::string>());
  for (int n = 0; n < kClients; ++n) {
    EXPECT_NE(detail.find("[" + std::to_string(n) + "]"), std::string::npos) << "the build lost client " << n;
    EXPECT_TRUE(urls.contains("app://wiki/skill?id=" + std::to_string(n))) << "the list lost client " << n;
  }
  std::size_t marks = 0;
  for (int n = 0; n < kClients; ++n) marks += std::to_string(n).size() + 2;
  EXPECT_EQ(detail.size(), marks) << "a change was saved twice";
  EXPECT_EQ(data["userBuilds"]["builds"][0]["id"], buildId);
  std::printf("racing saves: %d clients, %d saves refused as based on a replaced version and retried\n",
              kClients, conflicts.load());
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
}

// The raw bytes of an upload of one file of `bytes` bytes: the request, cut after `firstPart`
// bytes of the file's content.
std::pair<std::string, std::string> uploadRequest(const Session& session, std::size_t bytes,
                                                  std::size_t firstPart) {
  const std::string boundary = "race-boundary-1f3a";
  const std::string start = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"appKey\"\r\n\r\n" +
                            std::string(build_settings::appKey) + "\r\n--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"files[]\"; filename=\"log.txt\"\r\n"
                            "Content-Type: text/plain\r\n\r\n";
  const std::string end = "\r\n--" + boundary + "--\r\n";
  const std::string head = "POST /fileUpload HTTP/1.1\r\nHost: x\r\ntoken: " + session.token +
                           "\r\nuserid: " + session.userid +
                           "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                           "\r\nContent-Length: " + std::to_string(start.size() + bytes + end.size()) +
                           "\r\nConnection: close\r\n\r\n";
  return {head + start + std::string(firstPart, 'x'), std::string(bytes - firstPart, 'x') + end};
}

// The status of the reply on the socket, or -1.
int replyStatus(int sock) {
  const std::string reply = exchange(sock, "", 20000);
  return reply.starts_with("HTTP/1.1 ") ? std::atoi(reply.c_str() + 9) : -1;
}

// Two uploads of one account that each fit its quota, but not both, were both refused in 46 of
// 100 rounds: each counted the other's bytes as they arrived, so both passed the quota before
// either ended. Now an upload counts only what the account keeps, and of the two the first to end
// is kept. Each round sends most of both files, waits until the service has written that much of
// each, and then sends the rest of both at once.
TEST(StandInRace, OfTwoUploadsThatFitOnlyOneAtATimeTheFirstToEndIsKept) {
  const fs::path root = fs::path(OLLARO_TEST_BINARY_DIR) / ("upload_race_" + std::to_string(::getpid()));
  fs::remove_all(root);
  StandInProcess::Options options;
  options.control = false;
  options.uploadFolder = root.string();
  options.uploadQuotaMb = 2;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();

  constexpr std::size_t kBytes = 1200u << 10;
  constexpr std::size_t kFirstPart = 1000u << 10;
  constexpr int kRounds = 8;
  std::vector<Session> accounts(kRounds);
  {
    std::vector<std::thread> signUps;
    for (int r = 0; r < kRounds; ++r) {
      signUps.emplace_back([&, r] {
        accounts[r] = signUp(service.accountPort(), "uploader" + std::to_string(r) + "@example.com");
      });
    }
    for (auto& t : signUps) t.join();
  }
  int bothRefused = 0;
  for (int r = 0; r < kRounds; ++r) {
    ASSERT_FALSE(accounts[r].token.empty());
    const fs::path folder = root / ("account-" + accounts[r].userid);
    const auto [first, rest] = uploadRequest(accounts[r], kBytes, kFirstPart);
    int socks[2];
    for (int& sock : socks) {
      sock = connectTo(service.accountPort());
      ASSERT_GE(sock, 0);
      ASSERT_EQ(::send(sock, first.data(), first.size(), MSG_NOSIGNAL), static_cast<ssize_t>(first.size()));
    }
    // Until both files hold most of their first part (the rest may still sit in a write buffer).
    auto written = [&] {
      std::vector<std::uintmax_t> sizes;
      std::error_code ec;
      for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
        sizes.push_back(it->file_size());
      return sizes.size() == 2 && sizes[0] + (64u << 10) >= kFirstPart &&
             sizes[1] + (64u << 10) >= kFirstPart;
    };
    ASSERT_TRUE(waitUntil(written)) << "round " << r << ": the service did not write both uploads";
    for (const int sock : socks) ::send(sock, rest.data(), rest.size(), MSG_NOSIGNAL);
    const std::multiset<int> outcome = {replyStatus(socks[0]), replyStatus(socks[1])};
    for (const int sock : socks) ::close(sock);
    EXPECT_EQ(outcome, (std::multiset<int>{200, 413})) << "round " << r;
    bothRefused += outcome == std::multiset<int>{413, 413};
    std::uintmax_t stored = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
      stored += it->file_size();
    EXPECT_EQ(stored, kBytes) << "round " << r << ": not exactly one upload was kept";
  }
  std::printf("racing uploads: %d rounds of two 1.2 MB uploads into a 2 MB quota: both refused in %d\n",
              kRounds, bothRefused);
  EXPECT_TRUE(service.stop()) << "the service did not end cleanly";
  fs::remove_all(root);
}

}  // namespace
}  // namespace standin_client
