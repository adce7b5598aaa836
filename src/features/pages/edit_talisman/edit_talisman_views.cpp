/*
 * Builds the talisman editor's views from the page's working copy and state. Small helpers make
 * boxes, outlined labels, fillers, fixed-size views and selectable rows, and the builders compose
 * these into the preview and the four groups. Every tap, check or level change calls back into the
 * page, which each lambda captures by reference, so a view must not outlive its page. The page
 * changes its state and then decides when to call these builders again. Interactive views get
 * object names carrying their index, plus a "selected" or "chosen" property that mirrors the state
 * they were built from.
 */
#include "features/pages/edit_talisman/edit_talisman_views.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "features/pages/edit_talisman/edit_talisman_style.h"
#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "ui/game/editor/shared_editor.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/tap_zoom.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"

namespace edit_talisman {

namespace {

// Opacity of a slot size the state does not allow; such a choice is also disabled, so it ignores
// taps.
constexpr qreal kDisabledOpacity = 0.3;

// A plain box with a box layout in the given direction. Later code reaches that layout through
// layoutOf.
QWidget* row(QBoxLayout::Direction direction, const QMargins& margins = {},
             int spacing = st::talismanEditor.lineGap) {
  auto* box = kit_detail::plainBox();
  auto* layout = new QBoxLayout(direction, box);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  return box;
}

// The static_cast holds only for boxes whose layout is a QBoxLayout, as every box made by row()
// is.
QBoxLayout* layoutOf(QWidget* box) {
  return static_cast<QBoxLayout*>(box->layout());
}

// Light text on a dark outline: readable on the window's background picture.
QWidget* outlined(const QString& text, qreal size = st::talismanEditor.textPx) {
  OutlinedText::Options o;
  o.style = AppTheme::cur().bodyLight.withSize(size);
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st::talismanEditor.textStroke;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.maxLines = 1;
  QWidget* label = shared_widgets::buildOutlinedText(text, o);
  // Preferred both ways lets a line's layout stretch or squeeze the label around its single line.
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return label;
}

// Takes the rest of a row, so that what comes before it keeps its own width.
QWidget* filler() {
  QWidget* box = kit_detail::plainBox();
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return box;
}

// Fixes both dimensions and returns the same view, so it can be wrapped inline where the view is
// added.
QWidget* sized(QWidget* view, int w, int h) {
  view->setFixedSize(w, h);
  return view;
}

// A row of the preview: on the selection colour when selected.
QWidget* previewRow(QWidget* content, bool selected) {
  BoxDecoration d;
  // Only the fill depends on selection; radius and padding are always set, so a row keeps its size
  // when selected or not.
  if (selected) d.fill = SharedColor::selectColor;
  d.radii = BoxDecoration::all(st::talismanEditor.rowRadius);
  return new DecoratedBox(content, d, st::talismanEditor.rowPadding);
}

QWidget* skillRow(PageSubEditTalisman& page, int index) {
  const TalismanEditorStyle& st = st::talismanEditor;
  // at() throws if the talisman holds fewer skills than index + 1. buildPreview asks for indices
  // 0, 1 and 2.
  const SkillCondition& skill = page.talisman()->skills.at(static_cast<std::size_t>(index));
  // A skillId of 0 is an empty skill: no data row is looked up, the generic skill icon shows, the
  // name stays empty and no level line is added.
  const DataTDRow* data =
      skill.skillId != 0 ? Cache::getTableRowByIDSafely("skillcommondata", skill.skillId) : nullptr;
  QWidget* content = row(QBoxLayout::LeftToRight);
  auto* clear =
      new TapArea(new StandardIconView(StandardIcon::clear, st.clearGlyph, SharedColor::primaryColorActive),
                  [&page, index] { page.clearSkill(index); });
  clear->setObjectName("clearSkill");
  layoutOf(content)->addWidget(sized(clear, st.clearBox, st.clearBox));
  QWidget* icon = data ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*data))
                       : shared_wiki_widgets::buildSkillIcon();
  layoutOf(content)->addWidget(sized(icon, st.skillIcon, st.skillIcon));
  QString name;
  // The label reads the skill's name, a space, then its level, so level 3 ends in " 3".
  if (skill.skillId != 0) {
    name = QString::fromStdString(Local::getSkillName(skill.skillId)) + " " + QString::number(skill.level);
  }
  QWidget* label = outlined(name);
  label->setObjectName("skillName");
  // Stretch 1 gives the name all spare width; the clear button, icon and level line keep their
  // fixed sizes.
  layoutOf(content)->addWidget(label, 1);
  if (data) {
    SkillPointLine::Options options;
    options.bubbleAnchor = QPointF(-1.0, 0.7);
    // The id is copied because `skill` refers into the talisman, while the tip callback can run
    // later, after a rebuild.
    const std::int64_t skillId = skill.skillId;
    options.bubbleCallback = [skillId](int k) -> QWidget* {
      QWidget* tip = SharedGame::buildRubyText(shared_wiki_widgets::skillLevelTip(skillId, k));
      tip->setFixedWidth(st::skillTip.width);
      return tip;
    };
    auto* line = new SkillPointLine(
        static_cast<int>(SkillRow::levelActivateNum(*data)),
        [&page, index](bool changed, int level) {
          // Only a real change reaches the page, so a tap on the current level causes no edit and
          // no rebuild.
          if (changed) page.setSkillLevel(index, level);
        },
        false, static_cast<int>(skill.level), options);
    line->setObjectName("skillLine");
    line->setFixedSize(st.pips);
    layoutOf(content)->addWidget(line);
  }
  // The whole row, not just its content, is the tap target; tapping it selects this skill in the
  // page and scrolls to the skills group.
  auto* tap = new TapArea(previewRow(content, page.state()->selectedSkill() == index),
                          [&page, index] { page.focusSkill(index); });
  tap->setObjectName(QString("previewSkill_%1").arg(index));
  tap->setProperty("selected", page.state()->selectedSkill() == index);
  return tap;
}

QWidget* slotChoice(PageSubEditTalisman& page, int slot, int size) {
  const PageSubEditTalismanState& state = *page.state();
  // The state maps each slot and size to the value stored in the talisman's slot; a choice is
  // chosen when that slot already holds its value.
  const std::int64_t value = state.choiceValue(slot, size);
  const bool chosen = page.talisman()->slots.at(static_cast<std::size_t>(slot)) == value;
  const bool enabled = state.sizeEnabled(slot, size);
  const TalismanEditorStyle& st = st::talismanEditor;
  BoxDecoration d;
  if (chosen) d.fill = SharedColor::selectColor;
  d.radii = BoxDecoration::all(st.slotChoiceRadius);
  auto* box = new DecoratedBox(
      shared_widgets::buildFilledSlot(static_cast<int>(value), std::nullopt, 0, st.slotChoice), d,
      st.slotChoicePadding);
  if (!enabled) {
    // The effect is parented to the box and then installed on it, which fades the slot picture and
    // padding together.
    auto* fade = new QGraphicsOpacityEffect(box);
    fade->setOpacity(kDisabledOpacity);
    box->setGraphicsEffect(fade);
  }
  auto* choice = new TapZoom(box, [&page, slot, size] { page.chooseSlotSize(slot, size); });
  choice->setEnabled(enabled);
  choice->setProperty("chosen", chosen);
  choice->setObjectName(QString("slotChoice_%1_%2").arg(slot).arg(size));
  return choice;
}

}  // namespace

// Local::tr returns def when it has no text for key.
QString text(const char* key, const char* def) {
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

QWidget* buildPreview(PageSubEditTalisman& page) {
  const TalismanEditorStyle& st = st::talismanEditor;
  const UserTalisman& talisman = *page.talisman();
  QWidget* preview = row(QBoxLayout::TopToBottom, st.previewPadding, st.previewGap);
  preview->setObjectName("talismanPreview");
  // The maximum width keeps the preview's rows together; the page lays it at the start of a row
  // with stretch after it.
  preview->setMaximumWidth(st.previewMaxWidth);

  QWidget* name = shared_widgets::buildSelectionButton(
      [&page] { page.jumpToGroup(PageSubEditTalisman::kName); },
      {sized(shared_wiki_widgets::buildAmuletIcon(static_cast<int>(talisman.rarity)), st.amuletIcon,
             st.amuletIcon),
       outlined(QString::fromStdString(Local::getTalismanName(talisman.rarity)), st.nameTextPx), filler()});
  name->setObjectName("previewName");
  layoutOf(preview)->addWidget(name);
  // Exactly three skill rows, indices 0 to 2, whatever the talisman holds beyond them.
  for (int i = 0; i < 3; ++i) layoutOf(preview)->addWidget(skillRow(page, i));

  QList<QWidget*> slots{
      sized(shared_wiki_widgets::getAssetImage("items/item_icon_53", shared_widgets::getGameColorById(16)),
            st.slotIcon, st.slotIcon),
      outlined(text("loc_qyrn_slots", "镶嵌槽"))};
  // One empty-slot icon per value in the talisman's slots, in order, after the slot icon and
  // label.
  for (const std::int64_t value : talisman.slots)
    slots.push_back(shared_widgets::buildEmptySlotIcon(static_cast<int>(value), std::nullopt, st.slotIcon));
  slots.push_back(filler());
  QWidget* slotsRow =
      shared_widgets::buildSelectionButton([&page] { page.jumpToGroup(PageSubEditTalisman::kSlots); }, slots);
  slotsRow->setObjectName("previewSlots");
  layoutOf(preview)->addWidget(slotsRow);
  return preview;
}

QWidget* buildNameGroup(PageSubEditTalisman& page) {
  QList<QWidget*> entries;
  // One entry per rarity in kRarities, each choosing that rarity on tap. The grid fits as many
  // cells of rarityCellWidth as its width allows.
  for (const int rarity : PageSubEditTalismanState::kRarities) {
    QWidget* entry = shared_editor::buildEditorCommonItem(
        QString::fromStdString(Local::getTalismanName(rarity)), shared_wiki_widgets::buildAmuletIcon(rarity),
        [&page, rarity] { page.chooseRarity(rarity); });
    entry->setObjectName(QString("rarity_%1").arg(rarity));
    entries.push_back(entry);
  }
  auto* grid = new DynamicGrid(entries, st::talismanEditor.rarityCellWidth);
  grid->setObjectName("rarityGrid");
  return grid;
}

QWidget* buildSkillsGroup(PageSubEditTalisman& page) {
  // The entries sit in a shared_ptr, so the cell builder lambda can be copied cheaply and keeps
  // the list alive for as long as the grid holds it.
  auto entries = std::make_shared<std::vector<PageSubEditTalismanState::SkillEntry>>(
      PageSubEditTalismanState::skillEntries());
  const TalismanEditorStyle& st = st::talismanEditor;
  DynamicGrid::Options options;
  options.width = st.skillCellHeight;
  options.axis = Qt::Horizontal;
  auto* grid = new DynamicGrid(
      static_cast<int>(entries->size()),
      [&page, entries](int code) -> QWidget* {
        const auto& entry = entries->at(static_cast<std::size_t>(code));
        QWidget* cell = entry.skillId == 0
                            ? shared_editor::buildEditorSkillGroup(static_cast<int>(entry.category),
                                                                   st::talismanEditor.skillCellWidth)
                            : shared_editor::buildEditorSkillItem(
                                  entry.skillId, [&page](std::int64_t id) { page.pickSkill(id); });
        cell->setObjectName(entry.skillId == 0 ? QString("skillGroup_%1").arg(entry.category)
                                               : QString("skill_%1").arg(entry.skillId));
        // A name longer than the cell's width widens the cell, and the column it stands in, so it
        // shows whole on its line at its size.
        cell->setMinimumWidth(st::talismanEditor.skillCellWidth);
        return cell;
      },
      options);
  grid->setObjectName("skillGrid");
  // The fixed height sets how many cells fit in each column of the sideways-scrolling grid.
  grid->setFixedHeight(st.skillGridHeight);
  return grid;
}

QWidget* buildSlotsGroup(PageSubEditTalisman& page) {
  const TalismanEditorStyle& st = st::talismanEditor;
  QWidget* group = row(QBoxLayout::TopToBottom, {}, st.slotsGap);
  group->setObjectName("slotsGroup");
  group->setMaximumWidth(st.slotsMaxWidth);
  // Three lines, one per slot 0 to 2. Each carries a label, every size choice, the weapon-kind
  // check and its icon.
  for (int slot = 0; slot < 3; ++slot) {
    QWidget* line = row(QBoxLayout::LeftToRight);
    QWidget* label = outlined(QString::fromStdString(
        Local::tr("loc_qyrn_slot_index_x", {.args = FormatArgs{std::int64_t{slot + 1}}, .def = "插槽 %d"})));
    label->setMinimumWidth(st.slotLabelMinWidth);
    // With stretch 1 the label takes the spare width, so the size choices and the kind check keep
    // their own widths.
    layoutOf(line)->addWidget(label, 1);
    // Sizes run from 0 through kMaxSize inclusive, giving kMaxSize + 1 choices per slot.
    for (int size = 0; size <= PageSubEditTalismanState::kMaxSize; ++size)
      layoutOf(line)->addWidget(slotChoice(page, slot, size));
    auto* kind =
        new SharedCheckBox(page.state()->weaponKind(slot), [&page, slot](bool) { page.flipKind(slot); });
    kind->setObjectName(QString("slotKind_%1").arg(slot));
    layoutOf(line)->addWidget(kind, 0, Qt::AlignVCenter);
    layoutOf(line)->addWidget(sized(shared_wiki_widgets::getAssetImage("img_icon_item/img_icon_item_128"),
                                    st.kindIcon, st.kindIcon),
                              0, Qt::AlignVCenter);
    layoutOf(group)->addWidget(line);
  }
  return group;
}

QWidget* buildOptionsGroup(PageSubEditTalisman& page) {
  QWidget* group = row(QBoxLayout::TopToBottom, {}, st::talismanEditor.optionsGap);
  group->setObjectName("optionsGroup");
  QWidget* quick = shared_widgets::buildCheckOption(text("loc_qyrn_quick_edit_mode", "快速编辑模式"),
                                                    page.state()->quickEdit(),
                                                    [&page](bool on) { page.setQuickEdit(on); });
  quick->setObjectName("quickEdit");
  // Left alignment keeps the option at its own width instead of spanning the group.
  layoutOf(group)->addWidget(quick, 0, Qt::AlignLeft);
  QWidget* reset = shared_widgets::buildNavigateButton(text("loc_qyrn_reset_upgrade", "重置强化选项"),
                                                       [&page] { page.reset(); });
  reset->setObjectName("resetButton");
  // The reset button has a fixed width and is aligned left, like the quick-edit option above it.
  reset->setFixedWidth(st::talismanEditor.resetWidth);
  layoutOf(group)->addWidget(reset, 0, Qt::AlignLeft);
  return group;
}

}  // namespace edit_talisman
