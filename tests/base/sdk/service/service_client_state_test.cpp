#include <QtCore/QFile>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/sdk/platform/file_credential_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "service_fixture.h"
#include "support/held_flush.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;

using ServiceClientState = ServiceFixture;
using PreferencesFile = ServiceFixture;

TEST_F(ServiceClientState, SystemLocaleGivesTheDefaultOfAllThreeLanguages) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"zh_Hant_TW", "cht"}, {"zh_HK", "cht"}, {"zh_MO", "cht"}, {"zh_CN", "chs"},
               {"zh_Hans_SG", "chs"}, {"ja_JP", "jp"},  {"ko_KR", "ko"},  {"en_GB", "en"},
               {"pt_BR", "en"},       {"C", "en"}};
  std::vector<std::string> console;
  const auto previous = setConsoleSink([&](std::string_view line) { console.emplace_back(line); });
  for (const auto& c : cases) {
    Dizezo::setPreferencesStore(std::make_shared<MemoryPreferencesStore>());
    Dizezo::setSystemLocaleName([&] { return std::string(c.locale); });
    console.clear();
    ASSERT_TRUE(waitFor(Dizezo::loadPrefs()));
    EXPECT_EQ(Dizezo::appLang, c.language) << c.locale;
    EXPECT_EQ(Dizezo::dataLang, c.language) << c.locale;
    EXPECT_EQ(Dizezo::secondDataLang, c.language) << c.locale;
    EXPECT_EQ(console, std::vector<std::string>{std::string("system language: ") + c.locale});
  }
  setConsoleSink(previous);
  Dizezo::setSystemLocaleName(nullptr);
}

TEST_F(ServiceClientState, StoredValuesWinOverTheDefaults) {
  prefs_->setValues(
      {{"il", std::string("ko")}, {"dl", std::string("jp")}, {"sp", true}, {"ptid", std::int64_t{42}}});
  creds_->write(Dizezo::kTokenKey, "stored-token", nullptr);
  Dizezo::setSystemLocaleName([] { return std::string("en_US"); });
  ASSERT_TRUE(waitFor(Dizezo::loadPrefs()));
  EXPECT_EQ(Dizezo::appLang, "ko");
  EXPECT_EQ(Dizezo::dataLang, "jp");
  EXPECT_EQ(Dizezo::secondDataLang, "en");
  EXPECT_TRUE(Dizezo::rememberAccount);
  EXPECT_EQ(Dizezo::ptid, 42);
  EXPECT_EQ(Dizezo::accessToken, "stored-token");
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_NE(allLogs().find("Prefs Loaded: ******, 42\n"), std::string::npos);
  EXPECT_EQ(allLogs().find("stored-token"), std::string::npos);
  Dizezo::setSystemLocaleName(nullptr);
}

TEST_F(ServiceClientState, SignOutCallsTheHookOnceAndStoresAnEmptySignIn) {
  Dizezo::accessToken = "abc";
  Dizezo::ptid = 7;
  ASSERT_TRUE(waitFor(Dizezo::savePrefs()));
  ASSERT_EQ(creds_->secrets().at(Dizezo::kTokenKey), "abc");

  Dizezo::logoutAccount();
  EXPECT_TRUE(QTest::qWaitFor([&] { return creds_->secrets().count(Dizezo::kTokenKey) == 0; }, 20000));
  settle();
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(prefs_->getInt("ptid"), 0);
  EXPECT_EQ(creds_->secrets().count(Dizezo::kTokenKey), 0u);
}

TEST_F(ServiceClientState, SavesTheKeysInOrderAndSkipsAnUnchangedToken) {
  Dizezo::appLang = "en";
  Dizezo::dataLang = "chs";
  Dizezo::secondDataLang = "cht";
  Dizezo::rememberAccount = true;
  Dizezo::accountInfo = {"a@example.com"};
  Dizezo::accessToken = "t1";
  Dizezo::ptid = 3;
  ASSERT_TRUE(waitFor(Dizezo::savePrefs()));
  ASSERT_TRUE(waitFor(Dizezo::savePrefs()));
  EXPECT_EQ(prefs_->keys(), (std::vector<std::string>{"il", "dl", "sdl", "sp", "ai", "ptid"}));
  // The token and the user id beside it, once each.
  EXPECT_EQ(creds_->writeCount(), 2);
  EXPECT_EQ(creds_->secrets().at(Dizezo::kUserIdKey), "3");
  EXPECT_EQ(prefs_->writeCount(), 1);
}

TEST_F(ServiceClientState, AnOlderTwoElementAccountMovesItsPasswordToTheCredentialStore) {
  prefs_->setStringList("ai", {"a@example.com", "old-password"});
  ASSERT_TRUE(waitFor(Dizezo::loadPrefs()));
  EXPECT_EQ(Dizezo::accountInfo, std::vector<std::string>{"a@example.com"});
  EXPECT_EQ(prefs_->getStringList("ai"), std::vector<std::string>{"a@example.com"});
  EXPECT_EQ(creds_->secrets().at(Dizezo::passwordKey("a@example.com")), "old-password");
}

// The real JSON file: the token found there (older stores) moves out, and no save puts it back.
TEST_F(ServiceClientState, ThePreferencesFileNeverHoldsTheToken) {
  const auto file = freshTestFolder() / "preferences.json";
  std::ofstream(file) << R"({"il":"en","tk":"legacy-token","ptid":9})";
  Dizezo::setPreferencesStore(std::make_shared<JsonPreferencesStore>(file));
  ASSERT_TRUE(waitFor(Dizezo::loadPrefs()));
  EXPECT_EQ(Dizezo::accessToken, "legacy-token");
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), "legacy-token");
  ASSERT_TRUE(Dizezo::preferences().flush(10s));
  EXPECT_EQ(readWholeFile(file).find("legacy-token"), std::string::npos);

  Dizezo::accessToken = "fresh-token";
  ASSERT_TRUE(waitFor(Dizezo::savePrefs()));
  ASSERT_TRUE(Dizezo::preferences().flush(10s));
  const auto text = readWholeFile(file);
  EXPECT_EQ(text.find("fresh-token"), std::string::npos);
  EXPECT_EQ(text.find("\"tk\""), std::string::npos);
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), "fresh-token");
}

// An old-format file cut short (a crash mid-write), opened as the program opens it: the secrets
// the store could read move to the credential store, and the dated copy of the damaged file is
// owner-only and holds neither them nor the ones past the damage; the rest stays for the user.
// A copy an earlier run left readable by anyone is made private and freed of its secrets too.
TEST_F(ServiceClientState, ADamagedOldFormatFileKeepsNoSecretInItsCopy) {
  // The per-user configuration folder of this test, for this test alone.
  struct ConfigHome {
    explicit ConfigHome(const std::filesystem::path& home)
        : saved(qgetenv("XDG_CONFIG_HOME")), had(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
      qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
    }
    ~ConfigHome() {
      if (had) {
        qputenv("XDG_CONFIG_HOME", saved);
      } else {
        qunsetenv("XDG_CONFIG_HOME");
      }
    }
    QByteArray saved;
    bool had;
  } configHome(freshTestFolder() / "config");
  const auto file = JsonPreferencesStore::defaultFile();
  std::filesystem::create_directories(file.parent_path());
  const auto everyone = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
  const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::ofstream(file) << R"({"il":"en","ai":["a@example.com","old-password"],"tk":"legacy-token","ptid":9,)"
                         R"("sdl":"en","x":["y",{"tk":"second-token"}],"sp":tr)";
  std::filesystem::permissions(file, everyone);
  const auto earlier = file.parent_path() / "preferences.damaged-20240101-000000.json";
  std::ofstream(earlier) << R"({"il":"ko","ai" : ["b@example.com", "older-password"], "tk":"older-to)";
  std::filesystem::permissions(earlier, everyone);

  Dizezo::setPreferencesStore(nullptr);
  ASSERT_TRUE(waitFor(Dizezo::loadPrefs()));
  EXPECT_EQ(Dizezo::accessToken, "legacy-token");
  EXPECT_EQ(Dizezo::accountInfo, std::vector<std::string>{"a@example.com"});
  EXPECT_EQ(creds_->secrets().at(Dizezo::passwordKey("a@example.com")), "old-password");
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), "legacy-token");
  const std::optional<PreferencesDamage> damage = Dizezo::preferences().takeDamage();
  ASSERT_TRUE(damage);
  ASSERT_FALSE(damage->copy.empty());

  for (const std::filesystem::path& copy : {std::filesystem::path(damage->copy), earlier}) {
    SCOPED_TRACE(copy.string());
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all, ownerOnly);
    const std::string text = readWholeFile(copy);
    for (const char* secret : {"old-password", "legacy-token", "second-token", "older-password", "older-to"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
  }
  // What was not secret is kept as it was.
  const std::string copied = readWholeFile(damage->copy);
  EXPECT_NE(copied.find(R"("ptid":9,"sdl":"en")"), std::string::npos) << copied;
  EXPECT_NE(copied.find(R"("sp":tr)"), std::string::npos) << copied;
  EXPECT_NE(readWholeFile(earlier).find(R"({"il":"ko","ai" : )"), std::string::npos);
  ASSERT_TRUE(Dizezo::preferences().flush(10s));
  const std::string kept = readWholeFile(file);
  EXPECT_EQ(kept.find("old-password"), std::string::npos);
  EXPECT_EQ(kept.find("legacy-token"), std::string::npos);
}

TEST_F(ServiceClientState, TheFallbackCredentialFileIsOwnerOnly) {
  const auto file = freshTestFolder() / "conf" / "credentials.json";
  FileCredentialStore store(file);
  bool written = false;
  store.write("token", "secret-token", [&](bool ok) { written = ok; });
  ASSERT_TRUE(written);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::optional<std::string> read;
  store.read("token", [&](std::optional<std::string> s) { read = s; });
  EXPECT_EQ(read, "secret-token");
  store.remove("token", nullptr);
  store.read("token", [&](std::optional<std::string> s) { read = s; });
  EXPECT_EQ(read, std::nullopt);
}

TEST_F(PreferencesFile, TypesSurviveARestartAndAWrongTypeReadsAsNone) {
  const auto file = freshTestFolder() / "p.json";
  {
    JsonPreferencesStore store(file);
    store.setValues({{"b", true},
                     {"i", std::int64_t{1} << 40},
                     {"d", 2.0},
                     {"s", std::string("text")},
                     {"l", std::vector<std::string>{"x", "y"}}});
  }
  JsonPreferencesStore again(file);
  EXPECT_EQ(again.getBool("b"), true);
  EXPECT_EQ(again.getInt("i"), std::int64_t{1} << 40);
  EXPECT_EQ(again.getDouble("d"), 2.0);  // a real stays a real, even when whole
  EXPECT_EQ(again.getInt("d"), std::nullopt);
  EXPECT_EQ(again.getString("s"), "text");
  EXPECT_EQ(again.getInt("s"), std::nullopt);
  EXPECT_EQ(again.getStringList("l"), (std::vector<std::string>{"x", "y"}));
  again.remove("s");
  ASSERT_TRUE(again.flush(10s));
  EXPECT_FALSE(JsonPreferencesStore(file).contains("s"));
}

// Nothing of "{not json" can be read: the store starts empty, reports the damage (the start-up
// logs it once the log has its listener) and keeps the damaged file as a copy beside it; writes go
// to the file as usual.
TEST_F(PreferencesFile, AnUnreadableFileGivesDefaultsAndIsReportedOnce) {
  const auto file = freshTestFolder() / "p.json";
  std::ofstream(file) << "{not json";
  JsonPreferencesStore store(file);
  EXPECT_TRUE(store.keys().empty());
  const auto damage = store.takeDamage();
  ASSERT_TRUE(damage);
  EXPECT_EQ(damage->recovered, 0u);
  EXPECT_NE(damage->reason.find("not JSON"), std::string::npos);
  EXPECT_EQ(readWholeFile(damage->copy), "{not json");
  EXPECT_EQ(std::filesystem::status(damage->copy).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(store.takeDamage());
  store.setInt("ptid", 5);
  ASSERT_TRUE(store.flush(10s));
  EXPECT_EQ(JsonPreferencesStore(file).getInt("ptid"), 5);
}

// Every change was written with two flushes to the disk before the call returned: a slider's drag
// held the interface for 7 to 76 ms a step. Now a change is read back at once and goes to the disk
// on the store's own thread, and the changes made while a write is under way are one more write.
TEST_F(PreferencesFile, AChangeNeverWaitsForTheDiskAndABurstIsOneWrite) {
  const auto file = freshTestFolder() / "p.json";
  JsonPreferencesStore store(file);
  store.setInt("n", 0);
  ASSERT_TRUE(store.flush(10s));
  HeldFlush disk;
  store.setInt("n", 1);
  // A store that wrote on the calling thread is still in the held flush; this one returned.
  ASSERT_FALSE(disk.timedOut()) << "the change waited for the disk";
  EXPECT_EQ(store.getInt("n"), 1);
  ASSERT_TRUE(waitUntil([&] { return disk.held() == 1; }));
  for (int n = 2; n <= 50; ++n) store.setInt("n", n);
  EXPECT_EQ(store.getInt("n"), 50);
  EXPECT_EQ(JsonPreferencesStore(file).getInt("n"), 0);
  EXPECT_FALSE(store.flush(0ms));
  disk.release();
  ASSERT_TRUE(store.flush(10s));
  EXPECT_EQ(JsonPreferencesStore(file).getInt("n"), 50);
  EXPECT_EQ(disk.renamed(), 2);
  EXPECT_FALSE(disk.timedOut());
}

}  // namespace
