#include "app/views/register_views.h"

#include "app/stubs/register_stubs.h"
#include "pages/artian/artian_registration.h"
#include "pages/build/tab_build.h"
#include "pages/drawer/main_drawer.h"
#include "pages/edit_build/edit_build_registration.h"
#include "pages/edit_talisman/edit_talisman_registration.h"
#include "pages/home/tab_home.h"
#include "pages/me/tab_me.h"
#include "widgets/artian/artian_bar.h"
#include "widgets/dialog_share/dialog_share_registration.h"
#include "wiki/lists/page/wiki_list_route.h"
#include "wiki/pages/views/wiki_views.h"

void registerProgramViews() {
  // Every view later subsystems build starts as a stand-in; theirs replace them.
  registerStubViews();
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
