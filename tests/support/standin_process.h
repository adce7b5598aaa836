// Starts the stand-in service program on ephemeral loopback ports for a test, and stops it.
//
// Plain C++ (no Qt), so any test can use it. The scripting calls go to the program's control
// listener: per-path replies, token revocation, the captured requests and a reset.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StandInProcess {
 public:
  struct Options {
    bool control = true;
    std::string database;      // empty: in memory
    std::string dataFolder;    // served data set; empty: none
    std::string uploadFolder;  // empty: the program's default
    std::vector<std::string> admins;
    int requestTimeoutMs = 0;   // 0: the program's default
    int replyTimeoutMs = 0;     // 0: the program's default
    int minReplyRate = -1;      // bytes a second; -1: the program's default
    int replyGraceMs = -1;      // -1: the program's default
    int maxWaitForRoomMs = -1;  // -1: the program's default
    int uploadQuotaFiles = -1;  // -1: the program's default
    int uploadQuotaMb = -1;
    // Uploads without a sign-in, per address and time window; -1 or 0: the program's defaults.
    int anonymousUploadFiles = -1;
    int anonymousUploadMb = -1;
    int anonymousWindowMs = 0;
    int savedItems = -1;  // saved builds (and talismans) per account; -1: the program's default
    int savedKb = -1;     // all saved data of an account; -1: the program's default
  };

  StandInProcess();
  explicit StandInProcess(const Options& options);
  ~StandInProcess();
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  // False when the program could not be started; `error()` says why.
  bool running() const { return pid_ > 0; }
  const std::string& error() const { return error_; }

  pid_t pid() const { return pid_; }
  int accountPort() const { return accountPort_; }
  int appPort() const { return appPort_; }
  int controlPort() const { return controlPort_; }
  std::string accountHost() const;  // "http://127.0.0.1:<port>"
  std::string appHost() const;

  // One rule object, or a list of them: {"path", "host"?, "status"?, "reason"?, "headers"?
  // [[name, value]…], "body"? (text), "delayMs"?, "close"?, "lostReply"?, "times"?}. "close"
  // closes the connection unanswered; "lostReply" handles the request first (a save is stored).
  void script(const nlohmann::json& rules);
  void revokeTokens();
  // A sign-in token for the account with identifier `uuid`: {"token", "userid"}.
  nlohmann::ordered_json signIn(const std::string& uuid);
  // The captured requests: {"host", "method", "path", "headers" [[name, value]…] in wire
  // order, "body", "parts" [{"name", "filename", "contentType", "content"}…]}.
  nlohmann::ordered_json requests();
  void reset();

  // Stops the program; true when it ended as asked, without a report of its own (a sanitizer's,
  // which ends it with another status) and without being killed.
  bool stop();

  // A loopback port on which nothing listens (bound once, then released).
  static int unusedPort();

 private:
  void start(const Options& options);
  void control(const char* method, const char* path, const std::string& body, std::string* reply = nullptr);

  pid_t pid_ = -1;
  int accountPort_ = 0;
  int appPort_ = 0;
  int controlPort_ = 0;
  std::string error_;
};
