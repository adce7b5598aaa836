#include "domain/gamedata/delay_requests/unsent_saves.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/background_file_writer.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_base_merge.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"

namespace unsent_saves {
namespace {

using Json = nlohmann::ordered_json;
template <class T>
using Change = std::pair<std::vector<T>, std::vector<T>>;  // base, changed
using Sorts = std::vector<std::pair<std::int64_t, std::int64_t>>;

// One user's record.
struct Record {
  std::optional<Change<UserDecor>> decors;
  std::optional<Change<std::string>> wikis;
  Sorts buildSorts;
  Sorts talismanSorts;

  bool empty() const { return !decors && !wikis && buildSorts.empty() && talismanSorts.empty(); }
  friend bool operator==(const Record&, const Record&) = default;
};
// By user id as text. Records are shared with the writer thread, so never changed once made.
using Records = std::map<std::string, std::shared_ptr<const Record>>;

struct State {
  std::unique_ptr<BackgroundFileWriter> writer;  // none: the record lives in `memoryText` alone
  std::optional<std::string> memoryText;
  bool loaded = false;
  // What the stored text holds, or will once the writer has written it.
  Records stored;
  // What the sessions before the current one of each user left: the base the current session's
  // changes are added to until its sync takes it in.
  Records earlier;
  std::unique_ptr<ScheduledTimer> timer;
};

// Never destroyed: a timer or the writer may still be running while the process ends.
State& state() {
  static State* s = new State();
  return *s;
}

Logger& log() {
  return Logger::get("UnsentSaves");
}

// --- Text form -------------------------------------------------------------------------------

Json decorList(const std::vector<UserDecor>& list) {
  Json out = Json::array();
  for (const UserDecor& d : list) out.push_back(d.toJson());
  return out;
}

Json starList(const std::vector<std::string>& list) {
  return Json(list);
}

Json sortList(const Sorts& list) {
  Json out = Json::array();
  for (const auto& [id, sortId] : list) out.push_back({id, sortId});
  return out;
}

template <class T>
void writeChange(Json& record, const char* member, const std::optional<Change<T>>& change,
                 Json (*form)(const std::vector<T>&)) {
  if (change) record[member] = {{"base", form(change->first)}, {"changed", form(change->second)}};
}

std::string textOf(const Records& records) {
  Json all = Json::object();
  for (const auto& [user, record] : records) {
    Json r = Json::object();
    writeChange(r, "decors", record->decors, decorList);
    writeChange(r, "wikis", record->wikis, starList);
    if (!record->buildSorts.empty()) r["buildSorts"] = sortList(record->buildSorts);
    if (!record->talismanSorts.empty()) r["talismanSorts"] = sortList(record->talismanSorts);
    all[user] = std::move(r);
  }
  return all.dump();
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

Sorts readSorts(const Json& list) {
  Sorts out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_number_integer())
      out.emplace_back(e[0].get<std::int64_t>(), e[1].get<std::int64_t>());
  }
  return out;
}

template <class T>
std::optional<Change<T>> readChange(const Json& record, const char* member, std::vector<T> (*read)(const Json&)) {
  const auto it = record.find(member);
  if (it == record.end() || !it->is_object()) return std::nullopt;
  return Change<T>{read(it->value("base", Json())), read(it->value("changed", Json()))};
}

// Whether a user's record holds a change that no save could carry: one whose save's whole body
// (the list inside the whole-list save's members and version, the sort ids in the sort save's
// form) is larger than the service takes.
bool oversized(const Json& record) {
  for (const char* member : {"decors", "wikis"}) {
    const auto change = record.find(member);
    if (change == record.end() || !change->is_object()) continue;
    for (const char* side : {"base", "changed"}) {
      const auto list = change->find(side);
      if (list != change->end() && list->is_array() &&
          DelayRequest::wholeListBodyBytes(member, list->dump().size()) > kMaxSaveBytes)
        return true;
    }
  }
  for (const char* member : {"buildSorts", "talismanSorts"}) {
    const auto list = record.find(member);
    if (list != record.end() && SortDelayRequest::body(readSorts(*list)).dump().size() > kMaxSaveBytes) return true;
  }
  return false;
}

// The records of a stored text (`where` names it in the log). `dropped` is set when anything of it
// was left out: a text too large or damaged (all of it), users' records too large (those).
Records readRecords(const std::string& text, const std::string& where, bool& dropped) {
  Records out;
  if (text.size() > kMaxKeptBytes) {
    log().warning("the kept unsaved changes (" + std::to_string(text.size()) + " bytes, " + where +
                  ") are more than the service takes, dropped");
    dropped = true;
    return out;
  }
  Json records;
  try {
    records = bounded_json::parseOrdered(text);
  } catch (const DecodeError& e) {
    log().warning("the kept unsaved changes (" + where + ") cannot be read, dropped: " + e.what());
    dropped = true;
    return out;
  }
  if (!records.is_object()) {
    log().warning("the kept unsaved changes (" + where + ") are not a record, dropped");
    dropped = true;
    return out;
  }
  std::size_t tooLarge = 0;
  for (const auto& [user, record] : records.items()) {
    if (!record.is_object()) continue;
    if (oversized(record)) {
      ++tooLarge;
      continue;
    }
    auto r = std::make_shared<Record>();
    r->decors = readChange<UserDecor>(record, "decors", readDecors);
    r->wikis = readChange<std::string>(record, "wikis", readStars);
    r->buildSorts = readSorts(record.value("buildSorts", Json()));
    r->talismanSorts = readSorts(record.value("talismanSorts", Json()));
    if (!r->empty()) out.emplace(user, std::move(r));
  }
  if (tooLarge > 0) {
    log().warning("the kept unsaved changes of " + std::to_string(tooLarge) +
                  " user(s) hold a list longer than one save carries, dropped");
    dropped = true;
  }
  return out;
}

// --- Store -------------------------------------------------------------------------------------

// Hands what `stored` holds now to the writer (or the memory text).
void persistStored() {
  State& s = state();
  if (!s.writer) {
    s.memoryText = s.stored.empty() ? std::nullopt : std::optional<std::string>(textOf(s.stored));
    return;
  }
  s.writer->write([records = s.stored]() -> std::optional<std::string> {
    if (records.empty()) return std::nullopt;
    return textOf(records);
  });
}

void ensureLoaded() {
  State& s = state();
  if (s.loaded) return;
  s.loaded = true;
  bool dropped = false;
  const std::optional<std::string> text = s.writer ? s.writer->read() : s.memoryText;
  Records records;
  if (text) records = readRecords(*text, s.writer ? s.writer->file().filename().string() : "memory", dropped);
  // A record an earlier version of the program kept in the preferences moves to the file.
  bool moved = false;
  if (const auto old = persist::getString(kKey)) {
    if (text) {
      log().warning("kept unsaved changes of an older version found beside the newer ones, left out");
    } else {
      records = readRecords(*old, "preferences", dropped);
    }
    moved = true;
    dropped = true;
  }
  s.stored = records;
  s.earlier = std::move(records);
  if (!dropped) return;
  persistStored();
  // The older copy goes only once the file holds what it had.
  if (moved && (!s.writer || s.writer->flush(std::chrono::seconds(5)))) persist::remove(kKey);
}

// --- A session's changes -------------------------------------------------------------------------

// The stars removed (as they were) and added since `base`, or none when nothing differs.
std::optional<Change<std::string>> starChange(const std::vector<std::string>& base,
                                              const std::vector<std::string>& changed) {
  const std::unordered_set<std::string_view> inBase(base.begin(), base.end());
  const std::unordered_set<std::string_view> inChanged(changed.begin(), changed.end());
  Change<std::string> out;
  for (const std::string& b : base) {
    if (!inChanged.contains(b)) out.first.push_back(b);
  }
  for (const std::string& c : changed) {
    if (!inBase.contains(c)) out.second.push_back(c);
  }
  if (out.first.empty() && out.second.empty()) return std::nullopt;
  return out;
}

// The limits of the decorations whose number differs (added, renumbered, removed), on both sides.
std::optional<Change<UserDecor>> decorChange(const std::vector<UserDecor>& base,
                                             const std::vector<UserDecor>& changed) {
  // A list holding a decoration twice counts by its last entry.
  std::unordered_map<std::int64_t, std::int64_t> was;
  std::unordered_map<std::int64_t, std::int64_t> is;
  for (const UserDecor& d : base) was[d.id] = d.num;
  for (const UserDecor& d : changed) is[d.id] = d.num;
  std::unordered_set<std::int64_t> differing;
  for (const auto& [id, num] : was) {
    const auto now = is.find(id);
    if (now == is.end() || now->second != num) differing.insert(id);
  }
  for (const auto& [id, num] : is) {
    if (!was.contains(id)) differing.insert(id);
  }
  if (differing.empty()) return std::nullopt;
  Change<UserDecor> out;
  for (const UserDecor& d : base) {
    if (differing.contains(d.id)) out.first.push_back(d);
  }
  for (const UserDecor& d : changed) {
    if (differing.contains(d.id)) out.second.push_back(d);
  }
  return out;
}

// The session's change of a list (`base` to `current`) after an earlier session's (`kept`): one
// change from the earlier base to both applied.
template <class T, class Merge, class Diff>
std::optional<Change<T>> compose(const std::optional<Change<T>>& kept, bool unsent, const std::vector<T>& base,
                                 const std::vector<T>& current, Merge merge, Diff diff) {
  if (!unsent) return kept;
  if (!kept) return diff(base, current);
  return diff(kept->first, merge(base, current, kept->second));
}

// Sort changes: the kept ones, then the session's (pending and under way), a later value winning.
Sorts sorts(const Sorts* kept, const SortDelayRequest& save) {
  IdMap<std::int64_t> all;
  if (kept) {
    for (const auto& [id, sortId] : *kept) all.insert_or_assign(id, sortId);
  }
  for (const auto& [id, sortId] : save.sendingSortIDs) all.insert_or_assign(id, sortId);
  for (const auto& [id, sortId] : save.pendingSortIDs) all.insert_or_assign(id, sortId);
  Sorts out;
  out.reserve(all.size());
  for (const auto& [id, sortId] : all) out.emplace_back(id, sortId);
  return out;
}

Record sessionRecord(const UserData& ud, const Record* from) {
  static const Record none;
  const Record& kept = from ? *from : none;
  Record r;
  r.decors = compose(kept.decors, ud.decorsUnsent(), ud.savedDecors, ud.decors,
                     [](const auto& base, const auto& changed, const auto& remote) {
                       return user_base_merge::decors(base, changed, remote).decors;
                     },
                     decorChange);
  r.wikis = compose(kept.wikis, ud.starWikisUnsent(), ud.savedStarWikis, ud.starWikis, user_base_merge::stars,
                    starChange);
  r.buildSorts = sorts(from ? &kept.buildSorts : nullptr, userdata::buildSortDelayRequest());
  r.talismanSorts = sorts(from ? &kept.talismanSorts : nullptr, userdata::talismanSortDelayRequest());
  return r;
}

// Keeps the current user data's session for its account (or the signed-in one).
void keepCurrent() {
  const std::shared_ptr<UserData> ud = UserData::current();
  if (!ud) return;
  std::int64_t user = ud->accountId;
  if (user == 0) {
    if (const ServiceRequests* service = UserServices::service()) user = service->signedInUser();
  }
  keep(*ud, user);
}

// Keeps `ud`'s session for its account, and makes what it kept the base of the account's next
// session. Whether anything was kept.
bool handOver(UserData& ud) {
  const std::int64_t user = ud.accountId;
  if (user == 0) return false;
  keep(ud, user);
  State& s = state();
  const std::string id = std::to_string(user);
  const auto stored = s.stored.find(id);
  if (stored == s.stored.end()) {
    s.earlier.erase(id);
    return false;
  }
  s.earlier[id] = stored->second;
  return true;
}

}  // namespace

void open(std::optional<std::filesystem::path> file) {
  State& s = state();
  // A user data made before belongs to the earlier place: it hands nothing over to this one.
  if (const std::shared_ptr<UserData> ud = UserData::current()) ud->accountId = 0;
  s.timer.reset();
  // The writer's end writes what it was asked to.
  s.writer.reset();
  if (file) s.writer = std::make_unique<BackgroundFileWriter>(std::move(*file));
  s.memoryText.reset();
  s.loaded = false;
  s.stored.clear();
  s.earlier.clear();
}

void reopen() {
  State& s = state();
  s.timer.reset();
  if (s.writer) s.writer->flush(std::chrono::seconds(10));
  s.loaded = false;
  s.stored.clear();
  s.earlier.clear();
}

void changed() {
  State& s = state();
  if (s.timer && s.timer->isActive()) return;
  Scheduler* scheduler = UserServices::scheduler();
  if (!scheduler) return keepCurrent();
  s.timer = scheduler->singleShot(std::chrono::milliseconds(kKeepDelayMs), [] { keepCurrent(); });
}

void keepSoon() {
  state().timer.reset();
  keepCurrent();
}

void keep(UserData& ud, std::int64_t userId) {
  if (userId == 0) return;
  ensureLoaded();
  State& s = state();
  if (ud.accountId == 0) ud.accountId = userId;
  const std::string user = std::to_string(userId);
  const auto earlier = s.earlier.find(user);
  const bool takenIn = ud.keptChangesOf == userId;
  Record record = sessionRecord(ud, earlier != s.earlier.end() && !takenIn ? earlier->second.get() : nullptr);
  const auto stored = s.stored.find(user);
  if (record.empty()) {
    if (stored == s.stored.end()) return;
    s.stored.erase(stored);
    log().finer("every change kept for the service has reached it");
  } else if (stored != s.stored.end() && *stored->second == record) {
    return;  // as stored
  } else {
    s.stored[user] = std::make_shared<const Record>(std::move(record));
  }
  persistStored();
}

void takeBack(UserData& ud, std::int64_t userId) {
  if (userId == 0) return;
  if (ud.accountId != 0 && ud.accountId != userId) {
    log().warning("a sync of another account began while a session's changes were unsaved: kept for their account");
    ud.reset();
  }
  ud.accountId = userId;
  // This session's lists hold them already.
  if (ud.keptChangesOf == userId) return;
  ensureLoaded();
  ud.keptChangesOf = userId;
  const State& s = state();
  const auto found = s.earlier.find(std::to_string(userId));
  if (found == s.earlier.end()) return;
  const Record& kept = *found->second;
  UserData::CarriedChanges carried;
  carried.decors = kept.decors;
  carried.starWikis = kept.wikis;
  if (carried.decors || carried.starWikis) ud.carried = std::move(carried);
  // Sort ids noted in this session are newer than the kept ones.
  for (auto [save, list] : {std::pair{&userdata::buildSortDelayRequest(), &kept.buildSorts},
                            std::pair{&userdata::talismanSortDelayRequest(), &kept.talismanSorts}}) {
    std::vector<std::pair<std::int64_t, std::int64_t>> older;
    for (const auto& change : *list) {
      if (save->pendingSortIDs.find(change.first) == save->pendingSortIDs.end()) older.push_back(change);
    }
    if (!older.empty()) save->changeSortIDs(older);
  }
  log().info("changes an earlier session could not save are merged into this sync");
}

void confirmed(UserData&) {
  changed();
}

void sessionEnds(UserData& ud) {
  if (handOver(ud)) log().info("changes not yet on the service are kept for the account's next sign-in");
  DelayRequest::endSessions();
}

void sessionReplaced(UserData& ud) {
  if (handOver(ud)) log().info("changes not yet on the service go into the next sync");
}

bool keepAndFlush(std::chrono::milliseconds limit) {
  keepSoon();
  State& s = state();
  if (const std::shared_ptr<UserData> ud = UserData::current();
      ud && ud->accountId != 0 && s.stored.contains(std::to_string(ud->accountId))) {
    log().info("the program ends before every change reached the service: they are kept for the next run");
  }
  if (!s.writer) return true;
  // A record a full disk refused is not left to its retry's timer, which the end cuts short.
  s.writer->retry();
  return s.writer->flush(limit);
}

std::optional<std::string> storedText() {
  State& s = state();
  if (!s.writer) return s.memoryText;
  s.writer->flush(std::chrono::seconds(10));
  return s.writer->read();
}

}  // namespace unsent_saves
