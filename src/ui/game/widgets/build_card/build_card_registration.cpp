/*
 * Puts a factory in the view registry that makes a BuildCardView from the arguments and parent.
 */
#include "ui/game/widgets/build_card/build_card_registration.h"

#include "ui/game/widgets/build_card/build_card_view.h"
#include "ui/shell/view_registry.h"

void registerBuildCardViews() {
  ViewRegistry::buildCard = [](const BuildCardArgs& args, QWidget* parent) -> QWidget* {
    return new BuildCardView(args, parent);
  };
}
