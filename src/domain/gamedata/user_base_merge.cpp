#include "domain/gamedata/user_base_merge.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>

namespace user_base_merge {
namespace {

// The entries of a list, for look-ups in constant time: the lists may be long (a kept record of an
// earlier run), and a merge looks up every entry of the others.
std::unordered_set<std::string_view> entrySet(const std::vector<std::string>& list) {
  return {list.begin(), list.end()};
}

// Decoration id -> number, the last entry of an id winning.
std::map<std::int64_t, std::int64_t> numbers(const std::vector<UserDecor>& list) {
  std::map<std::int64_t, std::int64_t> out;
  for (const UserDecor& d : list) out[d.id] = d.num;
  return out;
}

std::optional<std::int64_t> numberOf(const std::map<std::int64_t, std::int64_t>& list, std::int64_t id) {
  const auto it = list.find(id);
  return it != list.end() ? std::optional(it->second) : std::nullopt;
}

}  // namespace

std::vector<std::string> stars(const std::vector<std::string>& base, const std::vector<std::string>& local,
                               const std::vector<std::string>& remote) {
  const auto wasHere = entrySet(base), isHere = entrySet(local);
  std::unordered_set<std::string_view> written;
  std::vector<std::string> out;
  for (const std::string& entry : remote) {
    const bool removedHere = wasHere.contains(entry) && !isHere.contains(entry);
    if (!removedHere && written.insert(entry).second) out.push_back(entry);
  }
  for (const std::string& entry : local) {
    if (!wasHere.contains(entry) && written.insert(entry).second) out.push_back(entry);
  }
  return out;
}

DecorMerge decors(const std::vector<UserDecor>& base, const std::vector<UserDecor>& local,
                  const std::vector<UserDecor>& remote) {
  const auto was = numbers(base), mine = numbers(local), theirs = numbers(remote);
  DecorMerge result;
  // The number each decoration ends with; none: removed.
  std::map<std::int64_t, std::optional<std::int64_t>> merged;
  std::set<std::int64_t> ids;
  for (const auto* list : {&was, &mine, &theirs}) {
    for (const auto& [id, num] : *list) ids.insert(id);
  }
  for (const std::int64_t id : ids) {
    const auto before = numberOf(was, id), here = numberOf(mine, id), there = numberOf(theirs, id);
    if (here == before || here == there) {
      merged[id] = there;
    } else if (there == before) {
      merged[id] = here;
    } else {
      merged[id] = there;
      ++result.keptRemote;
    }
  }
  std::set<std::int64_t> written;
  auto write = [&](std::int64_t id) {
    const auto num = merged[id];
    if (num && written.insert(id).second) result.decors.push_back({id, *num});
  };
  for (const UserDecor& d : remote) write(d.id);
  for (const UserDecor& d : local) write(d.id);
  return result;
}

}  // namespace user_base_merge
