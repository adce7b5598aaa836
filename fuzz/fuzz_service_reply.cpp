// Replies of the service, read as the client reads them: through the bounded JSON reader, then
// by the record of the request. Modes: 0 a sign-in, 1 the account details, 2 the news, 3 a sync
// reply taken into the user's collections, 4 the data-file list.
#include <exception>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/service/news_detail.h"
#include "base/sdk/service/response_login.h"
#include "base/sdk/service/user_base_info.h"
#include "domain/gamedata/user_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 5);
  try {
    const nlohmann::ordered_json reply = bounded_json::parseOrdered(in.text());
    // Only an object counts as a reply; anything else fails the request.
    if (!reply.is_object()) return 0;
    switch (in.mode) {
      case 0:
        ResponseLogin::fromJson(reply);
        break;
      case 1:
        ResponseUserInfo::fromJson(reply);
        break;
      case 2:
        ResponseFetchNews::fromJson(reply);
        break;
      case 3: {
        UserData user;
        const auto member = reply.find("userData");
        user.updateUserData(member != reply.end() ? *member : nlohmann::ordered_json::object());
        break;
      }
      default:
        ResponseFetchDataFiles::fromJson(reply);
        break;
    }
  } catch (const std::exception&) {
    // A reply that does not decode fails its request.
  }
  return 0;
}
