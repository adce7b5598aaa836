// The views the shell places or routes to but that later subsystems build: the four tab views,
// the two drawers and the pages of the sub-page layer.
//
// Each is a factory slot that its subsystem fills with one assignment, e.g. `ViewRegistry::tabHome =
// [](QWidget* p) { return new TabHome(p); };`; the program fills every slot (registerProgramViews).
// Tests and samples that build only part of the program fill the rest with stand-ins
// (registerStubViews). Factories build their view with the given parent, so that page stacks
// inside find the registry above them while they are built. Interface thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ListDelegateBase;
class ParsedUri;
class UserBuild;
class UserTalisman;

// The list page (browsing, or picking for a chooser).
struct PageWikiListArgs {
  std::shared_ptr<ListDelegateBase> delegate;
  std::int64_t highlight = 0;
  bool picking = false;
};

// The build editor.
struct PageSubEditBuildArgs {
  std::int64_t id = 0;
  std::optional<std::string> code;
  bool saveas = false;
  std::int64_t tid = -1;
};

// The talisman editor.
struct PageSubEditTalismanArgs {
  std::int64_t id = 0;
  std::shared_ptr<UserTalisman> talisman;  // imported from the address, or null
};

// The artian weapon editor.
struct PageEditArtianWeaponArgs {
  bool editBuild = false;     // editing a build's weapon
  bool secondWeapon = false;  // the build's second weapon
  std::int64_t artians = 0;   // encoded artian parts
  std::int64_t weaponId = 0;
  bool weaponFixed = false;
};

// The picture card of one build, as the editor's preview and the share dialog show it.
struct BuildCardArgs {
  std::shared_ptr<const UserBuild> build;
  // The card's picture size; the view is laid out at it.
  QSize size{1920, 1080};
  // The card settings "build_with_logo", "build_with_custom_bg", "build_with_revert_layout".
  int withLogo = 0;
  int customBg = 0;
  int revertLayout = 0;
  // The weapon the card shows: slot 5, or slot 6.
  bool useMainWeapon = true;
};

using QueryParameters = std::map<std::string, std::string>;

class ViewRegistry {
 public:
  using ViewFactory = std::function<QWidget*(QWidget* parent)>;

  // Tab views, each hosting the page stack of its name ("home", "build", "wiki", "me").
  static inline ViewFactory tabHome;
  static inline ViewFactory tabBuild;
  static inline ViewFactory tabWiki;
  static inline ViewFactory tabMe;
  // The main drawer (stack "drawer") and the end drawer (stack "enddrawer").
  static inline ViewFactory mainDrawer;
  static inline ViewFactory subDrawer;

  // Pages of the sub-page layer.
  static inline std::function<QWidget*(const PageWikiListArgs&, QWidget* parent)> pageWikiList;
  static inline std::function<QWidget*(const PageSubEditBuildArgs&, QWidget* parent)> pageSubEditBuild;
  static inline std::function<QWidget*(const PageSubEditTalismanArgs&, QWidget* parent)> pageSubEditTalisman;
  static inline ViewFactory pageSubStars;
  static inline std::function<QWidget*(const PageEditArtianWeaponArgs&, QWidget* parent)>
      pageEditArtianWeapon;

  // The picture card of one build (name, gear, skills, QR code), as the share dialog shows it and
  // the full-screen card view enlarges it.
  static inline std::function<QWidget*(const BuildCardArgs& args, QWidget* parent)> buildCard;
  // The share dialog of a build: its card, link, code and picture export.
  static inline std::function<void(std::shared_ptr<UserBuild> build, bool useMainWeapon)> showDialogShare;
  // The two-row bar of an artian weapon's parts and bonus rolls (the editor's gear rows and the
  // build card): the weapon id and its eleven artian digits.
  static inline std::function<QWidget*(std::int64_t weaponId, const std::vector<std::int64_t>& artianIds,
                                       QWidget* parent)>
      artianBarSplit;

  // Tells a list or choose delegate what a list address asked for, before its page is built:
  // the table, the extra path segment, then its own query parameters and its filters' (the
  // list subsystem installs this; until then nothing is told).
  static inline std::function<void(ListDelegateBase& delegate, const std::string& table,
                                   const std::optional<std::string>& extra, const QueryParameters& query)>
      prepareListDelegate;

  // The wiki stack's list pages: the page of an address whose path is list/‹table›[/‹sub›], or
  // null when the address names no list (the stack shows its unknown-address page). The list subsystem
  // installs it; the wiki tab routes its "list" paths through it.
  static inline std::function<QWidget*(const ParsedUri& uri, QWidget* parent)> wikiListRoute;

  // The weapon-tree dialog of a weapon type (0–13) with `current` marked; `done` gets the
  // dialog's action (1 ok) and the weapon chosen in the tree.
  static inline std::function<void(
      int weaponType, std::optional<std::int64_t> current,
      std::function<void(int action, std::optional<std::int64_t> weaponId)> done)>
      showWeaponTree;
};
