// The account dialog's flows against the stand-in service, with the small dialogs answered by
// the test.
#include <QtCore/QCoreApplication>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <sstream>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/external_sign_in.h"
#include "base/sdk/core/log_files.h"
#include "base/sdk/core/no_external_sign_in.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/service/completion.h"
#include "base/sdk/service/service_fixture.h"
#include "domain/account/account_deletion.h"
#include "domain/account/account_dialogs.h"
#include "domain/account/account_texts.h"
#include "domain/account/login_page_model.h"
#include "support/scratch_folder.h"

namespace {

using Json = nlohmann::ordered_json;
using Field = LoginPageModel::Field;
using Shake = LoginPageModel::Shake;

// The stand-in's fixture accounts.
constexpr const char* kEmailUser = "hunter@example.com";
constexpr const char* kEmailPassword = "Hunter2024";
constexpr const char* kOutsideUser = "fixture-outside-user";
constexpr const char* kBoundAppleCode = "apple-code-bound";
constexpr const char* kFreshAppleCode = "apple-code-fresh";

// Answers questions from a queue (OK when empty), keeps notices open until the test closes
// them, and runs the deletion confirmation over a real AccountDeletion the test drives.
class FakeDialogs : public AccountDialogs {
 public:
  // Records each question, then answers from the front of the queue, so a test sets answers before
  // the action that asks. The returned future is already finished.
  QFuture<bool> showChoiceDialog(const QString& html, ChoiceFocus) override {
    asked.push_back(html);
    bool answer = true;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    return QtFuture::makeReadyFuture(answer);
  }
  // Each notice gets its own pending Completion, and its future finishes only in closeNotices, so
  // a flow waiting on a notice stays parked until the test closes it.
  QFuture<void> showNotifyDialog(const QString& html) override {
    told.push_back(html);
    notices.emplace_back();
    return notices.back().future();
  }
  // Builds a real AccountDeletion whose callback finishes this dialog's future with the deleted
  // flag, and keeps it in deletion so the test can drive confirm and cancel. Each call replaces
  // the earlier one.
  QFuture<bool> showDialogDeleteAccount() override {
    Completion<bool> done;
    deletion = std::make_shared<AccountDeletion>([done](bool deleted) { done.finish(deleted); });
    return done.future();
  }
  // Finishes every pending notice, then empties the list so later notices start fresh.
  void closeNotices() {
    for (auto& n : notices) n.finish();
    notices.clear();
  }

  // Consumed front first; once empty, every question is answered true.
  std::deque<bool> answers;
  // HTML of every question, in the order asked.
  std::vector<QString> asked;
  // HTML of every notice shown, in order.
  std::vector<QString> told;
  std::vector<Completion<void>> notices;
  // Latest deletion model; null until showDialogDeleteAccount runs.
  std::shared_ptr<AccountDeletion> deletion;
};

// An Apple credential of a fixed code, or none.
class AppleCode : public ExternalSignIn {
 public:
  explicit AppleCode(std::string code) : code_(std::move(code)) {}
  // Ignores the requested scopes and other arguments and returns the fixed code with an empty
  // error.
  void appleCredential(const std::vector<std::string>&, const std::string&, const std::string&,
                       Done done) override {
    done(code_, "");
  }
  // Fails every authorisation with no code.
  void wechatAuthorize(const std::string&, const std::string&, Done done) override {
    done(std::nullopt, "none");
  }

 private:
  std::string code_;
};

class AccountFlows : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // userInfo and rememberAccount are shared static state, so they are reset before every test.
    Dizezo::userInfo.reset();
    Dizezo::rememberAccount = false;
    startStandIn();
    dialogs_ = std::make_shared<FakeDialogs>();
  }
  void TearDown() override {
    model_.reset();
    Dizezo::setExternalSignIn(nullptr);
    ServiceFixture::TearDown();
  }

  // Replaces any earlier model, so only the latest dialog reports. done appends its action to
  // results_. Every changed signal records loading at that moment, letting tests check whether a
  // busy state ever appeared.
  LoginPageModel& open(LoginPageStatus status) {
    model_ = std::make_unique<LoginPageModel>(status, dialogs_);
    QObject::connect(model_.get(), &LoginPageModel::done,
                     [this](const DialogResult& r) { results_.push_back(r.action()); });
    QObject::connect(model_.get(), &LoginPageModel::changed,
                     [this] { loadingSeen_.push_back(model_->loading()); });
    return *model_;
  }

  // Signs in straight through the service, then clears loginCalls_ so a test sees only the login
  // hook calls made by the flow it drives.
  void signInAs(const std::string& email, const std::string& password) {
    const auto login = Dizezo::loginAccountEmail(email, password);
    ASSERT_TRUE(waitFor(login));
    ASSERT_TRUE(login.result().has_value());
    loginCalls_.clear();
  }
  // The fixture account bound only outside, through the stand-in's control listener.
  void signInOutsideUser() {
    // The token and user id from the control reply are copied into the session by hand, so
    // fetchUserInfo runs as that account.
    const Json reply = standIn_->signIn(kOutsideUser);
    Dizezo::accessToken = reply["token"].get<std::string>();
    Dizezo::ptid = reply["userid"].get<std::int64_t>();
    const auto info = Dizezo::fetchUserInfo();
    ASSERT_TRUE(waitFor(info));
    ASSERT_TRUE(info.result().has_value());
  }

  // Pumps the event loop until the condition holds; returns false after 20 seconds.
  bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 20000); }

  // Parses the JSON body of every recorded request to path, in arrival order.
  std::vector<Json> bodies(const std::string& path) {
    std::vector<Json> out;
    for (const auto& r : standIn_->requests()) {
      if (r["path"] == path) out.push_back(Json::parse(r["body"].get<std::string>()));
    }
    return out;
  }
  std::size_t requestCount() { return standIn_->requests().size(); }

  std::shared_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<LoginPageModel> model_;
  std::vector<DialogAction> results_;
  std::vector<bool> loadingSeen_;
};

TEST_F(AccountFlows, SignInClosesWithOkStoresTheTokenAndTellsTheHookOnce) {
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.setText(Field::loginEmail, kEmailUser);
  m.setText(Field::loginPassword, kEmailPassword);
  // loading is already true on return, before any reply arrives.
  m.submitSignIn();
  EXPECT_TRUE(m.loading());
  ASSERT_TRUE(waitUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector<DialogAction>{DialogAction::ok});
  EXPECT_FALSE(m.loading());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(loginCalls_, std::vector<bool>{true});
  ASSERT_TRUE(Dizezo::userInfo.has_value());
  EXPECT_EQ(Dizezo::userInfo->email, kEmailUser);
  // The token reaches the credential store asynchronously, so it is polled instead of read at
  // once.
  ASSERT_TRUE(waitUntil([&] { return creds_->secrets().count(Dizezo::kTokenKey) == 1; }));
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), Dizezo::accessToken);
  // Off by default: nothing remembered.
  EXPECT_TRUE(Dizezo::accountInfo.empty());
}

TEST_F(AccountFlows, RememberedAccountFollowsWhatWasTyped) {
  Dizezo::rememberAccount = true;
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.setText(Field::loginEmail, kEmailUser);
  m.setText(Field::loginPassword, "Wrong1pass");
  m.submitSignIn();
  // Replaced before the service answers, and kept though it refuses.
  EXPECT_EQ(Dizezo::accountInfo, std::vector<std::string>{kEmailUser});
  // The password goes to the credential store under a per-address key, not into accountInfo.
  EXPECT_EQ(creds_->secrets().at(Dizezo::passwordKey(kEmailUser)), "Wrong1pass");
  ASSERT_TRUE(waitUntil([&] { return !m.loading(); }));
  EXPECT_TRUE(results_.empty());
  // The refused sign-in reports one error and leaves the dialog open.
  EXPECT_EQ(errors_.size(), 1u);
  // The remembered address also reaches the preferences store under key ai.
  EXPECT_EQ(prefs_->getStringList("ai"), std::vector<std::string>{kEmailUser});

  // A new dialog opens pre-filled; switching the option off forgets the account at once.
  LoginPageModel& again = open(LoginPageStatus::Login);
  EXPECT_EQ(again.text(Field::loginEmail), kEmailUser);
  EXPECT_EQ(again.text(Field::loginPassword), "Wrong1pass");
  again.toggleRemember();
  EXPECT_FALSE(Dizezo::rememberAccount);
  EXPECT_TRUE(Dizezo::accountInfo.empty());
  EXPECT_EQ(creds_->secrets().count(Dizezo::passwordKey(kEmailUser)), 0u);
  EXPECT_EQ(prefs_->getStringList("ai"), std::vector<std::string>{});
  EXPECT_EQ(prefs_->getBool("sp"), false);

  // Switched on with empty fields: two empty texts, and the next dialog opens empty but ticked.
  LoginPageModel& empty = open(LoginPageStatus::Login);
  empty.toggleRemember();
  // Turning the option on stores the empty email field as one empty string.
  EXPECT_EQ(Dizezo::accountInfo, std::vector<std::string>{""});
  LoginPageModel& next = open(LoginPageStatus::Login);
  EXPECT_TRUE(next.rememberAccount());
  EXPECT_EQ(next.text(Field::loginEmail), "");
  EXPECT_EQ(next.text(Field::loginPassword), "");
}

TEST_F(AccountFlows, RejectedFormsShakeAndSendNothing) {
  Dizezo::rememberAccount = true;
  Dizezo::accountInfo = {"kept@example.com"};
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.setText(Field::loginEmail, "hunter@example");
  m.setText(Field::loginPassword, kEmailPassword);
  m.submitSignIn();
  // The shake flag stays set until the view reports the animation ended through shakeEnded.
  EXPECT_TRUE(m.shaking(Shake::login));
  EXPECT_FALSE(m.loading());
  EXPECT_EQ(m.fieldError(Field::loginEmail), "电子邮箱地址格式错误");
  // A rejected form does not replace the remembered account.
  EXPECT_EQ(Dizezo::accountInfo, std::vector<std::string>{"kept@example.com"});
  m.shakeEnded(Shake::login);
  EXPECT_FALSE(m.shaking(Shake::login));
  // What was typed stays.
  EXPECT_EQ(m.text(Field::loginEmail), "hunter@example");

  // A declined sign-up confirmation: nothing sent, no busy layer.
  m.setTabIndex(1);
  m.setText(Field::signupName, "Ayla");
  m.setText(Field::signupEmail, "ayla@example.com");
  m.setText(Field::signupPassword, "Ayla1234");
  m.setText(Field::signupConfirm, "Ayla1234");
  dialogs_->answers = {false};
  loadingSeen_.clear();
  m.submitSignUp();
  settle();
  EXPECT_EQ(dialogs_->asked.size(), 1u);
  EXPECT_FALSE(m.shaking(Shake::signup));
  // No changed signal ever reported loading, so no busy state appeared, even briefly.
  EXPECT_EQ(std::count(loadingSeen_.begin(), loadingSeen_.end(), true), 0);
  // Zero because this test never signed in; the declined question sent nothing.
  EXPECT_EQ(requestCount(), 0u);
}

TEST_F(AccountFlows, SignUpStaysOnTheSignUpTabWithTheNotice) {
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.setTabIndex(1);
  m.setText(Field::signupName, "Ayla");
  m.setText(Field::signupEmail, "ay<la@example.com");
  m.setText(Field::signupPassword, "Ayla1234");
  m.setText(Field::signupConfirm, "Ayla1234");
  // The unquoted < fails the format check; the quoted form below passes.
  EXPECT_EQ(m.fieldError(Field::signupEmail), "电子邮箱地址格式错误");
  m.setText(Field::signupEmail, "\"ay<la\"@example.com");
  m.submitSignUp();
  ASSERT_EQ(dialogs_->asked.size(), 1u);
  // The address is shown escaped inside the question.
  EXPECT_NE(dialogs_->asked[0].indexOf("&quot;ay&lt;la&quot;@example.com"), -1);
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  EXPECT_EQ(dialogs_->told[0], AccountTexts::emailValidationSent());
  // The dialog does not close: it stays on the Login status, tab 1.
  EXPECT_EQ(m.status(), LoginPageStatus::Login);
  EXPECT_EQ(m.tabIndex(), 1);
  EXPECT_FALSE(m.loading());
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(bodies("/registerEmail")[0]["nickname"], "Ayla");
}

TEST_F(AccountFlows, BindingAnEmailAndRefreshing) {
  signInOutsideUser();
  LoginPageModel& m = open(LoginPageStatus::Online);
  m.openBindEmail();
  EXPECT_TRUE(m.hasBack());
  m.setText(Field::signupEmail, "wanderer@example.com");
  m.setText(Field::signupPassword, "Wander12");
  m.setText(Field::signupConfirm, "Wander12");
  m.submitBindEmail();
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  EXPECT_EQ(bodies("/user/bindAccountEmail")[0]["langCode"], "en");
  // The account information follows the notice, not the reply.
  EXPECT_EQ(m.status(), LoginPageStatus::BindEmail);
  dialogs_->closeNotices();
  ASSERT_TRUE(waitUntil([&] { return m.status() == LoginPageStatus::Online; }));

  // Refresh lands on the information page even when the fetch fails.
  m.openBindEmail();
  standIn_->script({{"path", "/user/fetchUserInfo"}, {"close", true}});
  m.refreshBinding();
  ASSERT_TRUE(waitUntil([&] { return m.status() == LoginPageStatus::Online; }));
  EXPECT_FALSE(m.loading());
}

TEST_F(AccountFlows, PasswordChangeClosesWithOkAndKeepsTheSignIn) {
  signInAs(kEmailUser, kEmailPassword);
  const std::string token = Dizezo::accessToken;
  LoginPageModel& m = open(LoginPageStatus::Online);
  m.openReset();
  m.setText(Field::modifyOld, kEmailPassword);
  m.setText(Field::modify, "Newpass99");
  // The confirmation differs in its last digit, so the form shakes without sending.
  m.setText(Field::modifyConfirm, "Newpass98");
  m.submitModify();
  EXPECT_TRUE(m.shaking(Shake::modify));
  m.setText(Field::modifyConfirm, "Newpass99");
  m.submitModify();
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  // The dialog closes with ok only after the notice is closed, and the token below is unchanged.
  EXPECT_TRUE(results_.empty());
  dialogs_->closeNotices();
  ASSERT_TRUE(waitUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector<DialogAction>{DialogAction::ok});
  EXPECT_EQ(Dizezo::accessToken, token);
}

TEST_F(AccountFlows, RecoveryLandsOnSignInEitherWay) {
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.forgotPassword();
  EXPECT_EQ(m.status(), LoginPageStatus::Recovery);
  m.setText(Field::recoveryEmail, kEmailUser);
  // A server error shows no notice but still returns to sign in.
  standIn_->script({{"path", "/forgetPassword"}, {"status", 500}, {"body", "down"}});
  m.submitRecovery();
  ASSERT_TRUE(waitUntil([&] { return m.status() == LoginPageStatus::Login; }));
  EXPECT_TRUE(dialogs_->told.empty());
  EXPECT_EQ(bodies("/forgetPassword")[0], Json({{"email", kEmailUser}, {"langCode", "cht"}}));

  m.forgotPassword();
  // Drops the scripted failure so the next request is answered normally.
  standIn_->reset();
  m.submitRecovery();
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  EXPECT_EQ(m.status(), LoginPageStatus::Login);
  EXPECT_EQ(dialogs_->told[0], AccountTexts::resetPasswordSent());
}

TEST_F(AccountFlows, BindingAnOutsideAccount) {
  signInAs(kEmailUser, kEmailPassword);
  LoginPageModel& m = open(LoginPageStatus::Online);

  // No provider on this desktop: nothing at all.
  Dizezo::setExternalSignIn(std::make_shared<NoExternalSignIn>());
  loadingSeen_.clear();
  m.bindThirdParty(TavChannel::Apple);
  m.bindThirdParty(TavChannel::Weixin);
  settle();
  EXPECT_TRUE(dialogs_->asked.empty());
  EXPECT_TRUE(dialogs_->told.empty());
  EXPECT_EQ(std::count(loadingSeen_.begin(), loadingSeen_.end(), true), 0);

  // A fresh identity: asked, bound, and the record lists it.
  Dizezo::setExternalSignIn(std::make_shared<AppleCode>(kFreshAppleCode));
  m.bindThirdParty(TavChannel::Apple);
  // Binding refreshes userInfo; checkNotBound turning false means that channel is now listed on
  // the account.
  ASSERT_TRUE(waitUntil([&] { return !Dizezo::userInfo->checkNotBound(TavChannel::Apple); }));
  ASSERT_TRUE(waitUntil([&] { return !m.loading(); }));
  EXPECT_EQ(dialogs_->asked, std::vector<QString>{AccountTexts::thirdPartyBindConfirm()});
  EXPECT_EQ(bodies("/user/bindAccountThirdParty")[0]["channel"], 4);
  EXPECT_TRUE(Dizezo::isLogin());

  // One another account holds: signed out, told, the page unchanged.
  Dizezo::setExternalSignIn(std::make_shared<AppleCode>(kBoundAppleCode));
  // An identity held by another account signs out, calling the login hook with false, and leaves
  // the dialog open on the Online page.
  m.bindThirdParty(TavChannel::Apple);
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  EXPECT_EQ(dialogs_->told[0], AccountTexts::bindErrorRepeat());
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  EXPECT_EQ(m.status(), LoginPageStatus::Online);
  EXPECT_TRUE(results_.empty());
}

TEST_F(AccountFlows, SignOutAsksAndSendsNothing) {
  signInAs(kEmailUser, kEmailPassword);
  const auto sent = requestCount();
  LoginPageModel& m = open(LoginPageStatus::Online);
  // The first question is declined and changes nothing; the second is accepted.
  dialogs_->answers = {false, true};
  m.logout();
  settle();
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(results_.empty());
  m.logout();
  ASSERT_TRUE(waitUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector<DialogAction>{DialogAction::ok});
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  // Signing out is local: no request is sent.
  EXPECT_EQ(requestCount(), sent);
}

TEST_F(AccountFlows, DeletingTheAccount) {
  signInAs(kEmailUser, kEmailPassword);
  LoginPageModel& m = open(LoginPageStatus::Online);

  // A wrong word does nothing; a refused deletion keeps the dialog open.
  m.deleteAccount();
  ASSERT_TRUE(waitUntil([&] { return dialogs_->deletion != nullptr; }));
  auto deletion = dialogs_->deletion;
  // Each word differs from the expected one only by case or surrounding space, and none sends a
  // request, so the match is exact.
  for (const char* word : {"deleteaccount", " DELETEACCOUNT", "DELETEACCOUNT ", ""}) deletion->confirm(word);
  settle();
  EXPECT_TRUE(bodies("/user/deleteAccount").empty());
  // times 1 fails only the next deletion request, so the later one succeeds.
  standIn_->script({{"path", "/user/deleteAccount"}, {"status", 500}, {"body", "no"}, {"times", 1}});
  deletion->confirm("DELETEACCOUNT");
  // inFlight turns false once the refused reply is handled; the deletion dialog stays open.
  ASSERT_TRUE(waitUntil([&] { return !deletion->inFlight(); }));
  EXPECT_FALSE(deletion->closed());
  EXPECT_TRUE(results_.empty());
  deletion->cancel();
  settle();
  EXPECT_TRUE(results_.empty());  // the account dialog stays

  // A double press sends one request; success signs out and closes with ok.
  signInAs(kEmailUser, kEmailPassword);
  m.deleteAccount();
  // Waits for a new AccountDeletion, since the old one is still held here.
  ASSERT_TRUE(waitUntil([&] { return dialogs_->deletion != deletion; }));
  deletion = dialogs_->deletion;
  deletion->confirm("DELETEACCOUNT");
  // The second confirm arrives while the first is in flight and sends nothing; the count of two
  // below proves it.
  deletion->confirm("DELETEACCOUNT");
  ASSERT_TRUE(waitUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(bodies("/user/deleteAccount").size(), 2u);  // the refused one and this one
  EXPECT_EQ(results_, std::vector<DialogAction>{DialogAction::ok});
  EXPECT_FALSE(Dizezo::isLogin());
}

TEST_F(AccountFlows, ALateDeletionAfterCancelStillSignsOut) {
  signInAs(kEmailUser, kEmailPassword);
  bool closedWith = true;
  AccountDeletion deletion([&](bool deleted) { closedWith = deleted; });
  // The delay keeps the reply back until after cancel has run.
  standIn_->script({{"path", "/user/deleteAccount"}, {"delayMs", 300}});
  deletion.confirm("DELETEACCOUNT");
  // cancel reports false at once, yet the session stays signed in until the late reply signs it
  // out.
  deletion.cancel();
  EXPECT_FALSE(closedWith);
  EXPECT_TRUE(Dizezo::isLogin());
  ASSERT_TRUE(waitUntil([&] { return !Dizezo::isLogin(); }));
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
}

// Local time of the process under `zone`, for one check.
class ScopedZone {
 public:
  // Saves TZ if it is set, then sets the zone and calls tzset so local-time conversion in this
  // process uses it. The destructor restores the saved value, or unsets TZ if there was none, and
  // calls tzset again.
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// The argument is nanoseconds since the epoch: 1,700,000,000 s is 22:13 UTC on the 14th and 06:13
// on the 15th at UTC+8, so the date follows local time.
TEST_F(AccountFlows, CreationDateInLocalTime) {
  {
    ScopedZone utc("UTC");
    EXPECT_EQ(LoginPageModel::creationDate(1'700'000'000'000'000'000), "2023-11-14");
  }
  {
    ScopedZone shanghai("Asia/Shanghai");
    EXPECT_EQ(LoginPageModel::creationDate(1'700'000'000'000'000'000), "2023-11-15");
  }
}

// Reads a whole file into a string; a file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sends config paths, preferences and logs into a fresh folder. Runs a sign-in and a password
// change with remembering on. Then flushes the logs and checks that neither password nor the token
// appears in the logs or the preferences file, while both files hold expected non-secret text.
TEST_F(AccountFlows, NoSecretReachesTheLogOrThePreferencesFile) {
  const auto root = freshTestFolder();
  ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(root.string()));
  ConfigManager::initPath();
  const auto prefsFile = root / "preferences.json";
  Dizezo::setPreferencesStore(std::make_shared<JsonPreferencesStore>(prefsFile));
  Dizezo::listenToLogRecords();

  Dizezo::rememberAccount = true;
  LoginPageModel& m = open(LoginPageStatus::Login);
  m.setText(Field::loginEmail, kEmailUser);
  m.setText(Field::loginPassword, kEmailPassword);
  m.submitSignIn();
  ASSERT_TRUE(waitUntil([&] { return !results_.empty(); }));
  LoginPageModel& info = open(LoginPageStatus::Online);
  info.openReset();
  info.setText(Field::modifyOld, kEmailPassword);
  info.setText(Field::modify, "Secret77x");
  info.setText(Field::modifyConfirm, "Secret77x");
  info.submitModify();
  ASSERT_TRUE(waitUntil([&] { return dialogs_->told.size() == 1; }));
  const std::string token = Dizezo::accessToken;
  // The preferences file is written asynchronously, so it is polled until the address appears.
  ASSERT_TRUE(waitUntil([&] { return fileText(prefsFile).find(kEmailUser) != std::string::npos; }));
  settle();
  Dizezo::persistLogsToFile();
  // Stops listening so no more records are written while the files are read.
  Dizezo::logFiles().stopListening();

  std::string logs;
  for (const auto& entry : std::filesystem::directory_iterator(root / "tmp")) logs += fileText(entry.path());
  const std::string prefs = fileText(prefsFile);
  EXPECT_NE(logs.find("/user/modifyPassword"), std::string::npos);  // the log was written
  EXPECT_NE(prefs.find(kEmailUser), std::string::npos);             // so was the file
  for (const std::string& secret : {std::string(kEmailPassword), std::string("Secret77x"), token}) {
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    EXPECT_EQ(prefs.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
