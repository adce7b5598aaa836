/*
 * Builds the meal simulator drawer: a header, two tabs (village meals at index 0, custom meals at
 * index 1), a stacked area that holds the current tab's view, and a row with the back button. The
 * constructor loads the three custom slots' choice rows from "mealdata" and "fooddata" through
 * MealSim and reads the saved selections from AppPersist. Every change (a tab switch, a village
 * tap, a slot answer, a resize across the xs size class) goes through rebuild(), which builds a
 * fresh view and schedules the old one for deletion, so nothing is updated in place. The result
 * shows duration, stats and fixed skills in a left half and random skill lines in a right half,
 * side by side or stacked. A slot tap opens a selection dialog whose answer returns through
 * answerSlot, which saves the selections and rebuilds.
 */
#include "features/wiki/pages/meals/page_end_drawer_meals.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

#include <set>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/safe_cells.h"
#include "features/wiki/pages/detail/drawer_back_button.h"
#include "ui/dialogs/dialogs.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/responsive_host.h"

namespace {

// The meal simulator drawer: the header, the tabs, the result's two halves and the button panel.
struct MealDrawerStyle {
  QMargins pagePadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  int headerHeight = 60;
  QMargins headerPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  QSize headerIcon{44, 44};  // the icon frame
  QMargins headerIconInset{4, 4, 4, 4};
  int titleTextPx = 20;
  int titleMinTextPx = tok::textSmall;
  QMargins tabPadding{12, 8, 12, 8};
  int tabUnderline = 2;
  QMargins backRowPadding{tok::gap, 0, tok::gap, 0};
  QMargins tabBodyPadding{0, tok::gapSmall, 0, tok::gapSmall};  // around a tab's result and buttons
  // A line of the result: an icon, the label, the value at the right end.
  int icon = 24;
  QMargins linePadding{2, 2, 2, 2};
  int lineGap = tok::gapSmall;
  int lineWeight = 700;
  int lineMinTextPx = tok::textTiny;
  int propertyGap = 4;  // between a half's properties
  int skillTipWidth = 120;
  // The result: two halves side by side, or stacked in a narrow window.
  QMargins resultPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  // Applied in buildResult to each half, which caps how wide the stats and skill columns grow in a
  // wide window.
  int halfMaxWidth = 280;
  int halvesGap = tok::gap;
  // The translucent panel of village or slot buttons.
  QMargins panelPadding{6, 6, 6, 6};
  int panelBorder = 3;
  int panelRadius = 4;
  int buttonExtent = 310;  // a button's tile in the panel's grid
  QMargins buttonPadding{6, 4, 6, 4};
  int buttonGap = 6;
  int buttonMinHeight = 34;
  int buttonMaxWidth = 300;
  int buttonRadius = 3;
  // The food choice dialog and its lines.
  int choiceDialogWidth = 400;
  int choiceLineWidth = 300;
  QMargins choiceLinePadding{4, 2, 4, 2};
};
// The one style instance that every builder in this file reads, so a change here reaches all of
// them.
constexpr MealDrawerStyle kMealDrawerStyle{};

// Looks up a translation and passes `def` as the TrOptions default text.
QString trText(std::string_view key, std::string_view def) {
  return QString::fromStdString(Local::tr(key, Local::TrOptions{.def = def}));
}

// Village button number → (village, NPC name key, item icon number).
struct MealVillage {
  int village;
  const char* npcKey;
  int icon;
};
// Indexed by button number, which is also the row id looked up in "mealdatalifearea". The
// `village` field is separate from that index: button 2 names village 4 and uses icon 360, shown
// as "img_icon_item/img_icon_item_360".
constexpr std::array<MealVillage, 4> kVillages = {{{0, "NpcName_NN_11440511", 324},
                                                   {2, "NpcName_NN_1818231936", 359},
                                                   {4, "NpcName_NN_39334536", 360},
                                                   {3, "NpcName_NN_1235736192", 361}}};

struct MealSlotText {
  const char* placeholderKey;
  const char* placeholderDef;
};
// Indexed by slot 0–2. A slot's placeholder is shown when it has no valid choice, and slot 0 also
// uses its entry for meal kinds past the three named ones.
constexpr std::array<MealSlotText, 3> kSlotTexts = {{{"loc_qyrn_base_food", "携带食料"},
                                                     {"loc_qyrn_additional_food", "追加食材"},
                                                     {"loc_qyrn_seasons", "调味食材"}}};
// Names of the meal kinds by position.
constexpr std::array<std::pair<const char*, const char*>, 3> kMealKindNames = {
    {{"RefFacility_0000_000", "肉"}, {"RefFacility_0000_001", "鱼"}, {"RefFacility_0000_002", "蔬菜"}}};

// Fixes the icon size and returns the same widget, so calls can nest inside addWidget.
QWidget* lineIcon(QWidget* image) {
  image->setFixedSize(kMealDrawerStyle.icon, kMealDrawerStyle.icon);
  return image;
}

QWidget* assetIcon(const QString& name, const std::optional<QColor>& tint = std::nullopt) {
  return lineIcon(SharedImage::getAssetImage(name, tint));
}

// All result and button text shares this style. AutoSizeText may shrink it down to lineMinTextPx
// so that it fits in `maxLines`.
QWidget* lineText(const QString& text, const QColor& color, int maxLines = 1) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().caption.withColor(color).withWeight(kMealDrawerStyle.lineWeight);
  o.minFontSize = kMealDrawerStyle.lineMinTextPx;
  o.maxLines = maxLines;
  return new AutoSizeText(text, o);
}

// One line of this page: an icon, the label, and the value at the right end.
QWidget* mealProperty(const QString& iconName, const QString& label, const QString& value,
                      const std::optional<QColor>& color = std::nullopt) {
  // The label gets stretch 1, which pushes the value to the right end. The value widget is left
  // out when the value is empty, as it is for skill lines.
  auto* line = new QWidget();
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(kMealDrawerStyle.linePadding);
  row->setSpacing(kMealDrawerStyle.lineGap);
  row->addWidget(assetIcon(iconName));
  row->addWidget(lineText(label, color.value_or(SharedColor::primaryColor)), 1);
  if (!value.isEmpty()) row->addWidget(lineText(value, SharedColor::primaryColor));
  return line;
}

QWidget* mealColumn(const std::vector<QWidget*>& children, int spacing = 0) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  kit_detail::noMargins(layout);
  layout->setSpacing(spacing);
  for (QWidget* child : children) layout->addWidget(child);
  // Expanding horizontally lets each half fill up to the maximum width that buildResult sets.
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return box;
}

// The translucent panel that holds the village and slot buttons.
QWidget* buttonPanel(QWidget* content) {
  auto* panel = new QWidget();
  // The object name scopes the stylesheet to this panel, so the buttons inside do not inherit its
  // border and background. WA_StyledBackground makes a plain QWidget paint that background.
  panel->setObjectName("mealButtonPanel");
  panel->setAttribute(Qt::WA_StyledBackground);
  const QColor edge = kit_detail::withAlpha(SharedColor::primaryColor, 128);
  const QColor fill = kit_detail::withAlpha(SharedColor::contrastColor, 128);
  const MealDrawerStyle& st = kMealDrawerStyle;
  // The two-string arg fills %1 with the fill colour and %2 with the edge colour, then %3 and %4
  // take the border width and radius. Alpha 128 makes both colours half transparent.
  panel->setStyleSheet(
      QStringLiteral("#mealButtonPanel { background: %1; border: %3px solid %2; border-radius: %4px; }")
          .arg(fill.name(QColor::HexArgb), edge.name(QColor::HexArgb))
          .arg(st.panelBorder)
          .arg(st.panelRadius));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(st.panelPadding);
  layout->addWidget(content);
  return panel;
}

// A button with an icon and a one-line text, sky blue while `active`.
QWidget* choiceButton(QWidget* icon, const QString& text, bool active, std::function<void()> onTap) {
  const MealDrawerStyle& st = kMealDrawerStyle;
  auto* face = new QWidget();
  face->setObjectName("mealChoiceButton");
  face->setAttribute(Qt::WA_StyledBackground);
  // The active button gets palette::mealActive; the others get the light glass colour.
  const QColor bg = active ? palette::mealActive : palette::glassLight;
  face->setStyleSheet(QStringLiteral("#mealChoiceButton { background: %1; border-radius: %2px; }")
                          .arg(bg.name(QColor::HexArgb))
                          .arg(st.buttonRadius));
  auto* row = new QHBoxLayout(face);
  row->setContentsMargins(st.buttonPadding);
  row->setSpacing(st.buttonGap);
  row->addWidget(icon);
  row->addWidget(lineText(text, SharedColor::primaryColor), 1);
  face->setMinimumHeight(st.buttonMinHeight);
  auto* button = new TapArea(face, std::move(onTap));
  button->setMaximumWidth(st.buttonMaxWidth);
  // The text and active state are also stored as dynamic properties on the returned widget, so the
  // button can be found and checked by property.
  button->setProperty("mealButtonText", text);
  button->setProperty("mealButtonActive", active);
  return button;
}

QWidget* inScroll(QWidget* content) {
  auto* scroll = new QScrollArea();
  // A resizable widget follows the scroll area's width. The transparent stylesheet covers the
  // viewport and the content, so the drawer's picture shows through.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll->setWidget(content);
  return scroll;
}

// Ids without a row in "mealskilldata" (or a village without its row) are logged once each.
void logMissingOnce(const std::string& what, std::int64_t id) {
  // This set is static, so it is shared by every page for the life of the process.
  // emplace().second is true only the first time a (table, id) pair is seen, so each missing row
  // is logged once.
  static std::set<std::pair<std::string, std::int64_t>> logged;
  if (logged.emplace(what, id).second)
    Dizezo::log().warning("meals: no " + what + " row " + std::to_string(id));
}

}  // namespace

PageEndDrawerMeals::PageEndDrawerMeals(QWidget* parent) : QWidget(parent) {
  setObjectName("pageEndDrawerMeals");
  // Three lists of rows, one per slot (meal kind, then the two food slots). Every index into
  // selections_ and choiceRows_ below relies on there being three.
  choiceRows_ = MealSim::choiceRows(Cache::getTableRows("mealdata"), Cache::getTableRows("fooddata"));
  // The persisted text is parsed against each slot's current row count. This must happen before
  // the first rebuild, because buildCustomTab reads selections_.
  selections_ =
      MealSim::parseSelections(AppPersist::readString(std::string(MealSim::kSelectionsKey)),
                               {choiceRows_[0].size(), choiceRows_[1].size(), choiceRows_[2].size()});

  const MealDrawerStyle& st = kMealDrawerStyle;
  auto* page = new QVBoxLayout(this);
  kit_detail::flush(page);
  page->setContentsMargins(st.pagePadding);

  // Header: the meal icon on its stroked frame and the title.
  auto* header = new QWidget();
  header->setFixedHeight(st.headerHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(st.headerPadding);
  auto* iconBox = new StackBox();
  iconBox->addBackground(SharedGame::strokeIconBg());
  iconBox->addLayer(SharedImage::getAssetImage("img_icon_misc/img_icon_misc_160"), {}, st.headerIconInset);
  iconBox->setFixedSize(st.headerIcon);
  headerRow->addWidget(iconBox);
  AutoSizeText::Options title;
  title.style = AppTheme::cur().detailTitle.withSize(st.titleTextPx).withColor(SharedColor::primaryColor);
  title.maxLines = 1;
  title.minFontSize = st.titleMinTextPx;
  headerRow->addWidget(new AutoSizeText(trText("loc_qyrn_meals_sim", "猫饭模拟器"), title), 1);
  page->addWidget(header);
  page->addWidget(shared_wiki_widgets::buildHorizonSeparator());

  // rebuild() treats index 1 as the custom tab and any other index as the village tab, so the
  // order of addTab matters.
  tabs_ = new QTabBar();
  tabs_->setObjectName("mealTabs");
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  tabs_->addTab(trText("loc_qyrn_village_meals", "村子猫饭"));
  tabs_->addTab(trText("loc_qyrn_custom_meals", "自选猫饭"));
  const QColor primary = SharedColor::primaryColor;
  // Unselected tabs use faded ink (%1) and the selected tab uses the primary colour (%2). Every
  // tab keeps a bottom border of the same width (%5) that is transparent until selected, so the
  // text does not shift when the underline appears. %3 and %4 are the vertical and horizontal
  // padding.
  tabs_->setStyleSheet(
      QStringLiteral("QTabBar::tab { background: transparent; color: %1; padding: %3px %4px;"
                     " font-weight: 700; border-bottom: %5px solid transparent; }"
                     "QTabBar::tab:selected { color: %2; border-bottom: %5px solid %2; }")
          .arg(kit_detail::withAlpha(primary, palette::steppedBackInkAlpha).name(QColor::HexArgb),
               primary.name(QColor::HexArgb))
          .arg(st.tabPadding.top())
          .arg(st.tabPadding.left())
          .arg(st.tabUnderline));
  page->addWidget(tabs_);

  // The stack holds one view at a time; rebuild() swaps it.
  stack_ = new QStackedWidget();
  page->addWidget(stack_, 1);

  auto* backRow = new QHBoxLayout();
  backRow->setContentsMargins(st.backRowPadding);
  backRow->addWidget(buildDrawerBackButton(this), 0, drawerBackAtStart() ? Qt::AlignLeft : Qt::AlignRight);
  page->addLayout(backRow);

  // Each tab switch builds the other tab's view from scratch.
  connect(tabs_, &QTabBar::currentChanged, this, [this] { rebuild(); });
  rebuild();
}

QString PageEndDrawerMeals::slotName(int slot) const {
  // Returns the slot's placeholder when the selection is -1 or out of range.
  return choiceName(slot, selections_[slot]);
}

QWidget* PageEndDrawerMeals::currentView() const {
  return stack_->currentWidget();
}

void PageEndDrawerMeals::tapVillage(int button) {
  // Out-of-range button numbers are ignored, which keeps villageIndex_ a valid index into
  // kVillages.
  if (button < 0 || button >= static_cast<int>(kVillages.size())) return;
  villageIndex_ = button;
  rebuild();
}

void PageEndDrawerMeals::tapSlot(int slot) {
  if (slot < 0 || slot > 2) return;
  activeSlot_ = slot;
  // The rebuild comes before the dialog opens, so the tapped slot's button is already highlighted
  // behind the dialog.
  rebuild();
  std::vector<DialogCommonSelectionItem> items;
  const auto& rows = choiceRows_[static_cast<std::size_t>(slot)];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DialogCommonSelectionItem item;
    const int choice = static_cast<int>(i);
    item.name = choiceName(slot, choice);
    // Each line is built on request: the icon, the name and, for food slots 1 and 2, a tag with
    // the meal skill's name when "mealskilldata" has a row for the food's _MealSkill.
    item.customView = [this, slot, choice] {
      auto* line = new QWidget();
      line->setObjectName("mealChoiceLine");
      line->setAttribute(Qt::WA_StyledBackground);
      line->setStyleSheet(QStringLiteral("#mealChoiceLine { background: #80FFFFFF; }"));
      line->setFixedWidth(kMealDrawerStyle.choiceLineWidth);
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(kMealDrawerStyle.choiceLinePadding);
      row->addWidget(choiceIcon(slot, choice));
      row->addWidget(lineText(choiceName(slot, choice), SharedColor::primaryColor), 1);
      if (slot > 0) {
        const DataTDRow& food =
            *choiceRows_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(choice)];
        if (const DataTDRow* skill =
                Cache::getTableRowByIDSafely("mealskilldata", safe_cells::intOf(food, "_MealSkill"))) {
          row->addWidget(
              SharedGame::buildTag(QString::fromStdString(Local::tr(safe_cells::textOf(*skill, "_Name")))));
        }
      }
      return line;
    };
    items.push_back(std::move(item));
  }
  // A guarded pointer: if the page is destroyed while the dialog is open, the answer is dropped
  // instead of reaching a deleted page.
  QPointer<PageEndDrawerMeals> self(this);
  dialogs::showDialogCommonSelection(
      trText("loc_qyrn_choose_food", "选择食材"), selections_[static_cast<std::size_t>(slot)],
      std::move(items),
      [self, slot](int choice) {
        if (self) self->answerSlot(slot, choice);
      },
      kMealDrawerStyle.choiceDialogWidth);
}

void PageEndDrawerMeals::answerSlot(int slot, int choice) {
  if (slot < 0 || slot > 2) return;
  const auto count = static_cast<int>(choiceRows_[static_cast<std::size_t>(slot)].size());
  // Any choice outside the slot's rows clears the slot to -1. With 5 rows, a choice of 7 stores -1
  // and the slot shows its placeholder.
  selections_[static_cast<std::size_t>(slot)] = choice >= 0 && choice < count ? choice : -1;
  // Every answer is persisted before the rebuild, so the next page built reads the same
  // selections.
  AppPersist::write(std::string(MealSim::kSelectionsKey), MealSim::formatSelections(selections_));
  rebuild();
}

void PageEndDrawerMeals::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a resize that crosses the xs boundary rebuilds; other resizes are left to the layouts.
  // The check uses the window's width, not the page's.
  const bool stacked = sizeClassOf(window()->width()) == SizeClass::xs;
  if (stacked != stacked_) rebuild();
}

void PageEndDrawerMeals::rebuild() {
  // stacked_ is refreshed here, so resizeEvent always compares against the layout that was
  // actually built.
  stacked_ = sizeClassOf(window()->width()) == SizeClass::xs;
  QWidget* next = tabs_->currentIndex() == 1 ? buildCustomTab() : buildVillageTab();
  if (QWidget* old = stack_->currentWidget()) {
    stack_->removeWidget(old);
    // deleteLater, not delete: a tap inside the old view (a village or slot button) is what calls
    // rebuild, so that widget is still handling its event.
    old->deleteLater();
  }
  stack_->addWidget(next);
  stack_->setCurrentWidget(next);
}

QWidget* PageEndDrawerMeals::buildVillageTab() {
  MealResult meal;
  // villageIndex_ serves as the row id. A missing row leaves `meal` default-constructed and is
  // logged once.
  if (const DataTDRow* row = Cache::getTableRowByIDSafely("mealdatalifearea", villageIndex_)) {
    meal = MealSim::village(*row);
  } else {
    logMissingOnce("mealdatalifearea", villageIndex_);
  }
  std::vector<QWidget*> buttons;
  for (int button : kVillageButtonOrder) {
    const MealVillage& v = kVillages[static_cast<std::size_t>(button)];
    // For example, button 0 reads as village 0's name, then " NPC: ", then the translation of
    // "NpcName_NN_11440511".
    const QString text = QString::fromStdString(Local::getVillageName(v.village)) +
                         " NPC: " + QString::fromStdString(Local::tr(v.npcKey));
    buttons.push_back(choiceButton(assetIcon(QStringLiteral("img_icon_item/img_icon_item_%1").arg(v.icon)),
                                   text, button == villageIndex_, [this, button] { tapVillage(button); }));
  }
  auto* view = new QWidget();
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(kMealDrawerStyle.tabBodyPadding);
  layout->addWidget(inScroll(buildResult(meal)), 1);
  layout->addWidget(buttonPanel(
      new DynamicGrid(QList<QWidget*>(buttons.begin(), buttons.end()), kMealDrawerStyle.buttonExtent)));
  return view;
}

QWidget* PageEndDrawerMeals::buildCustomTab() {
  std::vector<QWidget*> buttons;
  for (int slot = 0; slot < 3; ++slot) buttons.push_back(buildSlotButton(slot));
  auto* view = new QWidget();
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(kMealDrawerStyle.tabBodyPadding);
  // MealSim::custom derives the result from the current selections and choice rows.
  layout->addWidget(inScroll(buildResult(MealSim::custom(selections_, choiceRows_))), 1);
  layout->addWidget(buttonPanel(
      new DynamicGrid(QList<QWidget*>(buttons.begin(), buttons.end()), kMealDrawerStyle.buttonExtent)));
  return view;
}

QWidget* PageEndDrawerMeals::buildSlotButton(int slot) {
  // The highlight follows activeSlot_, which keeps the last tapped slot even after its dialog
  // closes.
  return choiceButton(choiceIcon(slot, selections_[static_cast<std::size_t>(slot)]), slotName(slot),
                      slot == activeSlot_, [this, slot] { tapSlot(slot); });
}

QString PageEndDrawerMeals::choiceName(int slot, int choice) const {
  const auto& rows = choiceRows_[static_cast<std::size_t>(slot)];
  // Covers -1 and any index past the slot's rows.
  if (choice < 0 || choice >= static_cast<int>(rows.size())) {
    const MealSlotText& t = kSlotTexts[static_cast<std::size_t>(slot)];
    return trText(t.placeholderKey, t.placeholderDef);
  }
  if (slot == 0) {
    // Choice 1 gives "RefFacility_0000_001"; choice 4 gives the slot 0 placeholder followed by "
    // 5".
    if (choice < static_cast<int>(kMealKindNames.size())) {
      const auto& [key, def] = kMealKindNames[static_cast<std::size_t>(choice)];
      return trText(key, def);
    }
    // Kinds past the three named ones: the slot's placeholder and the position + 1.
    return trText(kSlotTexts[0].placeholderKey, kSlotTexts[0].placeholderDef) + " " +
           QString::number(choice + 1);
  }
  // Food slots are named after the item that the row's item_id refers to.
  return QString::fromStdString(
      Local::getItemName(safe_cells::intOf(*rows[static_cast<std::size_t>(choice)], "item_id")));
}

QWidget* PageEndDrawerMeals::choiceIcon(int slot, int choice) const {
  const auto& rows = choiceRows_[static_cast<std::size_t>(slot)];
  // An empty slot shows the bare stroked frame.
  if (choice < 0 || choice >= static_cast<int>(rows.size())) return assetIcon("ui/stroke_icon_bg_9");
  const DataTDRow& row = *rows[static_cast<std::size_t>(choice)];
  if (slot == 0) {
    // Meal kind icons are tinted with the game colour whose id is the row's _IconColor.
    return assetIcon(
        QStringLiteral("img_icon_item/img_icon_item_%1").arg(safe_cells::intOf(row, "_ItemIcon")),
        shared_widgets::getGameColorById(static_cast<int>(safe_cells::intOf(row, "_IconColor"))));
  }
  if (const DataTDRow* item = Cache::getTableRowByIDSafely("itemdata", safe_cells::intOf(row, "item_id")))
    return lineIcon(shared_wiki_widgets::assetRefImage(ItemRow::icon(*item)));
  return assetIcon("ui/stroke_icon_bg_9");
}

QWidget* PageEndDrawerMeals::buildSkills(const std::vector<std::int64_t>& skills) {
  std::vector<QWidget*> lines;
  for (std::int64_t id : skills) {
    const DataTDRow* row = Cache::getTableRowByIDSafely("mealskilldata", id);
    // Skills without a row are skipped, so the column can hold fewer lines than `skills` has ids.
    if (row == nullptr) {
      logMissingOnce("mealskilldata", id);
      continue;
    }
    const std::string explainKey = safe_cells::textOf(*row, "_Explain");
    // The explain text appears only when showsExplain accepts the key. The translation of
    // "loc_qyrn_mealskill_ext_<id>" is always appended after a space; id 12 uses
    // "loc_qyrn_mealskill_ext_12".
    std::string explain = MealSim::showsExplain(explainKey) ? Local::tr(explainKey) : std::string();
    explain += " " + Local::tr("loc_qyrn_mealskill_ext_" + std::to_string(id));
    QWidget* line = mealProperty(
        QStringLiteral("img_icon_misc/img_icon_misc_%1").arg(safe_cells::intOf(*row, "_SkillIcon")),
        QString::fromStdString(Local::tr(safe_cells::textOf(*row, "_Name"))), QString(),
        SharedColor::primaryColorActive);
    TooltipOptions tip;
    tip.bgColor = kit_detail::withAlpha(SharedColor::contrastColor, 192);
    tip.borderColor = SharedColor::primaryColor;
    tip.duration = 3000;
    tip.width = kMealDrawerStyle.skillTipWidth;
    QWidget* withTip = SharedGame::buildTooltip(
        line,
        QStringLiteral("<a style=\"color:") + palette::css(palette::textOnLight) + QStringLiteral("\">") +
            QString::fromStdString(explain) + QStringLiteral("</a>"),

        tip);
    withTip->setObjectName("mealSkillLine");
    // The skill id is kept as a property, so each line can be matched to its "mealskilldata" row.
    withTip->setProperty("mealSkillId", QVariant::fromValue<qlonglong>(id));
    lines.push_back(withTip);
  }
  return mealColumn(lines);
}

QWidget* PageEndDrawerMeals::buildResult(const MealResult& meal) {
  const MealDrawerStyle& st = kMealDrawerStyle;
  const MealStats& s = meal.stats;
  // Builds a line from the prop icon with number `icon`, a translated label and the number
  // `value`.
  auto stat = [](int icon, const char* key, const char* def, std::int64_t value) {
    return mealProperty(QStringLiteral("img_icon_prop/img_icon_prop_%1").arg(icon), trText(key, def),
                        QString::number(value));
  };
  PropertyOptions durationOptions;
  // s[0] is the duration; s[1] to s[5] are vital, stamina, attack, defence and attribute
  // resistance, in that order.
  durationOptions.value = QString::fromStdString(MealSim::duration(s[0]));
  PropertyOptions statusOptions;
  statusOptions.valueWidget =
      mealColumn({stat(7, "loc_qyrn_vital", "体力", s[1]), stat(8, "loc_qyrn_stamina", "耐力", s[2]),
                  stat(10, "loc_qyrn_attack", "攻击力", s[3]), stat(12, "loc_qyrn_defence", "防御力", s[4]),
                  stat(13, "loc_qyrn_attribute_resistance", "属性耐性", s[5])});
  PropertyOptions skillOptions;
  skillOptions.valueWidget = buildSkills(meal.skills);
  QWidget* left =
      mealColumn({SharedGame::buildProperty(trText("loc_qyrn_effect_time", "效果时间"), durationOptions),
                  SharedGame::buildProperty(trText("loc_qyrn_status", "状态效果"), statusOptions),
                  SharedGame::buildProperty(trText("loc_qyrn_fixed_skills", "固定发动技能"), skillOptions)},
                 st.propertyGap);
  left->setObjectName("mealLeftHalf");

  std::vector<QWidget*> randomLines;
  const QString randomLabel = trText("loc_qyrn_random_skills", "随机发动技能");
  // One property per random line, labelled with the shared label and that line's suffix.
  for (const MealRandomLine& line : MealSim::randomLines(meal.randomTables)) {
    const std::vector<std::int64_t> skills =
        MealSim::randomSkills(line.tables, Cache::getTableRows("mealskillrandomtable"));
    // A table without skills (a village's "none", 0) would show an empty box: the line is left out.
    if (skills.empty()) continue;
    PropertyOptions options;
    options.valueWidget = buildSkills(skills);
    QWidget* property = SharedGame::buildProperty(randomLabel + QString::fromStdString(line.suffix), options);
    property->setObjectName("mealRandomLine");
    property->setProperty("mealRandomLabel", randomLabel + QString::fromStdString(line.suffix));
    randomLines.push_back(property);
  }
  QWidget* right = mealColumn(randomLines, st.propertyGap);
  right->setObjectName("mealRightHalf");
  // Each half at most halfMaxWidth wide: side by side, or stacked in a narrow window; centred
  // either way.
  for (QWidget* half : {left, right}) {
    half->setMaximumWidth(st.halfMaxWidth);
    half->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  }

  auto* result = new QWidget();
  result->setObjectName("mealResult");
  auto* layout = new QVBoxLayout(result);
  layout->setContentsMargins(st.resultPadding);
  layout->setSpacing(st.halvesGap);
  // The side stretches of 1 and the halves' stretch of 100 give the halves nearly all spare width,
  // up to their maximum. The small remainder is split evenly on both sides, which centres the
  // halves.
  auto centredRow = [](const std::vector<QWidget*>& halves) {
    auto* row = new QHBoxLayout();
    row->setSpacing(kMealDrawerStyle.halvesGap);
    row->addStretch(1);
    for (QWidget* half : halves) row->addWidget(half, 100, Qt::AlignTop);
    row->addStretch(1);
    return row;
  };
  // In an xs window each half gets its own centred row, with the left half above the right.
  if (stacked_) {
    layout->addLayout(centredRow({left}));
    layout->addLayout(centredRow({right}));
  } else {
    layout->addLayout(centredRow({left, right}));
  }
  // The trailing stretch keeps the halves at the top when the scroll area is taller than the
  // result.
  layout->addStretch(1);
  return result;
}

#include "moc_page_end_drawer_meals.cpp"
