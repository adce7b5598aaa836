// Large accounts and a served data file for the stand-in's tests and benchmarks under load, made in
// the calling process: the service opens the database file and serves the folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database.h"
#include "secrets.h"

namespace standin_client {

// Accounts whose sync replies are about `kib` KiB each (a hundred of nearly 4 MB by default), in
// the database file `database`. Their identifiers (uuids), for the control listener's sign-in;
// empty when one could not be made.
inline std::vector<std::string> largeAccounts(const std::string& database, int count, int kib = 3900) {
  // The accounts are signed in through the control listener: their passwords are never checked.
  standin::setPasswordHashIterations(1);
  standin::Database db(database);
  std::vector<std::string> uuids;
  for (int i = 0; i < count; ++i) {
    const auto id = db.createEmailAccount("steady-" + std::to_string(i) + "@example.com", "unused", "steady");
    if (!id) return {};
    standin::Json decors = standin::Json::array();
    for (int d = 0; d < kib; ++d) decors.push_back(std::to_string(i) + ":" + std::string(1000, 'd'));
    if (db.saveList(standin::BaseList::Decors, *id, decors, nullptr).outcome != standin::Outcome::Ok)
      return {};
    uuids.push_back(db.account(*id)->uuid);
  }
  return uuids;
}

// A data set of one file of `bytes` bytes in `folder`, listed in its version object; the path the
// account host serves it at.
inline std::string servedDataFile(const std::filesystem::path& folder, std::size_t bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "large.dat", std::ios::binary) << std::string(bytes, 'f');
  std::ofstream(folder / "version")
      << R"({"majorVersion": 12, "files": [{"originFile": "large.dat", "saltedFile": "large-1.dat"}]})";
  return "/files/large-1.dat";
}

}  // namespace standin_client
