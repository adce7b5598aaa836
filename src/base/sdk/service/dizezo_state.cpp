// The configuration, stored state and sign-out of the service client.
#include <QtCore/QLocale>
#include <QtCore/QPromise>

#include <charconv>
#include <system_error>

#include <build_settings.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/credential_store.h"
#include "base/sdk/core/preferences_store.h"
#include "base/sdk/platform/file_credential_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/platform/keychain_credential_store.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"

namespace {

struct StateSeams {
  std::shared_ptr<PreferencesStore> preferences;
  std::shared_ptr<CredentialStore> credentials;
  std::function<std::string()> localeName;
  // The token as last written to (or read from) the credential store; none when unknown, so
  // the next save writes it. Saves run after every reply: this spares the store needless writes.
  std::optional<std::string> storedToken;
  // Likewise the user id kept beside it ("" for none).
  std::optional<std::string> storedUserId;
};

// The user id kept beside the token: "" while signed out.
std::string userIdEntry() {
  return Dizezo::accessToken.empty() || Dizezo::ptid == 0 ? std::string() : std::to_string(Dizezo::ptid);
}

std::int64_t parseUserId(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), id);
  return ec == std::errc() && end == text->data() + text->size() && id > 0 ? id : 0;
}

StateSeams& seams() {
  static StateSeams s;
  return s;
}

// language[_Script][_Region]; the script only when it is not the usual one of that language
// and region, as locale identifiers are normally written.
std::string platformLocaleName() {
  const QLocale locale = QLocale::system();
  QString id = QLocale::languageToCode(locale.language());
  const QLocale usual(locale.language(), locale.territory());
  if (locale.script() != QLocale::AnyScript && locale.script() != usual.script()) {
    id += "_" + QLocale::scriptToCode(locale.script());
  }
  if (locale.territory() != QLocale::AnyTerritory) id += "_" + QLocale::territoryToCode(locale.territory());
  return id.toStdString();
}

QFuture<void> finishedFuture(std::shared_ptr<QPromise<void>>& promise) {
  promise = std::make_shared<QPromise<void>>();
  promise->start();
  return promise->future();
}

void loadPrefsThen(std::function<void()> done) {
  PreferencesStore& prefs = Dizezo::preferences();
  Dizezo::readStoredLanguages();
  Dizezo::rememberAccount = prefs.getBool("sp").value_or(false);
  Dizezo::ptid = prefs.getInt("ptid").value_or(0);
  const auto account = prefs.getStringList("ai").value_or(std::vector<std::string>{});

  auto loaded = [done] {
    Dizezo::log().finest(
        "Prefs Loaded: " + std::string(Dizezo::accessToken.empty() ? "" : tav_requests::kMask) + ", " +
        std::to_string(Dizezo::ptid));
    done();
  };
  // The sign-in is the token and the user id together. The id is kept beside the token too, so
  // that preferences lost or reset (a damaged file) cost the sign-in nothing: without the id the
  // automatic sign-in would be refused, and the refusal would remove the token.
  auto finish = [loaded](std::string token) {
    Dizezo::accessToken = std::move(token);
    seams().storedToken = Dizezo::accessToken;
    seams().storedUserId.reset();
    if (Dizezo::accessToken.empty()) return loaded();
    Dizezo::credentials().read(Dizezo::kUserIdKey, [loaded](std::optional<std::string> kept) {
      seams().storedUserId = kept.value_or("");
      if (Dizezo::ptid == 0) Dizezo::ptid = parseUserId(kept);
      loaded();
    });
  };
  // The token: older stores kept it in the preferences ("tk"); it moves to the credential store
  // and leaves the file once it is safely there.
  auto loadToken = [finish] {
    if (const auto legacy = Dizezo::preferences().getString("tk")) {
      Dizezo::credentials().write(Dizezo::kTokenKey, *legacy, [finish, token = *legacy](bool ok) {
        if (ok) Dizezo::preferences().remove("tk");
        finish(token);
      });
      return;
    }
    Dizezo::credentials().read(Dizezo::kTokenKey,
                               [finish](std::optional<std::string> token) { finish(token.value_or("")); });
  };

  // Older stores kept the password as a second element beside the e-mail address: it moves to
  // the credential store, and "ai" keeps the address alone.
  if (account.size() >= 2) {
    const std::string email = account[0];
    Dizezo::accountInfo = {email};
    Dizezo::credentials().write(Dizezo::passwordKey(email), account[1], [email, loadToken](bool ok) {
      if (ok) Dizezo::preferences().setStringList("ai", {email});
      loadToken();
    });
    return;
  }
  Dizezo::accountInfo = account;
  loadToken();
}

}  // namespace

QFuture<void> Dizezo::initialize(DizezoConfig configuration, LogLevel level) {
  config = std::move(configuration);
  Logger::setRootLevel(level);
  listenToLogRecords();
  std::shared_ptr<QPromise<void>> promise;
  auto future = finishedFuture(promise);
  loadPrefsThen([promise] {
    ConfigManager::initPath();
    initCronJobs();
    promise->finish();
  });
  return future;
}

void Dizezo::readStoredLanguages() {
  PreferencesStore& prefs = preferences();
  const std::string localeId = seams().localeName ? seams().localeName() : platformLocaleName();
  consolePrint("system language: " + localeId);
  const std::string system = systemLanguage(localeId);
  appLang = prefs.getString("il").value_or(system);
  dataLang = prefs.getString("dl").value_or(system);
  secondDataLang = prefs.getString("sdl").value_or(system);
}

QFuture<void> Dizezo::loadPrefs() {
  std::shared_ptr<QPromise<void>> promise;
  auto future = finishedFuture(promise);
  loadPrefsThen([promise] { promise->finish(); });
  return future;
}

QFuture<void> Dizezo::savePrefs() {
  std::shared_ptr<QPromise<void>> promise;
  auto future = finishedFuture(promise);
  preferences().setValues({{"il", appLang},
                           {"dl", dataLang},
                           {"sdl", secondDataLang},
                           {"sp", rememberAccount},
                           {"ai", accountInfo},
                           {"ptid", ptid}});
  const std::string userId = userIdEntry();
  const bool tokenChanged = seams().storedToken != accessToken;
  const bool userIdChanged = seams().storedUserId != userId;
  if (!tokenChanged && !userIdChanged) {
    promise->finish();
    return future;
  }
  // The promise finishes once both writes have.
  auto pending = std::make_shared<int>(int{tokenChanged} + int{userIdChanged});
  auto ended = [promise, pending] {
    if (--*pending == 0) promise->finish();
  };
  // A failed write leaves the stored value unknown, so the next save tries again.
  if (tokenChanged) {
    seams().storedToken = accessToken;
    auto written = [ended, token = accessToken](bool ok) {
      if (!ok && seams().storedToken == token) seams().storedToken.reset();
      ended();
    };
    if (accessToken.empty()) {
      credentials().remove(kTokenKey, written);
    } else {
      credentials().write(kTokenKey, accessToken, written);
    }
  }
  if (userIdChanged) {
    seams().storedUserId = userId;
    auto written = [ended, userId](bool ok) {
      if (!ok && seams().storedUserId == userId) seams().storedUserId.reset();
      ended();
    };
    if (userId.empty()) {
      credentials().remove(kUserIdKey, written);
    } else {
      credentials().write(kUserIdKey, userId, written);
    }
  }
  return future;
}

void Dizezo::logoutAccount() {
  endAutoLoginRetries();
  ptid = 0;
  accessToken.clear();
  if (loginStatus) loginStatus(false);
  savePrefs();
}

void Dizezo::setPreferencesStore(std::shared_ptr<PreferencesStore> store) {
  seams().preferences = std::move(store);
}

PreferencesStore& Dizezo::preferences() {
  auto& s = seams();
  if (!s.preferences) s.preferences = openPreferencesFile();
  return *s.preferences;
}

std::shared_ptr<PreferencesStore> Dizezo::openPreferencesFile() {
  return std::make_shared<JsonPreferencesStore>(JsonPreferencesStore::defaultFile(),
                                                std::vector<std::string>{"tk", "ai"});
}

void Dizezo::setCredentialStore(std::shared_ptr<CredentialStore> store) {
  seams().credentials = std::move(store);
  seams().storedToken.reset();
  seams().storedUserId.reset();
}

CredentialStore& Dizezo::credentials() {
  auto& s = seams();
  if (!s.credentials) {
    s.credentials = std::make_shared<KeychainCredentialStore>(
        std::string(build_settings::credentialService),
        std::make_unique<FileCredentialStore>(FileCredentialStore::defaultFile()));
  }
  return *s.credentials;
}

void Dizezo::setSystemLocaleName(std::function<std::string()> provider) {
  seams().localeName = std::move(provider);
}

std::string Dizezo::systemLanguage(std::string_view id) {
  if (id.starts_with("zh")) {
    for (const std::string_view traditional : {"zh_Hant", "zh_HK", "zh_MO", "zh_TW"}) {
      if (id.starts_with(traditional)) return "cht";
    }
    return "chs";
  }
  if (id.starts_with("en")) return "en";
  if (id.starts_with("ja")) return "jp";
  if (id.starts_with("ko")) return "ko";
  return "en";
}
