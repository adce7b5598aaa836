#include "features/pages/edit_build/edit_build_card_preview.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/app_persist.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_to_width.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/view_registry.h"

namespace edit_build {

QWidget* buildCardPreview(PageSubEditBuild& page) {
  BuildCardArgs args;
  args.build = page.curBuild();
  args.withLogo = static_cast<int>(AppPersist::readInt("build_with_logo"));
  args.customBg = static_cast<int>(AppPersist::readInt("build_with_custom_bg"));
  args.revertLayout = static_cast<int>(AppPersist::readInt("build_with_revert_layout"));
  args.useMainWeapon = page.useMainWeapon();
  QWidget* card = ViewRegistry::buildCard ? ViewRegistry::buildCard(args, nullptr) : new QWidget();
  auto* fit = new FitToWidth(card, args.size);

  auto* stack = new StackBox();
  stack->addLayer(fit);
  auto* zoom = new StandardIconView(StandardIcon::zoomIn, 20, palette::hintOnDark);
  stack->addLayer(zoom, Qt::AlignRight | Qt::AlignBottom, QMargins(0, 0, 6, 6));

  BoxDecoration d;
  d.fill = palette::dialogPanel;
  d.borderWidth = 1.2;
  d.borderColor = palette::bubbleBorder;
  d.radii = BoxDecoration::all(8);
  auto* panel = new DecoratedBox(stack, d, QMargins(4, 4, 4, 4));
  auto* tap = new TapArea(panel, [&page] { page.share(); });
  tap->setObjectName("cardPreview");
  return tap;
}

}  // namespace edit_build
