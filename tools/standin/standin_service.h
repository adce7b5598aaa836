// The local stand-in of the maker's online service.
//
// Two HTTP listeners on 127.0.0.1: the account host (sign-in, account, news, data-file list,
// served data files, uploads) and the application-data host (the user's synced collections).
// Each answers only its own paths. With `control` set, a third listener scripts replies per
// path and returns the requests it captured (with their secrets masked), so tests can provoke
// failures on purpose; without it nothing is captured.
//
// It holds under abuse: bodies have size limits and a nesting limit; connections that never
// finish their request, or send it slowly, tie up no worker and are dropped after the time-out;
// clients that never read their replies, or read them slower than a minimum rate, tie up no worker
// either and are dropped, while one that reads steadily above it is kept whatever its window;
// replies wait, within bounds, for room in a memory limit, small ones never behind large ones;
// request buffers have a total of their own, held at every read; a burst of a thousand connections
// waits to be accepted; each account's saved data has limits; uploads go to disk as they arrive,
// within a quota per account, and uploads without a sign-in within a quota per address and time
// window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "upload_store.h"

namespace standin {

struct ServiceOptions {
  std::string database = ":memory:";  // SQLite file or ":memory:"
  int accountPort = 0;                // 0: an ephemeral port
  int appPort = 0;
  bool control = false;
  int controlPort = 0;
  std::filesystem::path dataFolder;     // data set served by "/fetchDataFiles"; empty: none
  std::filesystem::path uploadFolder;   // where "/fileUpload" stores files, a folder per owner
  UploadQuota uploadQuota;              // per account, and for all uploads without a sign-in together
  AnonymousQuota anonymousUploadQuota;  // per address and time window, for uploads without a sign-in
  std::vector<std::string> adminEmails;
  // The id the developer account gets (the program's configured developer user id); 0: none.
  std::int64_t developerUserId = 0;
  std::vector<std::string> appKeys;  // accepted "appKey" values of uploads
  SavedLimits savedLimits;           // what each account may keep; a save past them is answered 413
  // Request bodies past these are answered 413 unread.
  std::size_t jsonBodyLimit = 1u << 20;
  std::size_t uploadLimit = 32u << 20;
  // A request that has not arrived whole this long after its first byte is answered 408 and
  // closed; a kept-alive connection idle as long is closed.
  int requestTimeoutMs = 5000;
  // A reply must go at this pace on average (bytes a second) once the grace has passed; a client
  // that takes nothing of its reply for the reply time-out is dropped with it, however much it
  // took before. No worker waits for it meanwhile.
  std::size_t minReplyRate = 240;
  int replyGraceMs = 5000;
  int replyTimeoutMs = 30000;
  // A request for a large reply waits for room in the limit on unsent replies at most this long;
  // then, or when too many wait, it is answered 503 with a Retry-After.
  int maxWaitForRoomMs = 10000;
};

class Service {
 public:
  explicit Service(ServiceOptions options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Binds every listener and starts serving; throws std::runtime_error when a port is taken.
  void start();
  void stop();

  // Serves one request given as raw bytes, as the account host (or the application-data host)
  // would on a connection, and returns what it wrote back. No listener is bound: this is the
  // request handling alone, for the fuzz target.
  std::string serveRaw(bool appHost, std::string_view request);

  int accountPort() const;
  int appPort() const;
  int controlPort() const;  // 0 without control

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
