/*
 * Fills the view registry's artian weapon editor slot with a factory that builds the editor from
 * its arguments and parent.
 */
#include "features/pages/artian/artian_registration.h"

#include "features/pages/artian/page_edit_artian_weapon.h"
#include "ui/shell/view_registry.h"

void registerArtianEditorViews() {
  ViewRegistry::pageEditArtianWeapon = [](const PageEditArtianWeaponArgs& args, QWidget* parent) -> QWidget* {
    return new PageEditArtianWeapon(args, parent);
  };
}
