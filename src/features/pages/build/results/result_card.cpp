/*
 * Builds one result card as a single ResultCardView. Its pieces are added through CardParts and
 * placed by a tree of Qt layouts, which is handed to the view with setPieceLayout. The order down
 * the card is: the gears divider, seven gear rows (weapon first), three foldable groups for
 * skills, decorations and stats, then the share and save buttons centred between stretches.
 * Pictures that repeat on every card come from card_pictures under keys that include themeKey(),
 * so a theme change produces new pictures. Everything is wrapped in the kit's group frame.
 */
#include "features/pages/build/results/result_card.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/app_persist.h"
#include "features/pages/build/results/card_parts.h"
#include "features/pages/build/results/card_pictures.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/results/result_card_gear.h"
#include "features/pages/build/results/result_card_style.h"
#include "features/pages/build/results/result_card_summary.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"

namespace result_card {
namespace {

// A group whose folding is stored and shared by every card: the header's tap folds them all.
void collapseGroup(CardParts& parts, QVBoxLayout& column, const QString& caption, const std::string& key,
                   const std::function<void(QVBoxLayout&)>& content) {
  // The fold state is stored under `key`; it chooses the arrow and whether the group's content is
  // built at all.
  const bool open = AppPersist::readBool(key);
  QVBoxLayout* group = parts.column(column, st::resultCard.groupGap);
  // The header (the caption and its arrow between two lines) is the same on every card.
  const QString pictureKey = QStringLiteral("fold|%1|%2|%3").arg(caption).arg(open).arg(themeKey());
  const std::function<QWidget*()> make = [caption, open] {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    const ResultCardStyle& st = st::resultCard;
    kit_detail::noMargins(headerRow);
    headerRow->setSpacing(st.rowGap);
    OutlinedText::Options o;
    o.strokeWidth = 0;
    o.style = AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(st.captionTextPx);
    headerRow->addWidget(new OutlinedText(caption, o));
    auto* arrow = new StandardIconView(open ? StandardIcon::dropDown : StandardIcon::dropUp, st.glyph,
                                       SharedColor::primaryColorActive);
    arrow->setFixedSize(st.glyph, st.glyph);

    headerRow->addWidget(arrow);
    return shared_widgets::buildHorizontalDivider(header);
  };
  // Hints are measured once per key, so the layout item asks for the room the header widget would
  // ask for.
  const card_pictures::Hints hints = card_pictures::wideHints(pictureKey, make);
  const int header = parts.widePicture(pictureKey, make);
  // The piece is named by its stored key; level 1 marks an open group and 0 a folded one.
  parts[header].name = QString::fromStdString(key);
  parts[header].text = caption;
  parts[header].level = open ? 1 : 0;
  // The tap stores the opposite state and rebuilds simUpdate. The page's rebuildGrid then resets
  // the grid, and every card is built again with the new fold state.
  parts[header].action = [key, open] {
    AppPersist::write(key, !open);
    CacheSimulator::instance().simUpdate().rebuild();
  };
  group->addItem(
      parts.leaf(wrapped(CardLayoutItem::ofView(hints.hint, hints.minimum, hints.policy)), header));
  // A folded group builds only its header.
  if (!open) return;
  content(*parts.column(*group, st::resultCard.groupGap));
}

// A round button (a disc with its glyph) whose tap area takes the room it gets.
void roundButton(CardParts& parts, QHBoxLayout& line, StandardIcon icon, const char* name,
                 std::function<void()> onTap) {
  const int side = st::resultCard.roundButton;
  // The disc is made once per icon and theme. As an example, a 40 px button with a 24 px glyph
  // gets 8 px of padding on each side.
  const QImage disc = card_pictures::picture(
      QStringLiteral("round|%1|%2").arg(static_cast<int>(icon)).arg(themeKey()), QSize(side, side), [icon] {
        const ResultCardStyle& st = st::resultCard;
        BoxDecoration d;
        d.fill = SharedColor::primaryColor;
        d.radii = BoxDecoration::all(st.roundButton / 2);
        auto* glyph = new StandardIconView(icon, st.glyph, SharedColor::contrastColor);
        glyph->setFixedSize(st.glyph, st.glyph);
        const int pad = (st.roundButton - st.glyph) / 2;
        auto* circle = new DecoratedBox(glyph, d, {}, QMargins(pad, pad, pad, pad));
        circle->setFixedSize(st.roundButton, st.roundButton);
        return circle;
      });
  const int shown = parts.picture(disc);
  Piece button;
  button.name = name;
  button.action = std::move(onTap);
  // A separate, unpainted tap piece takes the whole rectangle the layout gives, while the disc
  // stays side × side at its left edge, centred vertically.
  const int tap = parts.add(std::move(button));
  line.addItem(parts.leaf(
      wrapped(CardLayoutItem::fixed({side, side})), [&view = parts.view(), shown, tap, side](const QRect& r) {
        view.piece(tap).rect = r;
        view.piece(shown).rect = QRect(r.x(), r.y() + (r.height() - side) / 2, side, side);
      }));
}

}  // namespace

QWidget* build(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result) {
  // A null result gives the grid no card.
  if (!result) return nullptr;
  result->summary();
  // While a weapon is pinned, the weapon-side skills and decorations come from the pinned summary.
  const GearBuildSummary& weaponSide = page.syncWeapon() ? *page.syncSummary() : *result;

  auto* view = new ResultCardView();
  view->setObjectName("resultCardView");
  CardParts parts(*view);
  // The column is owned here until it is moved into the view at the end.
  auto column = std::make_unique<QVBoxLayout>();
  kit_detail::noMargins(column.get());
  column->setSpacing(st::resultCard.sectionGap);
  const QString gearsCaption = keyText("loc_qyrn_gears_list", "装备一览");
  const QString gearsKey = QStringLiteral("gears|%1|%2").arg(gearsCaption).arg(themeKey());
  const std::function<QWidget*()> gearsDivider = [gearsCaption] {
    return shared_widgets::buildHorizontalDivider(new OutlinedText(
        gearsCaption,
        OutlinedText::Options{.strokeWidth = 0,
                              .style = AppTheme::cur().body.withSize(st::resultCard.captionTextPx)}));
  };
  const card_pictures::Hints dividerHints = card_pictures::wideHints(gearsKey, gearsDivider);
  column->addItem(
      parts.leaf(CardLayoutItem::ofView(dividerHints.hint, dividerHints.minimum, dividerHints.policy),
                 parts.widePicture(gearsKey, gearsDivider)));
  // Position 6 (the weapon) comes first, followed by positions 0 to 5.
  for (const std::size_t position : {6, 0, 1, 2, 3, 4, 5})
    result_card::addGearRow(parts, *column, page, result, position);

  collapseGroup(parts, *column, keyText("loc_qyrn_skills_list", "技能一览"),
                "build_result_group_state_skills", [&](QVBoxLayout& box) {
                  // The weapon side's box is added first with `true`, and the result's own box
                  // with `false`.
                  result_card::addSkillsBox(parts, box, weaponSide, true);
                  result_card::addSkillsBox(parts, box, *result, false);
                });
  collapseGroup(parts, *column, keyText("loc_qyrn_decors_list", "装饰品一览"),
                "build_result_group_state_decors", [&](QVBoxLayout& box) {
                  result_card::addDecorsBox(parts, box, weaponSide.build, true);
                  result_card::addDecorsBox(parts, box, result->build, false);
                });
  collapseGroup(parts, *column, keyText("loc_qyrn_stats_list", "状态一览"),
                "build_result_group_state_attributes",
                [&](QVBoxLayout& box) { result_card::addStatsBlock(parts, box, *result); });

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(st::resultCard.buttonGap);
  buttons->addStretch(1);
  // The QPointer makes taps after the page is gone do nothing; getCombinedBuild applies the pin to
  // what is shared or saved.
  QPointer<PageBuildResults> owner(&page);
  roundButton(parts, *buttons, StandardIcon::share, "share", [owner, result] {
    if (owner) share(*owner->getCombinedBuild(result));
  });
  roundButton(parts, *buttons, StandardIcon::save, "save", [owner, result] {
    if (owner) openSave(*owner->getCombinedBuild(result));
  });
  buttons->addStretch(1);
  column->addLayout(buttons);
  view->setPieceLayout(std::move(column));

  auto* card = shared_widgets::buildGroupWidget(view, std::nullopt, true, 0);
  card->setObjectName("resultCard");
  return card;
}

}  // namespace result_card
