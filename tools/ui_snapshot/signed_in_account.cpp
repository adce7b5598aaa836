/*
 * Creates a fresh account, signs it in, stores a JSON user fixture and a number of generated
 * builds through the service's save requests, then runs the program's own sync and checks that it
 * brought the builds back. The helpers turn each QFuture into an optional value by pumping the Qt
 * event loop until the future finishes or the wait limit passes. prepare must save talismans
 * before starred entries, because talisman links among the entries are rewritten to the ids the
 * service returns. Each step returns a message on failure, and success returns an empty string.
 */
#include "signed_in_account.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "ui/shell/init.h"
#include "ui/shell/notify.h"

namespace signed_in_account {

namespace {

using Json = nlohmann::ordered_json;

// Limit for each waitUntil call, in milliseconds (30 seconds).
constexpr int kWaitMs = 30000;

// Names a player might give builds, so the list reads like one.
const char* const kBuildNames[] = {
    "Fire Ranger",     "Ice Wall",       "Thunder Rush",  "Dragon Slayer", "Guard Up",
    "Crit Draw",       "Speed Gather",   "Sleep Bomber",  "Poison Lance",  "Blast Bow",
    "Tank Hammer",     "Shelling Tank",  "Evade Glaive",  "Mount Master",  "Stamina Runner",
    "Weakness Hunter", "Artillery Lord", "Focus Charger", "Element Twins", "Last Stand",
};

bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < kWaitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Checks once more after the loop, so a condition that turns true during the last slice still
  // counts as done.
  return done();
}

template <class T>
std::optional<T> await(QFuture<T> future) {
  // A timeout and an exception thrown by result() both give nullopt, so callers cannot tell them
  // apart.
  if (!waitUntil([&] { return future.isFinished(); })) return std::nullopt;
  try {
    return future.result();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A save through the request layer; the reply's data, or none when it failed.
std::optional<Json> save(const std::string& path, Json body) {
  const std::optional<ResponseData> reply = await(tav_requests::appRequest(path, std::move(body)));
  if (!reply || !reply->ok()) return std::nullopt;
  return reply->data;
}

}  // namespace

std::string prepare(const std::string& fixtureFile, int builds) {
  std::ifstream in(fixtureFile);
  if (!in) return "cannot read the user fixture " + fixtureFile;
  std::stringstream text;
  text << in.rdbuf();
  Json fixture;
  try {
    fixture = Json::parse(text.str());
  } catch (const std::exception& e) {
    return std::string("the user fixture is not JSON: ") + e.what();
  }

  const std::string email = "snapshot@example.com";
  const std::string password = "Snapshot2024";
  const std::optional<bool> signedUp = await(Dizezo::signUpAccountEmail(email, password, "Snapshot"));
  if (!signedUp || !*signedUp) return "sign-up at the stand-in failed";
  const auto login = await(Dizezo::loginAccountEmail(email, password));
  if (!login || !*login || !Dizezo::isLogin()) return "sign-in at the stand-in failed";

  // Talismans get new ids from the service: the stars of talismans follow them.
  std::map<std::int64_t, std::int64_t> talismanIds;
  // Each talisman is a copy, so resetting its id leaves the fixture unchanged; the id in the reply
  // is recorded under the old id, and a missing id counts as 0.
  for (Json talisman : fixture["userTalismans"]["talismans"]) {
    const std::int64_t old = talisman.value("id", std::int64_t{0});
    talisman["id"] = 0;
    const std::optional<Json> saved = save("/user/talismans/save", {{"talisman", talisman}});
    if (!saved) return "saving a talisman failed";
    talismanIds[old] = saved->value("id", std::int64_t{0});
  }
  const Json& base = fixture["userBase"];
  if (!save("/user/decors/save", {{"decors", {{"decors", base["decors"]["decors"]}}}}))
    return "saving the decoration limits failed";
  Json wikis = Json::array();
  const std::string talismanPrefix = "app://sub/edit/talisman?id=";
  for (const Json& url : base["wikis"]["wikis"]) {
    std::string text = url.get<std::string>();
    // Matches the prefix only at position 0. For example, "…talisman?id=5" becomes
    // "…talisman?id=12" when talisman 5 was saved as 12. Ids with no mapping stay as they were.
    if (text.rfind(talismanPrefix, 0) == 0) {
      const auto it = talismanIds.find(std::stoll(text.substr(talismanPrefix.size())));
      if (it != talismanIds.end()) text = talismanPrefix + std::to_string(it->second);
    }
    wikis.push_back(text);
  }
  if (!save("/user/wikis/save", {{"wikis", {{"wikis", wikis}}}})) return "saving the starred entries failed";

  const auto samples = SampleBuilds::all();
  // Samples and names repeat in cycles. For i = 3: iconId = 1 + 21 % 84 = 22, colorId = 20 + 3 =
  // 23 (odd i), and sortID = 4000.
  for (int i = 0; i < builds; ++i) {
    const std::shared_ptr<UserBuild> build =
        samples[static_cast<std::size_t>(i) % samples.size()].second->copy();
    build->id = 0;
    build->name = kBuildNames[i % std::size(kBuildNames)];
    build->iconId = 1 + (i * 7) % 84;
    build->colorId = i % 2 == 0 ? 1 + i % 8 : 20 + i % 19;
    build->sortID = 1000 * (i + 1);
    if (!save("/user/builds/save", {{"build", build->toJson()}})) return "saving a build failed";
  }

  // The program's own sync, as after a sign-in.
  Notify::resyncUserData();
  // Waits for the global waiting flag to clear, which marks the end of the sync.
  if (!waitUntil([] { return !Init::globalWaiting().value; })) return "the sync did not finish";
  const std::shared_ptr<UserData> data = UserData::current();
  // The count must equal exactly what was saved here, so the check fails if the account already
  // held other builds.
  if (!data || static_cast<int>(data->builds.size()) != builds)
    return "the sync did not bring the saved builds";
  return {};
}

}  // namespace signed_in_account
