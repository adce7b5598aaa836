/*
 * Installs a factory in the view registry that builds the talisman editor page from its arguments
 * and parent.
 */
#include "features/pages/edit_talisman/edit_talisman_registration.h"

#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "ui/shell/view_registry.h"

void registerEditTalismanViews() {
  ViewRegistry::pageSubEditTalisman = [](const PageSubEditTalismanArgs& args, QWidget* parent) -> QWidget* {
    return new PageSubEditTalisman(args, parent);
  };
}
