/*
 * Keeps the signed-in user's data in step with the service's sync replies and with local edits. A
 * sync enters at updateUserData, which hands the base lists to updateUserBase and the talismans to
 * updateTalismans, then rebuilds the builds and skips broken entries. updateUserBase merges the
 * service's decoration limits and starred entries with changes not yet confirmed: first those
 * carried from an earlier run, then this session's. It then records the service's lists and
 * versions as the new saved baseline, which decorsSaved and starWikisSaved later move forward.
 * reset and setCurrent hand unsaved changes to unsent_saves before the state is cleared or
 * replaced.
 */
#include "domain/gamedata/user_data.h"

#include <algorithm>
#include <optional>

#include <build_settings.h>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/user_base_merge.h"
#include "domain/gamedata/user_services.h"

namespace {

using Json = nlohmann::ordered_json;

Logger& userDataLog() {
  return Logger::get("UserData");
}

// The member `key` of `object` when `object` is an object holding a `want`-typed value there;
// else null (a missing, null or wrongly typed member all count as missing).
const Json* member(const Json* object, const char* key, Json::value_t want) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(key);
  if (it == object->end() || it->type() != want) return nullptr;
  return &*it;
}

const Json* objectMember(const Json* parent, const char* key) {
  return member(parent, key, Json::value_t::object);
}

const Json* arrayMember(const Json* parent, const char* key) {
  return member(parent, key, Json::value_t::array);
}

const std::string kNeedUpdateContent =
    "<p style=\"text-align: center; color: #fafafa; font-size: 14px;\">"
    "用户数据已由更新的版本App编辑，请使用最新版本App登录账户。<br>点击确认前往官网下载APP。</p>";

bool isWebAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// A stable sort keeps entries with equal sortID in the order the reply listed them; it is used for
// both builds and talismans.
template <class Ptr>
void sortBySortId(std::vector<Ptr>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Ptr& a, const Ptr& b) { return a->sortID < b->sortID; });
}

}  // namespace

// A null `links` falls back to the base UserDataLinks, so links_ is never null and every method
// dereferences it without a check.
UserData::UserData(std::shared_ptr<UserDataLinks> links)
    : links_(links ? std::move(links) : std::make_shared<UserDataLinks>()) {}

void UserData::load() {
  // An unreadable stored set gives the defaults; it is written over only at the next edit, so
  // nothing is lost by merely starting a program that cannot read it.
  curSimCondition = SimulatorPreset::fromStoredText(AppPersist::readString("app_preset_conditions"));
  curSimCondition.validate();
  wikiHistory = AppPersist::readStringList("wiki_history");
}

void UserData::reset() {
  // What the service has not got yet stays the account's, for its next sign-in: it is never
  // counted as saved here.
  unsent_saves::sessionEnds(*this);
  builds = {};
  talismans = {};
  // Bumping the counter lets a save reply that arrives after this sign-out be recognised as stale
  // through session().
  ++session_;
  accountId = 0;
  keptChangesOf = 0;
  // Making the baselines equal to the current lists turns decorsUnsent and starWikisUnsent false,
  // so the next sync merges only edits made after this point. The versions go null because no
  // service reply confirmed these lists.
  savedDecors = decors;
  decorsVersion = nullptr;
  savedStarWikis = starWikis;
  starWikisVersion = nullptr;
  // The skill index of the cache must not keep offering talismans the user no longer has.
  links_->userTalismansChanged(*this);
}

void UserData::setCurrent(std::shared_ptr<UserData> userData) {
  // Only a different instance is handed off; setting the same pointer again keeps its session
  // running.
  if (current_ && current_ != userData) unsent_saves::sessionReplaced(*current_);
  current_ = std::move(userData);
}

// Bytes are the lengths of the serialised JSON records. Decorations are counted from savedDecors,
// the confirmed list, rather than from the edited decors.
UserData::Footprint UserData::footprint() const {
  Footprint held;
  held.items = builds.size() + talismans.size();
  for (const auto& b : builds) held.bytes += b->toJson().dump().size();
  for (const auto& t : talismans) held.bytes += t->toJson().dump().size();
  for (const UserDecor& d : savedDecors) held.bytes += d.toJson().dump().size();
  for (const std::string& s : savedStarWikis) held.bytes += s.size() + 3;  // quoted, and a comma
  return held;
}

void UserData::updateUserData(const Json& userData) {
  // When userBase is missing or is not an object, a null Json is applied, which objectMember
  // treats as missing. The service's lists then count as empty.
  if (const Json* base = objectMember(&userData, "userBase")) {
    updateUserBase(*base);
  } else {
    updateUserBase(Json());
  }

  // When the member is absent, the talismans are still cleared and the change is still announced.
  if (const Json* t = objectMember(&userData, "userTalismans")) {
    updateTalismans(*t);
  } else {
    updateTalismans(Json());
  }

  // Builds are replaced as a whole, refilled only from this reply.
  builds.clear();
  std::size_t damaged = 0;
  std::string firstDamaged;
  if (const Json* list = arrayMember(objectMember(&userData, "userBuilds"), "builds")) {
    for (const auto& e : *list) {
      if (!e.is_object()) {
        userDataLog().warning("sync: skipped a build that is not an object: " + bounded_json::excerpt(e));
        continue;
      }
      std::shared_ptr<UserBuild> build;
      // `status` is an out-parameter. A null build with kNewerVersion stops the sync; any other
      // null build counts as damaged.
      int status = ShareCodeResult::kOk;
      try {
        build = UserBuild::fromJson(e, &status);
      } catch (const std::exception& ex) {
        userDataLog().warning(std::string("sync: skipped a malformed build: ") + ex.what());
        continue;
      }
      if (!build && status == ShareCodeResult::kNewerVersion) {
        // Written by a newer program: stop here; the sign-out discards what was read.
        needUpdateAndSignOut();
        return;
      }
      if (!build) {
        // Damaged where it is stored: the user's other builds are still theirs to use.
        if (damaged++ == 0) firstDamaged = bounded_json::excerpt(e);
        continue;
      }
      builds.push_back(std::move(build));
    }
  }
  if (damaged > 0) {
    userDataLog().warning("sync: skipped " + std::to_string(damaged) +
                          " saved build(s) whose share code cannot be read, the first: " + firstDamaged);
  }
  // The sort runs once, after every readable build has been appended.
  sortBySortId(builds);
  // Another device may have deleted some: a save refused for a full account may fit now.
  DelayRequest::accountChanged();
}

void UserData::updateUserBase(const Json& userBase) {
  const Json* decorsMember = objectMember(&userBase, "decors");
  std::vector<UserDecor> remoteDecors;
  if (const Json* list = arrayMember(decorsMember, "decors")) {
    for (const auto& e : *list) {
      const auto decor = UserDecor::fromJson(e);
      if (!decor) {
        userDataLog().warning("sync: skipped a decoration limit without integer id and num: " +
                              bounded_json::excerpt(e));
        continue;
      }
      remoteDecors.push_back(*decor);
    }
  }

  const Json* wikisMember = objectMember(&userBase, "wikis");
  std::vector<std::string> remoteStars;
  if (const Json* list = arrayMember(wikisMember, "wikis")) {
    for (const auto& e : *list) {
      if (!e.is_string()) {
        userDataLog().warning("sync: skipped a starred entry that is not a text: " +
                              bounded_json::excerpt(e));
        continue;
      }
      remoteStars.push_back(e.get<std::string>());
    }
  }

  // talismanStars is rebuilt from scratch. Its elements are copied unchecked, unlike the
  // decorations and starred entries above.
  talismanStars = Json::array();
  if (const Json* list = arrayMember(objectMember(&userBase, "talismanStars"), "stars")) {
    for (const auto& e : *list) talismanStars.push_back(e);
  }

  // A list object without "lastModifiedTime", or no list object at all, yields null, the unknown
  // version.
  const auto versionOf = [](const Json* list) -> Json {
    if (!list) return Json();
    const auto it = list->find("lastModifiedTime");
    return it != list->end() ? *it : Json();
  };
  std::size_t keptRemote = 0;
  // The service's lists with what an earlier run could not save, then this session's changes.
  std::vector<UserDecor> decorsTarget = remoteDecors;
  std::vector<std::string> starsTarget = remoteStars;
  if (carried) {
    if (carried->decors) {
      auto merged = user_base_merge::decors(carried->decors->first, carried->decors->second, decorsTarget);
      decorsTarget = std::move(merged.decors);
      keptRemote += merged.keptRemote;
    }
    if (carried->starWikis) {
      starsTarget =
          user_base_merge::stars(carried->starWikis->first, carried->starWikis->second, starsTarget);
    }
    // carried is consumed once, so a later sync cannot apply the same old changes again.
    carried.reset();
  }
  // savedDecors still holds the previous baseline here; it is replaced only after both merges.
  if (decorsUnsent()) {
    auto merged = user_base_merge::decors(savedDecors, decors, decorsTarget);
    decorsTarget = std::move(merged.decors);
    keptRemote += merged.keptRemote;
  }
  if (starWikisUnsent()) starsTarget = user_base_merge::stars(savedStarWikis, starWikis, starsTarget);
  // Whether the reload changed what the saves would send.
  const bool decorsMerged = decorsTarget != decors;
  const bool starsMerged = starsTarget != starWikis;
  decors = std::move(decorsTarget);
  starWikis = std::move(starsTarget);
  // The unmerged service lists become the new baseline. Anything merged in from local changes
  // therefore counts as unsent, and decorsUnsent reads true afterwards.
  savedDecors = std::move(remoteDecors);
  decorsVersion = versionOf(decorsMember);
  savedStarWikis = std::move(remoteStars);
  starWikisVersion = versionOf(wikisMember);

  // What is still unsaved goes with the next save, now based on the service's version; a save
  // the service refused for a full account is not pressed by a reload.
  if (decorsUnsent()) userdata::decorDelayRequest().reloadedWithChangesUnsaved(decorsMerged);
  if (starWikisUnsent()) userdata::wikiDelayRequest().reloadedWithChangesUnsaved(starsMerged);
  // keptRemote sums both decoration merges. The log line is always written, but the notice appears
  // only when interface services exist.
  if (keptRemote > 0) {
    userDataLog().warning(
        "sync: " + std::to_string(keptRemote) +
        " decoration limit(s) changed here were changed on another device too; its numbers kept");
    if (UiServices* ui = UserServices::ui()) {
      ui->showNotice(
          links_->tr("loc_qyrn_decor_limits_changed_elsewhere_title", "装饰品数量已在其他设备上修改"),
          links_->tr(
              "loc_qyrn_decor_limits_changed_elsewhere",
              "你修改的部分装饰品数量在其他设备上也被修改了，已保留其他设备保存的数量。请检查装饰品数量。"));
    }
  }
}

// `sent` is the list that the save sent, not the current list. Edits made while the save was in
// flight therefore stay unsent, because decors still differs from it.
void UserData::decorsSaved(std::vector<UserDecor> sent, Json version) {
  savedDecors = std::move(sent);
  decorsVersion = std::move(version);
}

void UserData::starWikisSaved(std::vector<std::string> sent, Json version) {
  savedStarWikis = std::move(sent);
  starWikisVersion = std::move(version);
}

void UserData::updateTalismans(const Json& userTalismans) {
  talismans.clear();
  if (const Json* list = arrayMember(&userTalismans, "talismans")) {
    for (const auto& e : *list) {
      // Only DecodeError is caught here; a talisman that fails to decode is skipped and the others
      // are kept.
      try {
        talismans.push_back(std::make_shared<UserTalisman>(UserTalisman::fromJson(e)));
      } catch (const DecodeError& ex) {
        userDataLog().warning(std::string("sync: skipped a malformed talisman: ") + ex.what());
      }
    }
    // The sort is inside the branch; without an array the list stays empty and needs no sorting.
    sortBySortId(talismans);
  }
  // This fires even when the reply held no talismans, so the cache's skill index drops the old
  // ones.
  links_->userTalismansChanged(*this);
}

void UserData::needUpdateAndSignOut() {
  if (UiServices* ui = UserServices::ui()) {
    // The callback captures a shared copy of the links, not `this`, so it does not depend on this
    // UserData outliving the dialog.
    auto links = links_;
    ui->showConfirm(links->tr("loc_qyrn_app_need_update", "请更新客户端APP！"),
                    links->tr("loc_qyrn_app_need_update_content", kNeedUpdateContent), true,
                    [links](int action) {
                      // Any action other than 1 closes the dialog without opening a page.
                      if (action != 1) return;
                      const std::string url =
                          links->tr("loc_qyrn_download_url", std::string(build_settings::downloadPageUrl));
                      // The address comes from a text table: open web pages only.
                      if (!isWebAddress(url)) return userDataLog().warning("Could not launch " + url);
                      if (UiServices* ui = UserServices::ui()) ui->openUrl(url);
                    });
  } else {
    userDataLog().severe("no interface services: the update-needed dialog is not shown");
  }
  // Without waiting for the dialog. The sign-out handler resets this user data at once.
  if (ServiceRequests* service = UserServices::service()) {
    service->logoutAccount();
  } else {
    userDataLog().severe("no service: cannot sign out");
    reset();
  }
}

// This toggles the entry: the first match is removed, otherwise `url` is appended. Afterwards,
// empty entries are dropped, so an empty `url` never stays starred.
void UserData::updateStarWiki(const std::string& url) {
  const auto it = std::find(starWikis.begin(), starWikis.end(), url);
  if (it != starWikis.end()) {
    starWikis.erase(it);
  } else {
    starWikis.push_back(url);
  }
  std::erase_if(starWikis, [](const std::string& s) { return s.empty(); });
  // Listeners are notified before the debounced save is restarted.
  starsChanged.rebuild();
  userdata::wikiDelayRequest().delayRequest();
}

bool UserData::isStarred(const std::string& url) const {
  return std::find(starWikis.begin(), starWikis.end(), url) != starWikis.end();
}

void UserData::updateWikiHistory(const std::string& url) {
  // A revisit moves the address to the end instead of duplicating it.
  if (const auto it = std::find(wikiHistory.begin(), wikiHistory.end(), url); it != wikiHistory.end()) {
    wikiHistory.erase(it);
  }
  wikiHistory.push_back(url);
  // For example, 30 entries plus a new address give 31, and the oldest is erased, keeping the
  // newest 30.
  if (wikiHistory.size() > kMaxWikiHistory) {
    wikiHistory.erase(wikiHistory.begin(), wikiHistory.end() - kMaxWikiHistory);
  }
  // The whole list is written to the settings store on every visit.
  AppPersist::write("wiki_history", wikiHistory);
}

std::shared_ptr<UserTalisman> UserData::getTalisman(std::int64_t id) const {
  // This is a linear search that returns the first match, shared with the list.
  for (const auto& t : talismans) {
    if (t->id == id) return t;
  }
  return nullptr;
}

std::vector<TalismanData> UserData::genBuildTalismans() const {
  std::vector<TalismanData> out;
  out.reserve(talismans.size());
  for (const auto& t : talismans) out.push_back(t->exportBuildTalisman());
  return out;
}

IdMap<std::int64_t> UserData::genBuildDecors() const {
  IdMap<std::int64_t> out;
  const auto& decor = curSimCondition.decor;
  if (decor.at(0) == 1) return out;  // decorations are not used
  // A non-zero decor[1] gives every shown decoration 999 and ignores the limits. Otherwise a
  // decoration without a limit gets 999 when decor[2] is 0, else 0. For example, with limits {5:2}
  // and decor[2]=1, id 5 gets 2 and id 7 gets 0.
  const bool unlimited = decor.at(1) != 0;
  const std::int64_t unset = decor.at(2) == 0 ? 999 : 0;

  IdMap<std::int64_t> limits;
  if (!unlimited) {
    limits.reserve(decors.size());
    // When ids repeat, the last entry's number wins.
    for (const auto& d : decors) limits.insert_or_assign(d.id, d.num);
  }
  const auto& hr = curSimCondition.hr;
  const bool midTier = hr.contains(1) || hr.contains(2);
  const bool highTier = hr.contains(2);

  links_->forEachDecoration([&](std::int64_t id, std::int64_t rarity) {
    // Rarity 8 or more is kept only when hr contains 2, rarity 4 to 7 when hr contains 1 or 2, and
    // anything below 4 is always kept.
    if (rarity >= 8 ? !highTier : rarity >= 4 && !midTier) return;
    std::int64_t count = 999;
    if (!unlimited) {
      const auto it = limits.find(id);
      count = it != limits.end() ? it->second : unset;
    }
    out.insert_or_assign(id, count);
  });
  return out;
}
