/*
 * Installs the factory ViewRegistry uses to create the artian weapon editor page from its
 * arguments and parent.
 */
#include "pages/artian/artian_registration.h"

#include "app/shell/view_registry.h"
#include "pages/artian/page_edit_artian_weapon.h"

void registerArtianEditorViews() {
  ViewRegistry::pageEditArtianWeapon = [](const PageEditArtianWeaponArgs& args, QWidget* parent) -> QWidget* {
    return new PageEditArtianWeapon(args, parent);
  };
}
