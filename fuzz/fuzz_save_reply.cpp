// The service's replies to a build's and a talisman's save, read as the editors read them: through
// the bounded JSON reader, then into the saved collection. Modes: 0 a new build, 1 a saved build,
// 2 a new talisman, 3 a saved talisman. The collection holds three items, the last with the
// largest sort id there is, so that a new item has to respace the list.
#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "base/sdk/core/bounded_json.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_build/editor_session.h"
#include "domain/pages/edit_talisman/talisman_save_record.h"
#include "fuzz_input.h"

namespace {

template <class Item>
std::vector<std::shared_ptr<Item>> collection() {
  std::vector<std::shared_ptr<Item>> saved;
  const std::int64_t sortIds[] = {10, 20, std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t i = 0; i < 3; ++i) {
    auto item = std::make_shared<Item>();
    item->id = i + 1;
    item->sortID = sortIds[i];
    saved.push_back(item);
  }
  return saved;
}

// A reply that is taken gives the item its id, and the item is in the collection once.
template <class Item, class Record>
void check(bool saved, const nlohmann::ordered_json& reply, Record record) {
  auto list = collection<Item>();
  auto item = std::make_shared<Item>();
  if (saved) item->id = 2;
  const auto pairs = record(list, item, reply);
  if (!pairs) return;
  if (item->id != reply["id"].template get<std::int64_t>()) __builtin_trap();
  if (!saved && std::count(list.begin(), list.end(), item) != 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 4);
  nlohmann::ordered_json reply;
  try {
    reply = bounded_json::parseOrdered(in.text());
  } catch (const std::exception&) {
    return 0;  // the request fails: nothing is recorded
  }
  const bool saved = in.mode % 2 == 1;
  if (in.mode < 2) {
    check<UserBuild>(saved, reply, edit_build::recordSavedBuild);
  } else {
    check<UserTalisman>(saved, reply, edit_talisman::recordSavedTalisman);
  }
  return 0;
}
