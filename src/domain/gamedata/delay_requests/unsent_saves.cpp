#include "domain/gamedata/delay_requests/unsent_saves.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_base_merge.h"
#include "domain/gamedata/user_data.h"

namespace unsent_saves {
namespace {

using Json = nlohmann::ordered_json;
template <class T>
using Change = std::pair<std::vector<T>, std::vector<T>>;  // base, changed

Logger& log() {
  return Logger::get("UnsentSaves");
}

Json decorList(const std::vector<UserDecor>& list) {
  Json out = Json::array();
  for (const UserDecor& d : list) out.push_back(d.toJson());
  return out;
}

std::vector<UserDecor> readDecors(const Json& list) {
  std::vector<UserDecor> out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (const auto decor = UserDecor::fromJson(e)) out.push_back(*decor);
  }
  return out;
}

std::vector<std::string> readStars(const Json& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> readSorts(const Json& list) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_number_integer())
      out.emplace_back(e[0].get<std::int64_t>(), e[1].get<std::int64_t>());
  }
  return out;
}

template <class T>
std::optional<Change<T>> readChange(const Json& record, const char* member,
                                    std::vector<T> (*read)(const Json&)) {
  const auto it = record.find(member);
  if (it == record.end() || !it->is_object()) return std::nullopt;
  return Change<T>{read(it->value("base", Json())), read(it->value("changed", Json()))};
}

void store(const Json& records) {
  if (records.empty()) {
    persist::remove(kKey);
  } else {
    persist::setString(kKey, records.dump());
  }
}

// Whether a user's record holds a list longer than any the service takes.
bool oversized(const Json& record) {
  if (!record.is_object()) return false;
  const auto tooLong = [](const Json& list) { return list.is_array() && list.size() > kMaxKeptEntries; };
  for (const char* member : {"decors", "wikis"}) {
    const auto change = record.find(member);
    if (change == record.end() || !change->is_object()) continue;
    for (const char* side : {"base", "changed"}) {
      if (const auto list = change->find(side); list != change->end() && tooLong(*list)) return true;
    }
  }
  for (const char* member : {"buildSorts", "talismanSorts"}) {
    if (const auto list = record.find(member); list != record.end() && tooLong(*list)) return true;
  }
  return false;
}

// Every kept record, by user id as text; empty when none. A damaged text, or one larger than the
// service could ever have taken, is dropped, and so are the users' records that are too long.
Json storedRecords() {
  const auto text = persist::getString(kKey);
  if (!text) return Json::object();
  if (text->size() > kMaxKeptBytes) {
    log().warning("the kept unsaved changes (" + std::to_string(text->size()) +
                  " bytes) are more than the service takes, dropped");
    persist::remove(kKey);
    return Json::object();
  }
  Json records;
  try {
    records = bounded_json::parseOrdered(*text);
  } catch (const DecodeError& e) {
    log().warning(std::string("the kept unsaved changes cannot be read, dropped: ") + e.what());
    persist::remove(kKey);
    return Json::object();
  }
  if (!records.is_object()) {
    log().warning("the kept unsaved changes are not a record, dropped");
    persist::remove(kKey);
    return Json::object();
  }
  std::size_t dropped = 0;
  for (auto it = records.begin(); it != records.end();) {
    if (oversized(*it)) {
      it = records.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  if (dropped > 0) {
    log().warning("the kept unsaved changes of " + std::to_string(dropped) +
                  " user(s) hold more entries than the service takes, dropped");
    store(records);
  }
  return records;
}

// The session's changes (`base` to `changed`) after the earlier run's (`kept`): one change from
// the earlier base to both applied.
template <class T, class Merge>
std::optional<Change<T>> compose(const std::optional<Change<T>>& kept, bool unsent,
                                 const std::vector<T>& base, const std::vector<T>& changed, Merge merge) {
  if (!unsent) return kept;
  if (!kept) return Change<T>{base, changed};
  return Change<T>{kept->first, merge(base, changed, kept->second)};
}

template <class T>
void write(Json& record, const char* member, const std::optional<Change<T>>& change,
           Json (*form)(const std::vector<T>&)) {
  if (change) record[member] = {{"base", form(change->first)}, {"changed", form(change->second)}};
}

Json starList(const std::vector<std::string>& list) {
  return Json(list);
}

// Sort changes: the kept ones, then the session's (pending and under way), a later value winning.
Json sorts(const Json& kept, const SortDelayRequest& save) {
  IdMap<std::int64_t> all;
  for (const auto& [id, sortId] : readSorts(kept)) all.insert_or_assign(id, sortId);
  for (const auto& [id, sortId] : save.sendingSortIDs) all.insert_or_assign(id, sortId);
  for (const auto& [id, sortId] : save.pendingSortIDs) all.insert_or_assign(id, sortId);
  Json out = Json::array();
  for (const auto& [id, sortId] : all) out.push_back({id, sortId});
  return out;
}

// Writes the user's record: what `ud` and the saves have not saved, after what the stored record
// holds unless `ud`'s session has taken that in already. Returns whether a record is left.
bool writeRecord(const UserData& ud, std::int64_t userId) {
  Json records = storedRecords();
  const std::string user = std::to_string(userId);
  const Json empty = Json::object();
  const auto kept = records.find(user);
  const bool takenIn = ud.keptChangesOf == userId;
  const Json& from = kept != records.end() && kept->is_object() && !takenIn ? *kept : empty;
  const auto decors =
      compose(readChange<UserDecor>(from, "decors", readDecors), ud.decorsUnsent(), ud.savedDecors, ud.decors,
              [](const auto& base, const auto& changed, const auto& remote) {
                return user_base_merge::decors(base, changed, remote).decors;
              });
  const auto stars = compose(readChange<std::string>(from, "wikis", readStars), ud.starWikisUnsent(),
                             ud.savedStarWikis, ud.starWikis, user_base_merge::stars);
  Json record = Json::object();
  write(record, "decors", decors, decorList);
  write(record, "wikis", stars, starList);
  const Json buildSorts = sorts(from.value("buildSorts", Json()), userdata::buildSortDelayRequest());
  const Json talismanSorts = sorts(from.value("talismanSorts", Json()), userdata::talismanSortDelayRequest());
  if (!buildSorts.empty()) record["buildSorts"] = buildSorts;
  if (!talismanSorts.empty()) record["talismanSorts"] = talismanSorts;
  const bool left = !record.empty();
  if (!left) {
    if (kept == records.end()) return false;
    records.erase(user);
  } else if (kept != records.end() && *kept == record) {
    return true;  // as stored
  } else {
    records[user] = std::move(record);
  }
  store(records);
  return left;
}

}  // namespace

void keep(const UserData& ud, std::int64_t userId) {
  if (userId == 0) return;
  if (writeRecord(ud, userId))
    log().info("the program ends before every change reached the service: they are kept for the next run");
}

void confirmed(UserData& ud) {
  if (ud.keptChangesOf == 0) return;
  if (writeRecord(ud, ud.keptChangesOf)) return;
  ud.keptChangesOf = 0;
  log().info("the changes an earlier run kept have reached the service");
}

void takeBack(UserData& ud, std::int64_t userId) {
  // This session's lists hold them already.
  if (ud.keptChangesOf == userId) return;
  const Json records = storedRecords();
  const auto found = records.find(std::to_string(userId));
  if (found == records.end()) return;
  const Json kept = found->is_object() ? *found : Json::object();
  // The record stays until the service has answered that it holds them (confirmed).
  ud.keptChangesOf = userId;
  UserData::CarriedChanges carried;
  carried.decors = readChange<UserDecor>(kept, "decors", readDecors);
  carried.starWikis = readChange<std::string>(kept, "wikis", readStars);
  if (carried.decors || carried.starWikis) ud.carried = std::move(carried);
  // Sort ids noted in this session are newer than the kept ones.
  for (auto [save, member] : {std::pair{&userdata::buildSortDelayRequest(), "buildSorts"},
                              std::pair{&userdata::talismanSortDelayRequest(), "talismanSorts"}}) {
    std::vector<std::pair<std::int64_t, std::int64_t>> older;
    for (const auto& change : readSorts(kept.value(member, Json()))) {
      if (save->pendingSortIDs.find(change.first) == save->pendingSortIDs.end()) older.push_back(change);
    }
    if (!older.empty()) save->changeSortIDs(older);
  }
  log().info("changes an earlier run could not save are merged into this sync");
}

}  // namespace unsent_saves
