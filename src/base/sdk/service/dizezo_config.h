// The service client's configuration: built once per start of the root view, then read-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DizezoConfig {
  std::string loginHost;  // base URL of the account host
  std::string appHost;    // base URL of the application-data host (production or test)
  std::string appKey;     // the application key of the chosen application host
  std::int64_t majorVersion = 12;
  std::string channel;  // the distribution channel; this program sends the empty text
  std::string clientVersion;
  std::vector<std::string> tags;
  std::string dataAssetFolder;
  std::string signInServiceId;  // identifies the program to the external sign-in service

  // The configuration of this build: hosts and keys from the build settings; with `testHost`
  // the test application host and its key.
  static DizezoConfig fromBuildSettings(bool testHost);
};
