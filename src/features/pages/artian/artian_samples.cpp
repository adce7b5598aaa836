/*
 * Registers a snapshot sample that opens the artian weapon editor in build mode on the full sample
 * build. Before building the editor, it prepares what the editor reads: the shared colours, the
 * installed data set, the saves setting, the artian bar and a current user data with an editing
 * build.
 */
#include "features/pages/artian/artian_samples.h"

#include <QtWidgets/QLabel>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/artian/page_edit_artian_weapon.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

void addArtianEditorSamples() {
  UiSamples::add("artian_editor.build_mode", []() -> QWidget* {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    // Without the installed data set, the sample shows a label in place of the editor, so none of
    // the later setup runs.
    if (!loadWikiSampleData()) return new QLabel("no installed data set");
    if (!AppPersist::define("artian_saves")) AppPersist::init();
    registerArtianBar();
    if (!UserData::current()) UserData::setCurrent(std::make_shared<UserData>());
    // The editor in build mode reads its weapon and digits from this build, so the build must be
    // set before the editor is built.
    UserData::current()->editingBuild = SampleBuilds::full();
    PageEditArtianWeaponArgs args;
    args.editBuild = true;
    args.weaponFixed = true;
    return new PageEditArtianWeapon(args);
  });
}
