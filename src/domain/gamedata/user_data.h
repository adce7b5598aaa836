// Everything the program knows about the signed-in user while it runs: the saved search
// conditions, the build open in the editor, the wiki history, the saved talismans and builds,
// the owned-decoration limits, the starred entries, and the notifiers the collection pages
// listen to.
//
// The game-data cache creates one at every build of the cache and makes it current; the sync
// replaces the collections as a whole. Holders read the lists through the instance each time:
// `reset` and `load` replace them. Interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/talisman_data.h"
#include "base/flow/flow_state.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data_links.h"
#include "domain/gamedata/user_decor.h"
#include "domain/gamedata/user_talisman.h"

class UserData {
 public:
  // The history keeps this many visited addresses.
  static constexpr std::size_t kMaxWikiHistory = 30;

  explicit UserData(std::shared_ptr<UserDataLinks> links = nullptr);
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  // The saved search conditions the search pages edit; set by `load`.
  SimulatorPreset curSimCondition;
  // The build open in the build editor, or null.
  std::shared_ptr<UserBuild> editingBuild;
  // Visited end-drawer addresses, oldest first, at most kMaxWikiHistory.
  std::vector<std::string> wikiHistory;
  // Ascending sortID after a sync. Shared: the skill index of the cache holds them too.
  std::vector<std::shared_ptr<UserTalisman>> talismans;
  std::vector<std::shared_ptr<UserBuild>> builds;
  std::vector<UserDecor> decors;
  // Starred entries, each an app:// address.
  std::vector<std::string> starWikis;
  // The sync reply's talisman stars, as received (a JSON array).
  nlohmann::ordered_json talismanStars = nlohmann::ordered_json::array();

  // The two whole lists the debounced saves send, as the service last confirmed them (by a sync
  // or a save's reply), with the version it gave them ("lastModifiedTime" as sent; null while
  // unknown). A save names the version it is based on; what `decors` and `starWikis` differ by
  // from these is what this program has not saved yet. Before the first sync of a session they
  // hold the lists as the session found them, so that what the user changes before that sync
  // arrives is merged into it.
  std::vector<UserDecor> savedDecors;
  nlohmann::ordered_json decorsVersion;
  std::vector<std::string> savedStarWikis;
  nlohmann::ordered_json starWikisVersion;

  // Changes of the two lists that an earlier run of the program could not save (see
  // unsent_saves), each the list as it was and as the user changed it. The next updateUserBase
  // applies them to the service's lists before this session's own changes.
  struct CarriedChanges {
    std::optional<std::pair<std::vector<UserDecor>, std::vector<UserDecor>>> decors;
    std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>> starWikis;
  };
  std::optional<CarriedChanges> carried;
  // The account this session's changes belong to: set by its sync, or by the first keeping of its
  // changes while signed in (unsent_saves); 0 while nobody is signed in.
  std::int64_t accountId = 0;
  // The user whose changes kept by an earlier session (unsent_saves) this session's lists have
  // taken in at its sync, or 0. From then on the kept record is what the session has not saved.
  std::int64_t keptChangesOf = 0;

  FlowVoid talismansChanged;
  FlowVoid buildsChanged;
  FlowVoid cardChanged;
  FlowVoid decorsChanged;
  FlowVoid starsChanged;
  // State of the debounced saves: 0 idle, 1 waiting, 2 sending (the "me" tab's badge).
  FlowInt syncState{0};

  // Reads the saved search conditions and the wiki history from the settings registry. A stored
  // preset that cannot be read becomes the default preset; the store keeps the text until the
  // next edit saves the preset.
  void load();
  // Signed out: keeps what the service has not got yet for the session's account (unsent_saves),
  // empties builds and talismans and starts a new session: what the lists hold now counts as
  // unchanged, and the next sync is merged with what changes from here on (see updateUserBase).
  // Everything else stays.
  void reset();
  // Applies the "userData" member of a sync reply, replacing builds and talismans. Tolerant: an
  // element of the wrong JSON type is skipped with a warning, a member that is not the expected
  // container counts as missing, and nothing throws. A build whose share code cannot be read is
  // the service's damaged data: it is left out, with one log line for all of them, and the sync
  // goes on. A build written by a newer program stops the sync: the update-needed dialog is shown
  // and the user is signed out.
  void updateUserData(const nlohmann::ordered_json& userData);
  // Applies the "userBase" member of a sync reply: decoration limits, starred entries, talisman
  // stars. What this program has not saved yet (also what the user changed before the session's
  // first sync arrived) is kept, merged into the service's lists, and the saves that still have
  // to send it are restarted, but for one refused for a full account or as too large, which a
  // reload alone does not press (DelayRequest::reloadedWithChangesUnsaved); where another device
  // changed a decoration limit this program changed too, the other device's number is kept and
  // the user is told. Without unsaved changes the service's lists are taken as they are. Fires no
  // notifier.
  void updateUserBase(const nlohmann::ordered_json& userBase);
  // A save of the list was answered: the service holds `sent` as version `version`.
  void decorsSaved(std::vector<UserDecor> sent, nlohmann::ordered_json version);
  void starWikisSaved(std::vector<std::string> sent, nlohmann::ordered_json version);
  // What the account holds at the service, as far as this session knows: its saved builds and
  // talismans, and the size of their records and of the two lists as last confirmed. A save
  // refused for a full account may fit once either is smaller.
  struct Footprint {
    std::size_t items = 0;
    std::size_t bytes = 0;
  };
  Footprint footprint() const;
  // Whether the list holds changes of this session the service has not confirmed yet.
  bool decorsUnsent() const { return decors != savedDecors; }
  bool starWikisUnsent() const { return starWikis != savedStarWikis; }
  // Counts sign-outs: a save's reply that arrives in a later session is not this session's.
  std::uint64_t session() const { return session_; }
  // Applies the "userTalismans" member of a sync reply.
  void updateTalismans(const nlohmann::ordered_json& userTalismans);
  // Stars `url`, or un-stars it when starred; then restarts the debounced save of the stars.
  void updateStarWiki(const std::string& url);
  // Whether `url` is starred (the star icon).
  bool isStarred(const std::string& url) const;
  // Records a visit of `url` at the end of the history and stores the history.
  void updateWikiHistory(const std::string& url);

  // The first talisman with that id, or null.
  std::shared_ptr<UserTalisman> getTalisman(std::int64_t id) const;
  // The talismans as the search takes them, in list order.
  std::vector<TalismanData> genBuildTalismans() const;
  // Decoration id -> the number the search may use, from the preset's `decor` and `hr` settings
  // and the owned-decoration limits.
  IdMap<std::int64_t> genBuildDecors() const;

  // The interface text of `key` (Chinese `defaultText` when no table holds it).
  std::string tr(const std::string& key, const std::string& defaultText) const {
    return links_->tr(key, defaultText);
  }

  // The user data in use (the game-data cache's), or null.
  static std::shared_ptr<UserData> current() { return current_; }
  // Makes `userData` the one in use. The one it replaces (a restart builds a new one) hands what its
  // session has not saved to the account's next sync (unsent_saves::sessionReplaced).
  static void setCurrent(std::shared_ptr<UserData> userData);

 private:
  void needUpdateAndSignOut();

  std::shared_ptr<UserDataLinks> links_;
  std::uint64_t session_ = 0;
  static inline std::shared_ptr<UserData> current_;
};
