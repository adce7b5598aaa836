/*
 * Edits the artian digits of one weapon: an element and a bonus digit for each of three parts,
 * then one digit per roll. The weapon id and the digit vector live in the shared
 * PageEditArtianWeaponState, not in the page. Every digit edit goes through changed(), whose
 * fresher calls rebuild() on each listener, this page included. rebuild() then replaces the
 * contents of the card, part, roll and save holders. In build mode the digits start from a slot of
 * the user's editing build and are written back to it only by commitBack() when the page is left.
 * Five configurations are kept as encoded numbers in the "artian_saves" string list.
 */
#include "features/pages/artian/page_edit_artian_weapon.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/logger.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/pages/artian/artian_roll_choices.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "ui/frame/shared_page.h"
#include "ui/game/filters/icon_selector.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/artian/artian_weapon_info.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/kit/unsaved_edits.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"

namespace {

// The artian weapon editor: selectable rows beside their choice panels, the weapon card and the
// saved configurations.
struct ArtianEditorStyle {
  // The cell size handed to each choice grid. The fixed panel size is derived from it in
  // kChoiceCell and kChoicePanelWidth.
  int choiceWidth = 150;  // a cell of a choice grid
  int choiceHeight = 18;
  int choiceCellMargin = 4;   // the grid adds this to each cell's height
  int choicePanelMargin = 6;  // and this to the grid's width
  qreal choiceStroke = 0;     // a choice's text is not outlined
  int textPx = tok::textBody;
  int titleTextPx = 13;  // a choice panel's and a part's title
  int rarityTextPx = tok::textSmall;
  qreal rowRadius = 4;       // a selectable row's fill
  qreal selectedLine = 1.5;  // around the selected row
  QMargins rowPadding{4, 3, 4, 3};
  int panelGap = 2;    // between a panel's title and its body, and a card's lines
  int splitGap = 6;    // between the rows and the choices, and in a part's or roll's line
  int rowsGap = 3;     // between selectable rows, and between saved configurations
  int choicesGap = 4;  // between choice panels, and the editor's sections
  int maxWidth = 480;  // the editor's column, centred in a wider window
  QMargins columnPadding{4, 4, 4, 0};
  int scrollBarRoom = 10;  // on the right of the sections, where the scroll bar stands
  int bottomSpace = 200;   // below the last section
  int partIcon = 36;
  int bonusIcon = 20;
  int suffixWidth = 56;  // the weapon card's icon suffix
  int saveButtonWidth = 72;
  int saveGlyph = 14;
};
constexpr ArtianEditorStyle kArtianEditorStyle{};

// The saves are stored as a list of decimal strings, one per slot, each holding the
// encodeArtianIds number of a digit vector.
constexpr const char* kSavesSetting = "artian_saves";
constexpr int kSaveSlots = 5;
constexpr int kParts = 3;
constexpr int kRolls = 5;
constexpr const ArtianEditorStyle& kLook = kArtianEditorStyle;
// With the default style, a grid row takes 18 + 4 = 22 px, so the nine-element grid is 198 px high
// and the two-bonus grid is 44 px.
constexpr int kChoiceCell = kLook.choiceHeight + kLook.choiceCellMargin;
// The default choice panel width is 150 + 6 = 156 px.
constexpr int kChoicePanelWidth = kLook.choiceWidth + kLook.choicePanelMargin;
const QColor kSharedGreen = palette::artianShared;
const QColor kPlainGrey = palette::artianPlain;
const QColor kGreyedChoice = palette::artianGreyed;

Logger& artianEditorLog() {
  return Logger::get("ArtianEditor");
}

QString artianText(const char* key, const char* def) {
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

QWidget* artianLine(const QString& text, const QColor& color, qreal size = kLook.textPx) {
  TextStyle style;
  style.color = color;
  style.size = size;
  return shared_wiki_widgets::buildCommonText(text, style, 1);
}

// The rows stand on a dark fill and the selected one on dark teal framed in the selection blue:
// the light blue wash of the selection colour left the green lines as light as their background.
QWidget* artianSelectable(QWidget* content, bool selected, std::function<void()> onTap, const QString& name) {
  // The selected row takes the teal fill and a 1.5 px border. Unselected rows have no border.
  BoxDecoration d;
  d.fill = selected ? palette::artianRowSelected : palette::artianRow;
  if (selected) {
    d.borderWidth = kLook.selectedLine;
    d.borderColor = palette::artianRowSelectedLine;
  }
  d.radii = BoxDecoration::all(kLook.rowRadius);
  auto* box = new DecoratedBox(content, d, kLook.rowPadding);
  // The whole padded box is the tap target. The object name and the "selected" property let a row
  // be found, and its state read, from outside.
  auto* tap = new TapArea(box, std::move(onTap));
  tap->setObjectName(name);
  tap->setProperty("selected", selected);
  return tap;
}

// One choice of a selector grid: its text, greyed when it cannot be chosen.
QWidget* artianChoiceText(const QString& text, bool enabled) {
  TextStyle style;
  // Only the colour changes for a greyed choice. The flag is also stored as the "enabled" property
  // on the view.
  style.color = enabled ? SharedColor::primaryColor : kGreyedChoice;
  style.size = kLook.textPx;
  OutlinedText::Options o;
  o.style = style;
  o.strokeWidth = kLook.choiceStroke;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QWidget* view = shared_widgets::buildOutlinedText(text, o);
  view->setProperty("enabled", enabled);
  return view;
}

IconSelector* artianSelector(std::vector<QWidget*> choices, std::int64_t selected,
                             std::function<void(std::int64_t)> onChoose) {
  // The rows are counted before the choices are moved into the selector, which sizes the grid's
  // height.
  const int rows = static_cast<int>(choices.size());
  auto* selector = IconSelector::single(
      std::move(choices), {selected},
      [onChoose = std::move(onChoose)](const std::vector<std::int64_t>& selection) {
        // An empty selection is dropped, so deselecting never calls onChoose. The chosen index is
        // passed on as the value.
        if (!selection.empty()) onChoose(selection.front());
      },
      [](int) {
        return IconSelector::CellSize{kLook.choiceWidth, kLook.choiceHeight};
      });
  // One column of cells, every cell shown: the grid never scrolls.
  selector->setFixedSize(kChoicePanelWidth, rows * kChoiceCell);
  return selector;
}

QWidget* artianChoicePanel(const QString& title, QWidget* body, const QString& name) {
  QWidget* panel = kit_detail::plainBox();
  auto* column = new QVBoxLayout(panel);
  kit_detail::noMargins(column);
  column->setSpacing(kLook.panelGap);
  column->addWidget(artianLine(title, SharedColor::contrastColor, kLook.titleTextPx));
  column->addWidget(body);
  panel->setObjectName(name);
  return panel;
}

// A section: the selectable rows on the left, the choices for the selected one on the right.
QWidget* artianSplitSection(const std::vector<QWidget*>& rows, const std::vector<QWidget*>& choices) {
  // The rows get stretch 1 and the choices stretch 0. The fixed-size choice panels therefore keep
  // their width, and the rows take the rest of the line. The trailing stretches keep both columns
  // top-aligned.
  QWidget* section = kit_detail::plainBox();
  auto* line = new QHBoxLayout(section);
  kit_detail::noMargins(line);
  line->setSpacing(kLook.splitGap);
  auto* left = new QVBoxLayout();
  left->setSpacing(kLook.rowsGap);
  for (QWidget* row : rows) left->addWidget(row);
  left->addStretch(1);
  line->addLayout(left, 1);
  auto* right = new QVBoxLayout();
  right->setSpacing(kLook.choicesGap);
  for (QWidget* choice : choices) right->addWidget(choice);
  right->addStretch(1);
  line->addLayout(right, 0);
  return section;
}

QWidget* artianSectionTitle(const QString& title) {
  return SharedGame::buildGroupTitle(title);
}

// The whole text must parse as one integer. Empty text, trailing characters or an out-of-range
// value give 0; for example, "12x" becomes 0.
std::int64_t parseSaved(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

PageEditArtianWeapon::PageEditArtianWeapon(const PageEditArtianWeaponArgs& args, QWidget* parent)
    : QWidget(parent), args_(args), buildMode_(args.editBuild) {
  setObjectName("pageEditArtianWeapon");
  setAttribute(Qt::WA_TranslucentBackground);

  // This reference aliases the shared digit vector, so the assignments below replace the state
  // every page reads.
  auto& state = PageEditArtianWeaponState::artianIds;
  if (buildMode_) {
    const std::shared_ptr<UserData> userData = UserData::current();
    build_ = userData ? userData->editingBuild : nullptr;
    // The slot selects which of the build's two weapons is edited. This same slot receives the
    // digits in commitBack().
    slot_ = args.secondWeapon ? UserBuild::kSecondWeapon : UserBuild::kMainWeapon;
    if (build_) {
      const UserWeaponData& weapon = build_->weapon(slot_);
      PageEditArtianWeaponState::weaponId = weapon.gearId;
      state = weapon.artianIds;
    }
  } else {
    // A weaponId of 0 in the arguments means the default weapon. An id missing from the weapons
    // table also falls back to the default, with a warning.
    std::int64_t weaponId = args.weaponId == 0 ? kDefaultWeapon : args.weaponId;
    if (!Cache::getTableRowByIDSafely("weapons", weaponId)) {
      artianEditorLog().warning("no weapon " + std::to_string(weaponId) +
                                ": the editor opens the default one");
      weaponId = kDefaultWeapon;
    }
    PageEditArtianWeaponState::weaponId = weaponId;
    state = decodeArtianIds(args.artians);
  }
  // resize pads a short vector with zeros or cuts a long one, so every position below
  // kArtianDigitCount can be indexed. openedDigits_ keeps this starting vector as the baseline for
  // unsaved-edit checks and for commitBack().
  if (state.size() != kArtianDigitCount) state.resize(kArtianDigitCount, 0);
  openedDigits_ = state;
  // The digits go into the build being edited when the editor is left: until then, closing the
  // window would drop them.
  new UnsavedEdits(
      this, [this] { return buildMode_ && build_ && PageEditArtianWeaponState::artianIds != openedDigits_; });

  QWidget* body = kit_detail::plainBox();
  body_ = body;
  // The filter watches the body's resizes to cap the column's width; see eventFilter.
  body->installEventFilter(this);
  auto* centre = new QHBoxLayout(body);
  kit_detail::noMargins(centre);
  QWidget* column = kit_detail::plainBox();
  column_ = column;
  centre->addStretch(1);
  centre->addWidget(column);
  centre->addStretch(1);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(kLook.columnPadding);
  columnLayout->setSpacing(kLook.choicesGap);
  cardHolder_ = new QVBoxLayout();
  kit_detail::noMargins(cardHolder_);
  columnLayout->addLayout(cardHolder_);
  scroll_ = new QScrollArea();
  scroll_->setObjectName("artianSections");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAttribute(Qt::WA_TranslucentBackground);
  scroll_->viewport()->setAutoFillBackground(false);
  ThemedScrollBars::apply(scroll_);
  // The section titles stay; each section's holder is refilled when what it shows changed.
  sections_ = kit_detail::plainBox();
  sections_->setObjectName("artianSectionColumn");
  auto* innerLayout = new QVBoxLayout(sections_);
  // Room on the right for the scroll bar, which stands over the content.
  innerLayout->setContentsMargins(0, 0, kLook.scrollBarRoom, kLook.bottomSpace);
  innerLayout->setSpacing(kLook.choicesGap);
  // Each call appends a fresh empty layout after whatever was last added. The order below
  // therefore gives title, holder, title, holder, title, holder. The holders are filled only by
  // rebuild().
  const auto holder = [innerLayout] {
    auto* layout = new QVBoxLayout();
    kit_detail::noMargins(layout);
    innerLayout->addLayout(layout);
    return layout;
  };
  innerLayout->addWidget(artianSectionTitle(artianText("MsgGUI080300_0000", "选择素材零件")));
  partHolder_ = holder();
  innerLayout->addWidget(artianSectionTitle(artianText("RefMenu_101_00", "复原强化")));
  rollHolder_ = holder();
  innerLayout->addWidget(artianSectionTitle(artianText("loc_qyrn_artian_saves", "配置记录")));
  saveHolder_ = holder();
  // The stretch keeps the sections at the top when they are shorter than the scroll area.
  innerLayout->addStretch(1);
  scroll_->setWidget(sections_);
  columnLayout->addWidget(scroll_, 1);

  // Going back first writes the edits into the build, then always allows the page to close.
  backButton_ = shared_widgets::buildBackFloatingButton(this, [this]() -> shared_widgets::LeaveAnswer {
    commitBack();
    return true;
  });
  backButton_->setObjectName("artianBack");
  auto* frame =
      new SharedPage(artianText("loc_qyrn_artian_weapon_editor", "机械武器编辑器"), body, backButton_, this);
  auto* fill = new QVBoxLayout(this);
  kit_detail::noMargins(fill);
  fill->addWidget(frame);

  if (buildMode_ && !build_) {
    // Build mode is linked only from the build editor; without a build being edited there is
    // nothing to edit.
    artianEditorLog().warning("build mode without a build being edited: the editor closes");
    // The pop is posted to a later frame instead of run inside the constructor. Returning here
    // leaves every holder empty and installs no fresher subscription.
    AppOp::postFrame(this, [this] { shared_widgets::popPage(this); });
    return;
  }
  // The subscription lives as long as fresherSub_, so any changed() on the shared state rebuilds
  // this page while it is open.
  fresherSub_ = PageEditArtianWeaponState::fresher.controller().listen([this] { rebuild(); });
  rebuild();
}

PageEditArtianWeapon::~PageEditArtianWeapon() = default;

bool PageEditArtianWeapon::eventFilter(QObject* watched, QEvent* event) {
  // The column takes the body's width up to its maximum, centred.
  if (watched == body_ && event->type() == QEvent::Resize) {
    // In a window wider than kLook.maxWidth the column stays 480 px; in a narrower one it takes
    // the body's full width. The stretches on both sides centre it.
    column_->setFixedWidth(std::min(kLook.maxWidth, body_->width()));
  }
  return QWidget::eventFilter(watched, event);
}

std::string PageEditArtianWeapon::detailLink(const std::string& entryUrl,
                                             const std::vector<std::int64_t>& digits) {
  // The digits are appended with '&' after the entry's own URL, as one encoded number, along with
  // a flag marking that the link came from the editor.
  return entryUrl + "&artian=" + std::to_string(encodeArtianIds(digits)) + "&fromeditor=1";
}

std::string PageEditArtianWeapon::chooserLink(std::int64_t weaponId) {
  const int type = ArtianWeaponInfo::of(weaponId).weaponType;
  // Weapon types 0 to 13 are mapped to their names. Any other type falls back to "longsword". The
  // chooser opens on that type's list with the current weapon highlighted.
  const std::string name =
      type >= 0 && type <= 13 ? std::string(weaponTypeName(type)) : std::string("longsword");
  return "app://sub/choose/artianweapon-sim/weapons/" + name + "?highlight=" + std::to_string(weaponId);
}

std::int64_t PageEditArtianWeapon::digit(std::size_t position) const {
  const auto& digits = PageEditArtianWeaponState::artianIds;
  // A position beyond the vector reads as 0, so views built after a loadSlot with a shorter vector
  // do not index out of range.
  return position < digits.size() ? digits[position] : 0;
}

std::vector<std::int64_t> PageEditArtianWeapon::savedNumbers() {
  std::vector<std::string> texts = AppPersist::readStringList(kSavesSetting);
  // The stored list is cut or padded with "0" to exactly five entries, so callers may index any
  // slot from 0 to 4.
  texts.resize(kSaveSlots, "0");
  std::vector<std::int64_t> numbers;
  for (const std::string& text : texts) numbers.push_back(parseSaved(text));
  return numbers;
}

// --- Actions ------------------------------------------------------------------------------------

void PageEditArtianWeapon::changed() {
  // Digit edits are shared state, so they go through the fresher, which notifies every listener.
  // Selection changes below only rebuild this page.
  PageEditArtianWeaponState::fresher.rebuild();
}

void PageEditArtianWeapon::selectPart(int part) {
  // A part index out of range is pinned, for example 7 becomes 2 and -1 becomes 0.
  selectedPart_ = std::clamp(part, 0, kParts - 1);
  rebuild();
}

void PageEditArtianWeapon::selectRoll(int roll) {
  selectedRoll_ = std::clamp(roll, 0, kRolls - 1);
  rebuild();
}

void PageEditArtianWeapon::chooseElement(std::int64_t element) {
  auto& digits = PageEditArtianWeaponState::artianIds;
  // Part p's element is held at digit 2p and its bonus at digit 2p + 1. For example, part 1 uses
  // digits 2 and 3.
  const auto position = static_cast<std::size_t>(2 * selectedPart_);
  // An element outside 0 to 8, or a position past the vector, leaves the digits unchanged, but
  // changed() still rebuilds.
  if (element >= 0 && element <= 8 && position < digits.size()) digits[position] = element;
  changed();
}

void PageEditArtianWeapon::choosePartBonus(std::int64_t bonus) {
  auto& digits = PageEditArtianWeaponState::artianIds;
  const auto position = static_cast<std::size_t>(2 * selectedPart_ + 1);
  // Only 0 and 1 are valid bonus digits; any other value leaves the digit as it is.
  if ((bonus == 0 || bonus == 1) && position < digits.size()) digits[position] = bonus;
  changed();
}

void PageEditArtianWeapon::chooseRoll(std::int64_t k) {
  // The rules for which rolls are allowed belong to chooseArtianRoll, which also takes the weapon
  // type, since what a roll gives depends on that type.
  chooseArtianRoll(PageEditArtianWeaponState::artianIds, static_cast<std::size_t>(selectedRoll_), k,
                   ArtianWeaponInfo::of(PageEditArtianWeaponState::weaponId).weaponType);
  changed();
}

void PageEditArtianWeapon::saveSlot(int slot) {
  if (slot < 0 || slot >= kSaveSlots) return;
  // The saves are read again and all five slots are rewritten, so the other four slots keep their
  // stored values. savesChanged_ makes the next rebuild redraw the save rows.
  std::vector<std::int64_t> numbers = savedNumbers();
  numbers[static_cast<std::size_t>(slot)] = encodeArtianIds(PageEditArtianWeaponState::artianIds);
  std::vector<std::string> texts;
  for (std::int64_t n : numbers) texts.push_back(std::to_string(n));
  AppPersist::write(kSavesSetting, texts);
  savesChanged_ = true;
  rebuild();
}

void PageEditArtianWeapon::loadSlot(int slot) {
  if (slot < 0 || slot >= kSaveSlots) return;
  // The loaded vector replaces the current digits whole, whatever its length, and every listener
  // then rebuilds.
  PageEditArtianWeaponState::artianIds = decodeArtianIds(savedNumbers()[static_cast<std::size_t>(slot)]);
  changed();
}

void PageEditArtianWeapon::commitBack() {
  // This does nothing outside build mode, without a build, or when the digits have not changed
  // since opening or since the last commit.
  if (!buildMode_ || !build_) return;
  const auto& digits = PageEditArtianWeaponState::artianIds;
  if (digits == openedDigits_) return;
  build_->weapon(slot_).artianIds = digits;
  // Updating the baseline makes the UnsavedEdits check false again, and a second commit becomes a
  // no-op.
  openedDigits_ = digits;
  build_->modified = true;
  // buildsChanged is notified so that views of the user's builds pick up the change.
  if (const std::shared_ptr<UserData> userData = UserData::current()) userData->buildsChanged.rebuild();
}

void PageEditArtianWeapon::tapCard() {
  const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", PageEditArtianWeaponState::weaponId);
  const std::shared_ptr<DataEntry> entry = DataEntry::of("weapons");
  // For a fixed weapon the card opens the weapon's detail page with the current digits. If the
  // weapon row or the weapons entry is missing, nothing happens. Otherwise the card opens the
  // chooser for another weapon of the same type.
  if (args_.weaponFixed) {
    if (row && entry)
      Nav::navigate(detailLink(entry->url(*row).toStdString(), PageEditArtianWeaponState::artianIds));
    return;
  }
  Nav::navigate(chooserLink(PageEditArtianWeaponState::weaponId));
}

// --- Views --------------------------------------------------------------------------------------

void PageEditArtianWeapon::rebuild() {
  ++rebuilds_;
  card_ = buildCard();
  kit_detail::replaceContent(cardHolder_, card_);
  kit_detail::replaceContent(partHolder_, buildPartSection());
  kit_detail::replaceContent(rollHolder_, buildRollSection());
  // The save rows show the saved digits on the current weapon: digit edits leave them as they are.
  if (savesWeapon_ != PageEditArtianWeaponState::weaponId || savesChanged_) {
    savesWeapon_ = PageEditArtianWeaponState::weaponId;
    savesChanged_ = false;
    kit_detail::replaceContent(saveHolder_, buildSaveSection());
  }
}

QWidget* PageEditArtianWeapon::buildCard() {
  const std::int64_t weaponId = PageEditArtianWeaponState::weaponId;
  const auto& digits = PageEditArtianWeaponState::artianIds;
  const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", weaponId);
  const std::shared_ptr<DataEntry> entry = DataEntry::of("weapons");
  QWidget* card = kit_detail::plainBox();
  card->setObjectName("artianWeaponCard");
  auto* column = new QVBoxLayout(card);
  kit_detail::noMargins(column);
  column->setSpacing(kLook.panelGap);
  // Without a weapon row or a weapons entry, the card shows only the "none" placeholder.
  if (!row || !entry) {
    column->addWidget(SharedGame::buildNone());
    return card;
  }
  try {
    const QString link = fromStd(detailLink(entry->url(*row).toStdString(), digits));
    // The attributes shown are those of a row combined with the current digits, while the title
    // uses the plain weapon row.
    const std::shared_ptr<const DataTDRow> combined = combineArtianDatarow(digits, *row);
    const auto openDetail = [link] { Nav::navigate(link); };
    ListTitleOptions options;
    options.nameBuilder = entry->buildNameSuffix(*row);
    std::function<void()> onChoose;
    // The title offers a choose action only when the weapon may be changed.
    if (!args_.weaponFixed) onChoose = [this] { tapCard(); };
    QWidget* title =
        shared_wiki_widgets::buildListTitle(entry->icon(*row), entry->entryName(*row), link, openDetail,
                                            onChoose, !args_.weaponFixed, false, options);
    title->setObjectName("artianCardTitle");
    column->addWidget(title);

    QWidget* below = kit_detail::plainBox();
    auto* line = new QHBoxLayout(below);
    kit_detail::noMargins(line);
    line->setSpacing(kLook.choicesGap);
    QWidget* suffix = entry->buildIconSuffix(*combined);
    suffix->setFixedWidth(kLook.suffixWidth);
    line->addWidget(suffix, 0, Qt::AlignTop);
    line->addWidget(entry->buildAttributes(*combined, entry->attributes(*combined)), 1, Qt::AlignTop);
    auto* tap = new TapArea(below, openDetail);
    tap->setObjectName("artianCardAttributes");
    column->addWidget(tap);
  } catch (const std::exception& e) {
    artianEditorLog().warning(std::string("weapon card: ") + e.what());
  }
  return card;
}

QWidget* PageEditArtianWeapon::buildPartSection() {
  std::vector<QWidget*> parts;
  for (int part = 0; part < kParts; ++part) parts.push_back(buildPartPanel(part));
  return artianSplitSection(parts, {buildElementChoice(), buildPartBonusChoice()});
}

QWidget* PageEditArtianWeapon::buildPartPanel(int part) {
  const ArtianWeaponInfo weapon = ArtianWeaponInfo::of(PageEditArtianWeaponState::weaponId);
  const std::int64_t kind = weapon.partKinds[static_cast<std::size_t>(part)];
  const std::int64_t element = digit(static_cast<std::size_t>(2 * part));
  const std::int64_t bonus = digit(static_cast<std::size_t>(2 * part + 1));
  bool shared = false;
  // A part counts as shared when any other part has the same element digit. For example, with
  // elements 2, 2 and 5, parts 0 and 1 are green and part 2 is grey.
  for (int other = 0; other < kParts; ++other) {
    if (other != part && digit(static_cast<std::size_t>(2 * other)) == element) shared = true;
  }

  QWidget* content = kit_detail::plainBox();
  auto* column = new QVBoxLayout(content);
  kit_detail::noMargins(column);
  column->setSpacing(kLook.panelGap);
  column->addWidget(
      artianLine(fromStd(Local::getArtianPartName(kind)), SharedColor::contrastColor, kLook.titleTextPx));
  auto* row = new QHBoxLayout();
  row->setSpacing(kLook.splitGap);
  auto* iconColumn = new QVBoxLayout();
  kit_detail::flush(iconColumn);
  QWidget* icon = SharedGame::buildArtianPartIcon(kind, weapon.rarity);
  icon->setFixedSize(kLook.partIcon, kLook.partIcon);
  iconColumn->addWidget(icon, 0, Qt::AlignHCenter);
  const QColor rarityColor =
      shared_wiki_widgets::getRarityColor(weapon.rarity).value_or(SharedColor::contrastColor).lighter(130);
  // The rarity label counts from 1, so rarity 0 is shown as RARE1.
  iconColumn->addWidget(
      artianLine("RARE" + QString::number(weapon.rarity + 1), rarityColor, kLook.rarityTextPx), 0,
      Qt::AlignHCenter);
  row->addLayout(iconColumn);
  auto* lines = new QVBoxLayout();
  kit_detail::flush(lines);
  lines->addWidget(artianLine(fromStd(Local::getArtianPartNameShort(kind)), palette::textOnDark));
  // Element digits 0–8 name elements 1–9; a digit from outside names none.
  const QString elementName =
      element >= 0 && element <= 8 ? fromStd(Local::getArtianPartElementNameByIndex(element + 1)) : QString();
  QWidget* elementLine = artianLine(elementName, shared ? kSharedGreen : kPlainGrey);
  elementLine->setObjectName("partElement");
  elementLine->setProperty("shared", shared);
  lines->addWidget(elementLine);
  const QString bonusName =
      bonus == 0 || bonus == 1 ? fromStd(Local::getArtianPartBonusName(bonus)) : QString();
  lines->addWidget(artianLine(bonusName, kSharedGreen));
  row->addLayout(lines, 1);
  column->addLayout(row);
  return artianSelectable(
      content, part == selectedPart_, [this, part] { selectPart(part); },
      QStringLiteral("partPanel%1").arg(part));
}

QWidget* PageEditArtianWeapon::buildElementChoice() {
  std::vector<QWidget*> choices;
  // The nine element choices sit at grid indices 0 to 8. The chosen index is therefore the element
  // digit itself, matching the 0 to 8 mapping in buildPartPanel.
  for (int element = 1; element <= 9; ++element) {
    choices.push_back(artianChoiceText(fromStd(Local::getArtianPartElementNameByIndex(element)), true));
  }
  IconSelector* selector =
      artianSelector(std::move(choices), digit(static_cast<std::size_t>(2 * selectedPart_)),
                     [this](std::int64_t k) { chooseElement(k); });
  selector->setObjectName("elementChoice");
  return artianChoicePanel(artianText("RefItem_0017_14", "性能类型"), selector, "elementPanel");
}

QWidget* PageEditArtianWeapon::buildPartBonusChoice() {
  // The grid index equals the bonus digit: 0 for the first choice and 1 for the second.
  std::vector<QWidget*> choices = {artianChoiceText(fromStd(Local::getArtianPartBonusName(0)), true),
                                   artianChoiceText(fromStd(Local::getArtianPartBonusName(1)), true)};
  IconSelector* selector =
      artianSelector(std::move(choices), digit(static_cast<std::size_t>(2 * selectedPart_ + 1)),
                     [this](std::int64_t k) { choosePartBonus(k); });
  selector->setObjectName("partBonusChoice");
  return artianChoicePanel(artianText("RefItem_0017_15", "机械加成"), selector, "partBonusPanel");
}

QWidget* PageEditArtianWeapon::buildRollSection() {
  std::vector<QWidget*> rolls;
  for (int roll = 0; roll < kRolls; ++roll) rolls.push_back(buildRollRow(roll));
  return artianSplitSection(rolls, {buildRollChoice()});
}

QWidget* PageEditArtianWeapon::buildRollRow(int roll) {
  const ArtianWeaponInfo weapon = ArtianWeaponInfo::of(PageEditArtianWeaponState::weaponId);
  const std::int64_t d = digit(kArtianFirstRoll + static_cast<std::size_t>(roll));
  // Only roll digits 1 to 4 name a bonus, as bonus ids 3 to 6; for example, digit 2 names bonus 4.
  // Any other digit gives -1.
  const std::int64_t bonusId = d >= 1 && d <= 4 ? d + 2 : -1;
  const auto [column, amount] = getBonusValue(bonusId, weapon.weaponType);
  // Amounts from the "_AttributeValue" column are shown ten times larger. For example, an amount
  // of 3 there reads "+30".
  const std::int64_t shown = column == "_AttributeValue" ? amount * 10 : amount;
  // No roll, and a digit from outside that names no bonus, read "none".
  QString name = artianText("loc_common_none", "无");
  // Bonus 5, from roll digit 3, takes its name from the extra list, with index 1 on a bowgun and 0
  // otherwise.
  if (bonusId == 5) {
    name = fromStd(Local::getArtianPartBonusNameExtra(weapon.bowgun() ? 1 : 0));
  } else if (bonusId > 0) {
    name = fromStd(Local::getArtianPartBonusName(bonusId));
  }

  QWidget* content = kit_detail::plainBox();
  auto* line = new QHBoxLayout(content);
  kit_detail::noMargins(line);
  line->setSpacing(kLook.splitGap);
  QWidget* icon = buildBonusIcon(d, weapon.weaponType);
  icon->setFixedSize(kLook.bonusIcon, kLook.bonusIcon);
  line->addWidget(icon);
  // A roll that adds nothing is drawn grey, with no amount shown.
  line->addWidget(artianLine(name, shown != 0 ? kSharedGreen : kPlainGrey), 1);
  if (shown != 0) {
    QWidget* value = artianLine("+" + QString::number(shown), kSharedGreen);
    value->setObjectName("rollAmount");
    value->setProperty("amount", static_cast<qlonglong>(shown));
    line->addWidget(value);
  }
  return artianSelectable(
      content, roll == selectedRoll_, [this, roll] { selectRoll(roll); },
      QStringLiteral("rollRow%1").arg(roll));
}

QWidget* PageEditArtianWeapon::buildRollChoice() {
  const int type = ArtianWeaponInfo::of(PageEditArtianWeaponState::weaponId).weaponType;
  const auto choices =
      artianRollChoices(PageEditArtianWeaponState::artianIds, static_cast<std::size_t>(selectedRoll_), type);
  // Index 0 is always "none". Choices from index 1 up follow the roll digit values, so the held
  // digit selects its own cell and the chosen index becomes the digit.
  std::vector<QWidget*> views = {artianChoiceText(artianText("loc_common_none", "无"), true)};
  for (std::size_t k = 1; k < choices.size(); ++k) {
    const ArtianRollChoice& c = choices[k];
    QString text = fromStd(Local::getArtianPartBonusName(c.bonusId));
    // A bonus that adds nothing on this type but is still available shows its name alone.
    if (c.amount != 0 || (c.remaining <= 0 && !c.held)) {
      text += QStringLiteral(" [%1/%2]").arg(c.remaining).arg(c.limit);
    }
    views.push_back(artianChoiceText(text, c.enabled));
  }
  const std::int64_t held = digit(kArtianFirstRoll + static_cast<std::size_t>(selectedRoll_));
  IconSelector* selector = artianSelector(std::move(views), held, [this](std::int64_t k) { chooseRoll(k); });
  selector->setObjectName("rollChoice");
  return artianChoicePanel(artianText("RefStatus_0007_000_02", "复原加成"), selector, "rollPanel");
}

QWidget* PageEditArtianWeapon::buildSaveSection() {
  QWidget* section = kit_detail::plainBox();
  auto* column = new QVBoxLayout(section);
  kit_detail::noMargins(column);
  column->setSpacing(kLook.rowsGap);
  const std::vector<std::int64_t> numbers = savedNumbers();
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    // The numbers list always has five entries, so indexing by slot stays in range.
    column->addWidget(buildSaveRow(slot, numbers[static_cast<std::size_t>(slot)]));
  }
  return section;
}

QWidget* PageEditArtianWeapon::buildSaveRow(int slot, std::int64_t number) {
  QWidget* row = kit_detail::plainBox();
  row->setObjectName(QStringLiteral("saveRow%1").arg(slot));
  auto* line = new QHBoxLayout(row);
  kit_detail::noMargins(line);
  line->setSpacing(kLook.choicesGap);
  std::vector<std::int64_t> digits = decodeArtianIds(number);
  // The bar draws the saved digits on the current weapon. The same saved number can therefore look
  // different after the weapon changes, which is why rebuild() redraws this section then.
  line->addWidget(buildArtianBar(PageEditArtianWeaponState::weaponId, digits), 1);
  shared_widgets::NavigateButtonOptions save;
  save.icon = new StandardIconView(StandardIcon::save, kLook.saveGlyph, SharedColor::primaryColor);
  QWidget* saveButton = shared_widgets::buildNavigateButton(
      artianText("loc_qyrn_save", "存储"), [this, slot] { saveSlot(slot); }, save);
  saveButton->setObjectName("saveButton");
  saveButton->setFixedWidth(kLook.saveButtonWidth);
  line->addWidget(saveButton);
  shared_widgets::NavigateButtonOptions load;
  load.icon =
      new StandardIconView(StandardIcon::verticalAlignTop, kLook.saveGlyph, SharedColor::primaryColor);
  QWidget* loadButton = shared_widgets::buildNavigateButton(
      artianText("loc_qyrn_load", "加载"), [this, slot] { loadSlot(slot); }, load);
  loadButton->setObjectName("loadButton");
  loadButton->setFixedWidth(kLook.saveButtonWidth);

  line->addWidget(loadButton);
  return row;
}

#include "moc_page_edit_artian_weapon.cpp"
