/*
 * Keeps rows by whether the user starred them. starredIds reads the starred addresses and collects
 * the ids of the ones that belong to this filter's table. apply then gets each row's id from the
 * entry handler of entryTable_ when one is registered, or from the row itself otherwise, and looks
 * it up in that set.
 */
#include "domain/filters/star_filter.h"

#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"

// Uses the same name for both tables, so the ids come from that table's own entry handler.
StarFilter::StarFilter(std::string table) : StarFilter(table, table) {}

StarFilter::StarFilter(std::string starTable, std::string entryTable)
    : Filter({0}), starTable_(std::move(starTable)), entryTable_(std::move(entryTable)) {}

std::shared_ptr<StarFilter> StarFilter::customamulet() {
  // A saved talisman's entry id is its own id, which EntryRow gives for talismans.
  return std::shared_ptr<StarFilter>(new StarFilter("talisman", ""));
}

const std::vector<std::string>& StarFilter::starredUrls() {
  static const std::vector<std::string> kNone;
  // Without user data, the shared empty list is returned, so no row counts as starred.
  return Cache::ud ? Cache::ud->starWikis : kNone;
}

std::unordered_set<std::int64_t> StarFilter::starredIds(const std::vector<std::string>& urls) const {
  std::unordered_set<std::int64_t> ids;
  for (const std::string& url : urls) {
    ParsedUri uri;
    try {
      uri = ParsedUri::make(url);
    } catch (const UriFormatError&) {
      // An address that cannot be parsed is skipped and the rest are still read.
      continue;
    }
    if (uri.pathSegments.empty() || uri.pathSegments.back() != starTable_) continue;
    const std::string* id = uri.param("id");
    ids.insert(id == nullptr ? 0 : MathOp::parseInt(*id));
  }
  return ids;
}

ListRows StarFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (values.empty()) return rows;
  // The starred set is rebuilt on each apply, so stars added since the last call take effect.
  const std::unordered_set<std::int64_t> starred = starredIds(starredUrls());
  const bool wantStarred = values[0] == 0;
  std::shared_ptr<DataEntryBase> entry;
  // With an empty entryTable_ or no registered handler, entry stays null and row.id() is used.
  if (!entryTable_.empty() && Cache::hasEntryHandler(entryTable_))
    entry = Cache::getEntryHandler(entryTable_);
  // The lambda captures by reference; starred and entry outlive it because keepRows returns before
  // they are destroyed.
  return keepRows(rows, [&](const EntryRow& row) {
    const std::int64_t id = entry ? entry->entryId(row) : row.id();
    return (starred.count(id) != 0) == wantStarred;
  });
}

std::string StarFilter::showName() const {
  return Local::tr("loc_qyrn_filter_starred", {.def = "收藏条目"});
}
