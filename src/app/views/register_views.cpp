#include "app/views/register_views.h"

#include "features/pages/artian/artian_registration.h"
#include "features/pages/build/tab_build.h"
#include "features/pages/drawer/main_drawer.h"
#include "features/pages/edit_build/edit_build_registration.h"
#include "features/pages/edit_talisman/edit_talisman_registration.h"
#include "features/pages/home/tab_home.h"
#include "features/pages/me/tab_me.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "features/wiki/pages/wiki_views.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"

void registerProgramViews() {
  // Every slot of the view registry gets its view here; the stand-ins of tests and samples stay
  // out of the program.
  registerHomeViews();
  registerWikiViews();
  registerListPages();
  registerEditBuildViews();
  registerEditTalismanViews();
  registerShareDialog();
  registerArtianBar();
  registerArtianEditorViews();
  registerDrawerViews();
  registerMeViews();
  registerBuildPages();
}
