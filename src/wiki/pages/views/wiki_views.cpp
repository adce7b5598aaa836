#include "wiki/pages/views/wiki_views.h"

#include "app/shell/view_registry.h"
#include "wiki/pages/views/detail/sub_drawer.h"

void registerWikiViews() {
  ViewRegistry::subDrawer = [](QWidget* parent) { return new SubDrawer(parent); };
}
