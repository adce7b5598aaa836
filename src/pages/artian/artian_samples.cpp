/*
 * Registers a UI sample that opens the artian weapon editor in build mode on a full sample build,
 * after preparing colours, wiki data, persistence, the artian bar and user data.
 */
#include "pages/artian/artian_samples.h"

#include <QtWidgets/QLabel>

#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_samples.h"
#include "app/shell/ui_samples.h"
#include "gamedata/app_persist.h"
#include "gamedata/sample_builds.h"
#include "gamedata/user_build.h"
#include "gamedata/user_data.h"
#include "pages/artian/page_edit_artian_weapon.h"
#include "widgets/artian/artian_bar.h"

void addArtianEditorSamples() {
  UiSamples::add("artian_editor.build_mode", []() -> QWidget* {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    // Without an installed data set the sample shows a plain label instead of the page.
    if (!loadWikiSampleData()) return new QLabel("no installed data set");
    if (!AppPersist::define("artian_saves")) AppPersist::init();
    registerArtianBar();
    // User data is created only when none exists, but the editing build is always replaced, so the
    // page opens on the sample build.
    if (!UserData::current()) UserData::setCurrent(std::make_shared<UserData>());
    UserData::current()->editingBuild = SampleBuilds::full();
    PageEditArtianWeaponArgs args;
    args.editBuild = true;
    args.weaponFixed = true;
    return new PageEditArtianWeapon(args);
  });
}
