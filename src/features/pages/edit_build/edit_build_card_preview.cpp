/*
 * Builds the build editor's card preview. The card comes from the registered card builder, given
 * the page's current build, the stored logo, background and layout flags and the main-weapon
 * choice. It is fitted to the width, with a zoom glyph layered in its lower right corner, inside a
 * bordered panel. A tap anywhere on the panel calls the page's share.
 */
#include "features/pages/edit_build/edit_build_card_preview.h"

#include <QtCore/QMargins>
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

namespace {

// The card preview at the top of the build editor: the card in a panel, a zoom glyph in its corner.
struct EditBuildPreviewStyle {
  int zoomGlyph = 20;
  QMargins zoomInset{0, 0, 6, 6};  // the zoom glyph from the preview's lower right corner
  qreal previewBorder = 1.2;
  qreal previewRadius = 8;
  QMargins previewPadding{4, 4, 4, 4};
};
constexpr EditBuildPreviewStyle kEditBuildPreviewStyle{};

}  // namespace

namespace edit_build {

QWidget* buildCardPreview(PageSubEditBuild& page) {
  BuildCardArgs args;
  args.build = page.curBuild();
  // The three stored flags are read when the preview is built, so a rebuilt preview shows their
  // current values.
  args.withLogo = static_cast<int>(AppPersist::readInt("build_with_logo"));
  args.customBg = static_cast<int>(AppPersist::readInt("build_with_custom_bg"));
  args.revertLayout = static_cast<int>(AppPersist::readInt("build_with_revert_layout"));
  args.useMainWeapon = page.useMainWeapon();
  // When ViewRegistry::buildCard is unset, the preview holds a plain empty QWidget.
  QWidget* card = ViewRegistry::buildCard ? ViewRegistry::buildCard(args, nullptr) : new QWidget();
  auto* fit = new FitToWidth(card, args.size);

  const EditBuildPreviewStyle& st = kEditBuildPreviewStyle;
  auto* stack = new StackBox();
  stack->addLayer(fit);
  auto* zoom = new StandardIconView(StandardIcon::zoomIn, st.zoomGlyph, palette::hintOnDark);
  stack->addLayer(zoom, Qt::AlignRight | Qt::AlignBottom, st.zoomInset);

  BoxDecoration d;
  d.fill = palette::dialogPanel;
  d.borderWidth = st.previewBorder;
  d.borderColor = palette::bubbleBorder;
  d.radii = BoxDecoration::all(st.previewRadius);
  auto* panel = new DecoratedBox(stack, d, st.previewPadding);
  // The lambda captures the page by reference, so the page must outlive this tap area.
  auto* tap = new TapArea(panel, [&page] { page.share(); });
  tap->setObjectName("cardPreview");
  return tap;
}

}  // namespace edit_build
