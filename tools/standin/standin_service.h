// The local stand-in of the maker's online service.
//
// Two HTTP listeners on 127.0.0.1: the account host (sign-in, account, news, data-file list,
// served data files, uploads) and the application-data host (the user's synced collections).
// Each answers only its own paths. With `control` set, a third listener scripts replies per
// path and returns the requests it captured, so tests can provoke failures on purpose.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct ServiceOptions {
  std::string database = ":memory:";  // SQLite file or ":memory:"
  int accountPort = 0;                // 0: an ephemeral port
  int appPort = 0;
  bool control = false;
  int controlPort = 0;
  std::filesystem::path dataFolder;    // data set served by "/fetchDataFiles"; empty: none
  std::filesystem::path uploadFolder;  // where "/fileUpload" stores files
  std::vector<std::string> adminEmails;
  std::vector<std::string> appKeys;  // accepted "appKey" values of uploads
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

  int accountPort() const;
  int appPort() const;
  int controlPort() const;  // 0 without control

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
