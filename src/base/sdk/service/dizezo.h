// The service client's facade: one class of static members.
//
// It holds the configuration, the sign-in (token and user id), the language choices, the
// remembered account, the hooks through which the interface learns of failed requests and
// sign-in changes, and the logging: the "Dizezo" logger, the buffer of lines awaiting the
// 3-second flush, the flush timer and the joined file of the last three days' logs.
//
// Everything but the logging is used on the interface thread only.
#pragma once

#include <QtCore/QFuture>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/dialog_result.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/response_data.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/service/dizezo_config.h"
#include "base/sdk/service/download_state.h"
#include "base/sdk/service/news_detail.h"
#include "base/sdk/service/response_login.h"
#include "base/sdk/service/user_base_info.h"

class AnalyticsService;
class CredentialStore;
class ExternalSignIn;
class MailComposer;
class LogFiles;
class PreferencesStore;
class QWidget;
class RepeatTaskScheduler;
struct DataSetInputs;

class Dizezo {
 public:
  // --- Configuration and stored state -----------------------------------------------------
  static inline DizezoConfig config;
  // The sign-in token; empty when signed out. Never logged, never in the preferences file.
  static inline std::string accessToken;
  // The signed-in user's id; 0 when signed out.
  static inline std::int64_t ptid = 0;
  static inline std::string appLang;         // interface language code
  static inline std::string dataLang;        // language of the game-data texts
  static inline std::string secondDataLang;  // second language shown beside names
  static inline bool rememberAccount = false;
  // The remembered account: its e-mail address as the only element, or empty. Its password
  // lives in the credential store under passwordKey(e-mail).
  static inline std::vector<std::string> accountInfo;
  // The developer build flag; while it is on, start-up initialises at the finer log level.
  static inline bool devMode = false;

  // The signed-in account's details from the last successful fetchUserInfo; a failed fetch and a
  // sign-out leave it as it is.
  static inline std::optional<UserBaseInfo> userInfo;

  // Hooks installed by the interface; each may be empty.
  static inline std::function<void(const std::string& path, const std::string& message, int status)>
      requestError;
  static inline std::function<void(bool signedIn)> loginStatus;
  // After every successful data-file list fetch: is a newer program, are newer data available.
  static inline std::function<void(bool clientUpdate, bool dataUpdate)> dataUpdateStatus;
  // While the data files download: when they start, after each file, and at the end.
  static inline std::function<void(DownloadState state, int done, int total)> dataDownloadState;
  // When a download run fetched at least one file, every file arrived and the download set is
  // complete: the next start takes it into use.
  static inline std::function<void()> dataDownloadFinished;

  // Stores the configuration, sets the root log level, replaces the record listener, loads the
  // stored state, looks up the per-user folders and starts the log flush (once per process).
  // Completes when the folders exist.
  static QFuture<void> initialize(DizezoConfig config, LogLevel level);
  // Reads the stored state into the members (moving secrets found in older stores).
  static QFuture<void> loadPrefs();
  // Reads the three stored languages alone (the system's language for one never stored), at once.
  static void readStoredLanguages();
  // Writes the stored state: "il", "dl", "sdl", "sp", "ai", "ptid" to the preferences, the token
  // and the user id to the credential store. Callers need not wait; the last call wins.
  static QFuture<void> savePrefs();
  static bool isLogin() { return !accessToken.empty(); }
  // Clears the sign-in, ends the stored sign-in's retries, tells the loginStatus hook (false) and
  // saves.
  static void logoutAccount();

  // --- Requests -----------------------------------------------------------------------------
  // POSTs `body` (an empty object when none) to the application-data host and calls `callback`
  // once with the result, on success and on failure alike.
  static void request(const std::string& path, std::function<void(ResponseData)> callback,
                      std::optional<nlohmann::ordered_json> body = std::nullopt, bool critical = false);
  // Uploads files (the log files) with the application key as a form field.
  static QFuture<ResponseData> uploadFiles(const std::vector<std::string>& paths);
  // Passes a failed request to the requestError hook, when one is installed.
  static void handleError(const std::string& path, const std::string& message, int status);

  // --- Account, news and client operations ----------------------------------------------
  // Every future completes on the interface thread. A request failure gives none or false (the
  // request layer has reported it); a reply that does not decode fails the future with the
  // DecodeError.

  // Checks the stored sign-in; on success fetches the account details and then tells the
  // loginStatus hook (true). A failure leaves the sign-out to the request layer, which ends the
  // stored sign-in only when the service refuses it (401).
  static QFuture<void> autoLogin();
  // Checks the stored sign-in (autoLogin) until the service answers: after a failure that does not
  // refuse it (no reply, a server error) the check is made again in the one retry loop
  // (ServiceRetry: 5 s doubling to 5 minutes, or the longer Retry-After the service asked for) on
  // the program's scheduler, as the saves' and the sync's are.
  // Only a refusal (401) ends it, dropping the stored sign-in; an accepted one tells the
  // loginStatus hook (true), whose sync follows as at any start. A later call, a sign-in and a
  // sign-out end the retries of an earlier call. Nothing while no sign-in is stored.
  static void keepTryingAutoLogin();
  // Ends the stored sign-in's retries (a sign-in or a sign-out made them pointless).
  static void endAutoLoginRetries();
  // Failed checks of the stored sign-in in a row; 0 once it was accepted or refused, or ended.
  static int autoLoginFailures();
  // Stores the reply's account details in userInfo and returns them.
  static QFuture<std::optional<UserBaseInfo>> fetchUserInfo();
  // Signs in with e-mail and password; on success fetches the account details, then tells the
  // loginStatus hook (true) once.
  static QFuture<std::optional<ResponseLogin>> loginAccountEmail(const std::string& email,
                                                                 const std::string& password);
  // The external account's identifier for the binding flow; neither signs in nor fetches
  // anything. None where the platform has no such sign-in (this desktop build).
  static QFuture<std::optional<ResponseLogin>> loginAccountApple();
  static QFuture<std::optional<ResponseLogin>> loginAccountFacebook();
  static QFuture<std::optional<ResponseLogin>> loginAccountWechat();
  static QFuture<bool> signUpAccountEmail(const std::string& email, const std::string& password,
                                          const std::string& nickname);
  static QFuture<bool> bindAccountEmail(const std::string& email, const std::string& password);
  // False at once, without a request, while nobody is signed in (ptid 0).
  static QFuture<bool> bindAccountWechat(const std::string& uuid);
  static QFuture<bool> bindAccountFacebook(const std::string& uuid);
  static QFuture<bool> bindAccountApple(const std::string& uuid);
  static QFuture<bool> modifyPassword(const std::string& oldPassword, const std::string& newPassword);
  static QFuture<bool> forgetPassword(const std::string& email);
  // The news in the interface language.
  static QFuture<std::optional<ResponseFetchNews>> fetchNews();
  // The address the program's newest version is downloaded from.
  static QFuture<std::optional<std::string>> downloadClient();
  // Hands the feedback mail to the system's composer, addressed to the feedback mailbox, the body
  // followed by a line naming the program and data versions. True once the composer took it.
  static QFuture<bool> sendEmail(const std::string& subject, const std::string& body,
                                 const std::vector<std::string>& attachments);

  // --- Account dialog ------------------------------------------------------------------------
  // Opens the account dialog over the window of `context`: on the account information while
  // signed in, else on sign-in and sign-up. Completes with the dialog's result when it closes;
  // with cancel when it closed without one, or at once when no interface installed the dialog.
  static QFuture<DialogResult> showLogin(QWidget* context);
  // Installed by the interface at start-up: opens the dialog (on the account information when
  // `signedIn`) and completes when it closes.
  static inline std::function<QFuture<DialogResult>(QWidget* context, bool signedIn)> loginDialog;

  // --- Data-file update ---------------------------------------------------------------------
  // Asks the data service for the newest list of data files of our major version (with the
  // configured tags and the three languages) and records it (ConfigManager::updateDataVersion).
  // None when the request failed; a list that does not decode fails the future.
  static QFuture<std::optional<ResponseFetchDataFiles>> fetchConfigs();

  // --- Seams --------------------------------------------------------------------------------
  // The preferences store; by default the JSON file in the per-user configuration folder.
  static void setPreferencesStore(std::shared_ptr<PreferencesStore> store);
  static PreferencesStore& preferences();
  // That JSON file, opened. Older files kept the token ("tk") and the password (the second element
  // of "ai"): a copy the store keeps of a damaged file never holds their values.
  static std::shared_ptr<PreferencesStore> openPreferencesFile();
  // The credential store; by default the system's protected store, else an owner-only file.
  static void setCredentialStore(std::shared_ptr<CredentialStore> store);
  static CredentialStore& credentials();
  // Where the system locale identifier comes from (language[_Script][_Region]); by default the
  // platform's locale.
  static void setSystemLocaleName(std::function<std::string()> provider);
  // The language code a locale identifier stands for: "cht", "chs", "en", "jp" or "ko".
  static std::string systemLanguage(std::string_view localeId);
  // The system's e-mail composer; by default xdg-email.
  static void setMailComposer(std::shared_ptr<MailComposer> composer);
  static MailComposer& mailComposer();
  // External sign-ins; by default none is available.
  static void setExternalSignIn(std::shared_ptr<ExternalSignIn> signIn);
  static ExternalSignIn& externalSignIn();
  // The usage-analytics service; by default none.
  static void setAnalytics(std::shared_ptr<AnalyticsService> analytics);
  static AnalyticsService& analytics();
  // The credential-store key of a remembered password, of the sign-in token, and of the user id
  // kept beside the token (the preferences hold it too, but a sign-in must not depend on them).
  static std::string passwordKey(const std::string& email) { return "password:" + email; }
  static constexpr const char* kTokenKey = "token";
  static constexpr const char* kUserIdKey = "userId";

  // --- Data set and localisation tables (dizezo_data.cpp) ------------------------------------
  // Sets the interface markers, runs the two start-up checks, loads the chosen data set and
  // fills the localisation tables. The file work runs off the interface thread; the future
  // completes on the interface thread, in every case (failures are logged).
  static QFuture<void> initializeData();
  // The two start-up checks, in order: an outdated stored set is purged, a complete download
  // promoted.
  static void prepareLoadConfigs();
  // Before the data set loads: reads the stored languages and puts the interface texts of the
  // application language from the installed set in place, so that the loading view speaks that
  // language from its first frame (the load then replaces them). Does nothing while a load runs.
  // Interface thread.
  static void preloadInterfaceTexts();
  // What the load reads from the service client: the languages, the major version and the
  // installed set's folder.
  static DataSetInputs dataSetInputs();
  // --- End of data set ---------------------------------------------------------------------

  // --- Logging ------------------------------------------------------------------------------
  // The service client's logger, "Dizezo".
  static Logger& log();

  // The lines awaiting the next flush (a copy: other threads may be logging meanwhile).
  static std::vector<std::string> logs();
  // The process-wide buffer and daily files behind logs(), in ConfigManager::tmpFolder; tests
  // set its clock.
  static LogFiles& logFiles();

  // Replaces the record listener: cancels the one an earlier call installed, then every record
  // that passes the root level becomes one line in logs() and on standard output. Initialising
  // the client calls this each time.
  static void listenToLogRecords();

  // The process-wide flush scheduler, created on first use.
  static RepeatTaskScheduler& saveTask();
  // Schedules persistLogsToFile every 3 seconds; a timer already running is left alone.
  static void initCronJobs();

  // Appends the buffered lines to today's file in the temporary folder and empties the buffer;
  // nothing is written when the buffer is empty. The write is on disk when this returns.
  static void persistLogsToFile();
  // Joins the last three days' log files into "app_logs.txt" in the temporary folder and returns
  // its path. Throws std::runtime_error when the file cannot be written.
  static std::filesystem::path getRecentLogsFile();
};
