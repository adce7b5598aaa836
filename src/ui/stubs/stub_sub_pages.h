// Stand-ins of the pages of the sub-page layer: each records the arguments it was built with
// (the last build of each kind, for tests) and shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/shell/view_registry.h"

struct StubSubPageRecord {
  static inline std::optional<PageWikiListArgs> wikiList;
  static inline std::optional<PageSubEditBuildArgs> editBuild;
  static inline std::optional<PageSubEditTalismanArgs> editTalisman;
  static inline int stars = 0;  // builds of the starred-entries page
  static inline std::optional<PageEditArtianWeaponArgs> artianWeapon;
  static inline int weaponTrees = 0;   // weapon-tree dialogs shown
  static inline int shareDialogs = 0;  // share dialogs asked for

  static void clear();
};

QWidget* buildStubWikiList(const PageWikiListArgs& args, QWidget* parent);
QWidget* buildStubEditBuild(const PageSubEditBuildArgs& args, QWidget* parent);
QWidget* buildStubEditTalisman(const PageSubEditTalismanArgs& args, QWidget* parent);
QWidget* buildStubStars(QWidget* parent);
QWidget* buildStubArtianWeapon(const PageEditArtianWeaponArgs& args, QWidget* parent);
// The weapon-tree dialog's stand-in: closes at once, on the next turn of the event loop, without
// a choice (action −1, no weapon).
void showStubWeaponTree(int weaponType, std::optional<std::int64_t> current,
                        std::function<void(int action, std::optional<std::int64_t> weaponId)> done);
// The artian bar's stand-in: a 256 × 128 box naming the weapon and its digits.
QWidget* buildStubArtianBar(std::int64_t weaponId, const std::vector<std::int64_t>& artianIds,
                            QWidget* parent);
