/*
 * Builds this build's client configuration and converts the distribution-channel text to
 * ClientChannel and back to a label. The account host is the same for both choices; `testHost`
 * switches only the application host and its key.
 */
#include "base/sdk/service/dizezo_config.h"

#include <build_settings.h>

#include "base/sdk/service/client_channel.h"

DizezoConfig DizezoConfig::fromBuildSettings(bool testHost) {
  DizezoConfig c;
  c.loginHost = std::string(build_settings::accountHost);
  c.appHost = std::string(testHost ? build_settings::appHostTest : build_settings::appHostProduction);
  c.appKey = std::string(testHost ? build_settings::appKeyTest : build_settings::appKey);
  c.majorVersion = 12;
  c.channel = "";
  c.clientVersion = std::string(build_settings::clientVersion);
  c.tags = {".", "ht-scripts*", "ht-assets*"};
  c.dataAssetFolder = "assets/data";
  c.signInServiceId = std::string(build_settings::signInServiceId);
  return c;
}

// Text other than the three known names, the empty text included, maps to Official: "appstore"
// gives AppStore, "" gives Official.
ClientChannel clientChannelOf(std::string_view channel) {
  if (channel == "appstore") return ClientChannel::AppStore;
  if (channel == "googleplay") return ClientChannel::GooglePlay;
  if (channel == "global") return ClientChannel::Global;
  return ClientChannel::Official;
}

std::string toString(ClientChannel channel) {
  switch (channel) {
    case ClientChannel::AppStore:
      return "ClientChannel.AppStore";
    case ClientChannel::GooglePlay:
      return "ClientChannel.GooglePlay";
    case ClientChannel::Official:
      return "ClientChannel.Official";
    case ClientChannel::Global:
      return "ClientChannel.Global";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer; it gets
  // the Official label.
  return "ClientChannel.Official";
}
