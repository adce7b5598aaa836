// Addresses of the program's own pages, as news, game texts, the history and share links carry
// them, read the way the routers read them. Modes: 0 an end-drawer address; 1 a sub-page address
// (its path, its integer parameters, and a chooser made ready from it the way the sub-page layer
// does); 2 a talisman's ten-integer text from an editor address.
#include <exception>
#include <memory>

#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/choose/build_amulet_choose_delegate.h"
#include "domain/wiki/choose/build_armor_choose_delegate.h"
#include "domain/wiki/choose/build_decor_choose_delegate.h"
#include "domain/wiki/choose/build_weapon_choose_delegate.h"
#include "domain/wiki/pages/end_drawer_route.h"
#include "fuzz_input.h"

namespace {

// The chooser delegates whose own parameters come from the address.
std::unique_ptr<ChooseDelegate> chooser(std::size_t which) {
  switch (which % 4) {
    case 0:
      return std::make_unique<BuildDecorChooseDelegate>();
    case 1:
      return std::make_unique<BuildArmorChooseDelegate>();
    case 2:
      return std::make_unique<BuildAmuletChooseDelegate>();
    default:
      return std::make_unique<BuildWeaponChooseDelegate>();
  }
}

void subPage(std::string_view text) {
  ParsedUri uri;
  try {
    uri = ParsedUri::make(text);
  } catch (const UriFormatError&) {
    return;  // the layer logs the address and shows nothing
  }
  // Every integer parameter a sub page reads ("id", "tid", "highlight", "artians", "part", …).
  for (const auto& [key, value] : uri.queryParameters) MathOp::parseInt(value);
  if (const std::string* aid = uri.param("aid")) {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = aid->find(',', start);
      MathOp::parseInt(aid->substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (uri.pathSegments.size() < 3 || uri.pathSegments[0] != "choose") return;
  // choose/‹usage›/‹table›[/‹sub›]: the chooser reads the table, the sub type and its parameters.
  auto delegate = chooser(uri.pathSegments[1].size() + uri.pathSegments[2].size());
  delegate->parseType(uri.pathSegments[2], uri.pathSegments.size() > 3
                                               ? std::optional<std::string>(uri.pathSegments[3])
                                               : std::nullopt);
  delegate->parseDelegateParams(uri.queryParameters);
  delegate->title();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 3);
  switch (in.mode) {
    case 0:
      parseEndDrawerUrl(in.text());
      break;
    case 1:
      subPage(in.text());
      break;
    default: {
      UserTalisman talisman;
      talisman.importData(in.text());
      // What was taken reads back the same.
      UserTalisman again;
      again.importData(talisman.exportData());
      if (!(again == talisman)) __builtin_trap();
      break;
    }
  }
  return 0;
}
