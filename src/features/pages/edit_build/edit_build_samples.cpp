/*
 * Registers four snapshot samples of the editor and its dialogs. Each sample first calls
 * prepareEditorSample, and it shows a plain label when the data set fails to load. Preparation
 * assigns default colours and loads the wiki sample data on every call. The caches and view
 * registrations run only on the first call.
 */
#include "features/pages/edit_build/edit_build_samples.h"

#include <QtWidgets/QLabel>

#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "features/pages/edit_build/edit_build_registration.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "ui/dialogs/dialog_sample_backdrop.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"
#include "ui/game/widgets/gear/dialog_save_build.h"
#include "ui/game/widgets/gear/shared_dialog_weapon_tree.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"
#include "ui/stubs/register_stubs.h"

namespace {

// The data set with what the program's start-up builds around it for saved builds.
bool prepareEditorSample() {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  if (!loadWikiSampleData()) return false;
  // The static initializer runs once per process. Later calls reuse its result even though
  // loadWikiSampleData still runs each time.
  static const bool caches = [] {
    // The persisted settings are initialised only when the attributes key is not yet defined.
    if (!AppPersist::define("build_edit_show_attributes")) AppPersist::init();
    WeaponTreeCache::loadCache();
    BuildBranchCaches::loadCache();
    UserBuild::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
    registerStubViews();
    registerEditBuildViews();
    registerShareDialog();
    registerArtianBar();
    return true;
  }();
  return caches;
}

QWidget* noEditorData() {
  return new QLabel("no installed data set");
}

// The editor on a sample build, made once the tables are loaded.
QWidget* editorOn(std::shared_ptr<UserBuild> (*sample)()) {
  if (!prepareEditorSample()) return noEditorData();
  const std::shared_ptr<UserBuild> build = sample();
  PageSubEditBuildArgs args;
  // The editor is opened from the build's encoded form together with its author id, the same way
  // as from a link.
  args.code = build->encode(build->authorId);

  return new PageSubEditBuild(args);
}

}  // namespace

void addEditBuildSamples() {
  UiSamples::add("build_editor.full", [] { return editorOn(&SampleBuilds::full); });
  UiSamples::add("build_editor.empty", [] { return editorOn(&SampleBuilds::empty); });
  UiSamples::add("dialog.save_build", [] {
    if (!prepareEditorSample()) return noEditorData();
    const auto build = SampleBuilds::full();
    build->name = "荒原狩纪 · 大剑配装";
    return static_cast<QWidget*>(new DialogSampleBackdrop(new DialogSaveBuild(*build), true));
  });
  UiSamples::add("dialog.weapon_tree", [] {
    if (!prepareEditorSample()) return noEditorData();
    // A weapon halfway down the long sword tree, so that the start scrolls to it.
    std::int64_t current = 0;
    // With no grids, an empty row list is used, so the loops below never run and current stays 0.
    const auto& rows = WeaponTreeCache::weaponTreeGrids.empty()
                           ? decltype(WeaponTreeCache::weaponTreeGrids)::value_type{}
                           : WeaponTreeCache::weaponTreeGrids[0];
    // The search starts at the middle row and takes the first nonzero weapon id of the first row
    // that has one. For example, with 10 rows it checks row 5, then 6, and so on, stopping at the
    // first row with a weapon.
    for (std::size_t r = rows.size() / 2; r < rows.size() && current == 0; ++r) {
      for (const WeaponTreeGrid& cell : rows[r]) {
        if (cell.weaponId != 0) {
          current = cell.weaponId;
          break;
        }
      }
    }
    return static_cast<QWidget*>(new DialogSampleBackdrop(new SharedDialogWeaponTree(0, current), false));
  });
}
