/*
 * Supplies the collection page's hooks for the talisman tab. collectionRead caches each talisman
 * by id with a RowLayout: its count of listed skills and the width of its skill cells, measured
 * once per read. rowHeight can therefore compute a row's height from the layout and the width
 * without building widgets, and buildRowContent lays out the row with the same constants and cell
 * width so both agree. Deleting goes through deleteAtService, which removes the ids, unstars them
 * and refreshes the search relations. Reordering hands the list to saved_collection::drop with the
 * debounced sort save.
 */
#include "features/pages/me/page_me_talismans.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/me/collection_texts.h"
#include "domain/wiki/values/entry_values.h"
#include "features/pages/me/me_style.h"
#include "features/pages/me/saved_collection.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace {

// Row parts: the collection row's padding across and along, the icon frame with its padding around
// it, the name line as high as a slot, skill lines in cells at least `skillCell` wide, the
// trailing control.
constexpr int kPadAcross = st::collectionPage.rowPadding.left();
constexpr int kPadAlong = st::collectionPage.rowPadding.top();
// The icon frame plus its padding on both sides; this block's size is used both to fix the widget
// and to compute the height.
constexpr int kIconBlock = st::collectionPage.iconFrame + 2 * st::savedTalismanRow.iconPadding;
constexpr int kNameLine = st::savedTalismanRow.slot;
constexpr int kSkillLine = st::savedTalismanRow.skillLine;
constexpr int kTalismanTrailing = st::collectionPage.trailing;
// The row box's frame takes a pixel on each side: the skill columns and lines are counted without it.
constexpr int kFrameSlack = st::savedTalismanRow.frameSlack;

// The skills a row lists: entries whose skill the tables know, in order.
std::vector<std::pair<std::int64_t, std::int64_t>> listedSkills(const UserTalisman& talisman) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const auto& s : talisman.skills) {
    // Entries with an id of 0 or below, or with an id missing from skillcommondata, are skipped.
    // The others keep their order, and duplicates are listed twice.
    if (s.skillId > 0 && Cache::getTableRowByIDSafely("skillcommondata", s.skillId) != nullptr) {
      out.emplace_back(s.skillId, s.level);
    }
  }
  return out;
}

QString skillText(std::int64_t skillId, std::int64_t level) {
  // A skill named "Attack" at level 3 reads "Attack 3". rowLayoutOf measures this same text.
  return QString::fromStdString(collection_texts::skillName(skillId)) + " " + QString::number(level);
}

QWidget* skillLine(std::int64_t skillId, std::int64_t level) {
  QWidget* icon = nullptr;
  if (const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", skillId)) {
    icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*row));
  }
  return shared_wiki_widgets::buildSubItem(icon, skillText(skillId, level));
}

}  // namespace

PageMeTalismans::PageMeTalismans(QWidget* parent) : CollectionPage(parent) {
  setObjectName(QStringLiteral("pageMeTalismans"));
  start();
}

std::string PageMeTalismans::talismanUrl(std::int64_t id) {
  return EntryValues::talismanEditorUrl(id);
}

PageMeTalismans::RowLayout PageMeTalismans::rowLayoutOf(const UserTalisman& talisman) {
  RowLayout layout;
  const auto skills = listedSkills(talisman);
  layout.skills = static_cast<int>(skills.size());
  // A skill line is its icon, then the text a gap further on, with its outline: cells grow past
  // their least width for a long name, so that its level is never cut off.
  const SavedTalismanRowStyle& st = st::savedTalismanRow;
  const TextStyle style = AppTheme::defaultTextStyle().merged(AppTheme::cur().bodyLight);
  const QFontMetricsF metrics(style.font(AppTheme::baseFont()));
  for (const auto& [skillId, level] : skills) {
    // If a skill's text measures 140.2 px, it counts as 141, so the cell needs 16 + gap + 141 + 4
    // = 161 + gap, which is above 150.
    const int needed = st.skillIcon + st.skillTextGap +
                       static_cast<int>(std::ceil(metrics.horizontalAdvance(skillText(skillId, level)))) +
                       st.skillOutline;
    // The maximum starts at skillCell, so a cell is never narrower than 150, and every cell in the
    // row takes the widest skill's width.
    layout.cellExtent = std::max(layout.cellExtent, needed);
  }
  return layout;
}

int PageMeTalismans::talismanRowHeight(const RowLayout& layout, int width) {
  // The grid gets what is left once the padding on both sides, the icon block, the trailing
  // control and the frame's two pixels are taken out.
  const int gridWidth = width - 2 * kPadAcross - kIconBlock - kTalismanTrailing - kFrameSlack;
  // The grid always has at least one column, even when it is narrower than one cell or has a
  // negative width. cellExtent is at least 150, so the division is safe.
  const int columns = std::max(1, gridWidth / layout.cellExtent);
  // This is a ceiling division: 5 skills in 2 columns take 3 lines, and 0 skills take 0 lines.
  const int lines = (layout.skills + columns - 1) / columns;
  // The content is as tall as the taller of the icon block and the name line with its skill lines
  // (for 3 lines, 32 + 3 × 18 = 86). The padding at top and bottom and the frame's two pixels are
  // added to that.
  return 2 * kPadAlong + kFrameSlack + std::max(kIconBlock, kNameLine + lines * kSkillLine);
}

std::shared_ptr<UserTalisman> PageMeTalismans::find(std::int64_t id) const {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second.talisman;
}

void PageMeTalismans::collectionRead(const UserData& userData) {
  // The map is cleared before each read so that talismans deleted elsewhere drop out, and every
  // layout is measured again.
  byId_.clear();
  // The first talisman of an id wins, as UserData::getTalisman has it.
  for (const auto& t : userData.talismans) byId_.emplace(t->id, Row{t, rowLayoutOf(*t)});
}

FlowState* PageMeTalismans::changeNotifier(UserData& userData) const {
  return &userData.talismansChanged;
}

std::vector<std::int64_t> PageMeTalismans::collectionIds(const UserData& userData) const {
  return saved_collection::idsOf(userData.talismans);
}

std::vector<std::pair<std::int64_t, QString>> PageMeTalismans::shownOrder(const UserData& userData) const {
  return saved_collection::shownOrder(userData.talismans, revertSort(), [](const UserTalisman& talisman) {
    return QString::fromStdString(collection_texts::talismanSearchText(talisman));
  });
}

int PageMeTalismans::rowHeight(std::int64_t id, int width) const {
  const auto it = byId_.find(id);
  // An id not in the map gets the height of the bare row that buildRowContent builds for it, which
  // has no frame slack.
  return it != byId_.end() ? talismanRowHeight(it->second.layout, width) : kIconBlock + 2 * kPadAlong;
}

QWidget* PageMeTalismans::buildRowContent(std::int64_t id) {
  // Padded kPadAcross and kPadAlong, as the row heights count.
  const SavedTalismanRowStyle& st = st::savedTalismanRow;
  QHBoxLayout* layout = nullptr;
  QWidget* row = rowContent(layout);
  const std::shared_ptr<UserTalisman> talisman = find(id);
  // A talisman that is no longer found gets a row holding only the trailing control.
  if (!talisman) {
    layout->addStretch(1);
    layout->addWidget(buildTrailing(id));
    return row;
  }

  // The icon with its star: a tap stars or unstars the talisman and never opens it.
  const QString url = QString::fromStdString(talismanUrl(id));
  // The star is keyed by the editor address, the same key the icon tap toggles and the one
  // deleteItems clears.
  QWidget* icon = SharedGame::buildStarIcon(
      framedIcon(SharedGame::strokeIconBg(),
                 shared_wiki_widgets::buildAmuletIcon(static_cast<int>(talisman->rarity)), st.icon),
      true, url);
  auto* iconBlock = new QWidget();
  iconBlock->setAttribute(Qt::WA_TranslucentBackground);
  auto* iconPad = new QVBoxLayout(iconBlock);
  iconPad->setContentsMargins(st.iconPadding, st.iconPadding, st.iconPadding, st.iconPadding);
  iconPad->addWidget(icon);
  // The block's size is fixed to kIconBlock so the built row matches what talismanRowHeight
  // counted.
  iconBlock->setFixedSize(kIconBlock, kIconBlock);
  // The tap reads UserData::current() rather than the page's userData(). When signed out, or with
  // no current data, the tap does nothing.
  auto* iconTap = new TapArea(iconBlock, [key = url.toStdString()] {
    const std::shared_ptr<UserData> data = UserData::current();
    if (signedIn() && data) data->updateStarWiki(key);
  });
  iconTap->setObjectName(QStringLiteral("talismanIcon"));
  // The icon is aligned to the top, so it stays in place when the skill grid makes the row taller.
  layout->addWidget(iconTap, 0, Qt::AlignTop);

  auto* column = new QWidget();
  column->setAttribute(Qt::WA_TranslucentBackground);
  auto* lines = new QVBoxLayout(column);
  kit_detail::flush(lines);
  auto* first = new QHBoxLayout();
  first->setSpacing(0);
  const QString name = QString::fromStdString(Local::getTalismanName(talisman->rarity)) +
                       developerSuffix(talisman->id, talisman->sortID);
  first->addWidget(nameText(name, st.nameTextPx), 0, Qt::AlignVCenter);
  auto* slots = new QWidget();
  slots->setObjectName(QStringLiteral("talismanSlots"));
  auto* slotRow = new QHBoxLayout(slots);
  slotRow->setContentsMargins(st.slotsPadding);
  slotRow->setSpacing(0);
  // Three slot pictures are always drawn: missing slots show as 0, and any slots beyond three are
  // not shown.
  for (std::size_t i = 0; i < 3; ++i) {
    const int value = i < talisman->slots.size() ? static_cast<int>(talisman->slots[i]) : 0;
    slotRow->addWidget(shared_widgets::buildFilledSlot(value, palette::textOnDark, 0, st.slot));
  }
  first->addWidget(slots);
  first->addStretch(1);
  lines->addLayout(first);
  const auto skills = listedSkills(*talisman);
  if (!skills.empty()) {
    QList<QWidget*> cells;
    for (const auto& [skillId, level] : skills) cells.push_back(skillLine(skillId, level));
    const auto row = byId_.find(id);
    // The cached cell width keeps the grid's column count the same as the one rowHeight computed.
    // A talisman not in the cache falls back to skillCell.
    auto* grid = new DynamicGrid(cells, row != byId_.end() ? row->second.layout.cellExtent : st.skillCell);
    grid->setObjectName(QStringLiteral("talismanSkills"));
    grid->setAttribute(Qt::WA_TranslucentBackground);
    lines->addWidget(grid);
  }
  lines->addStretch(1);
  layout->addWidget(column, 1);
  // The trailing control is aligned to the top, like the icon.
  layout->addWidget(buildTrailing(id), 0, Qt::AlignTop);
  return row;
}

QString PageMeTalismans::emptyText() const {
  return text("loc_qyrn_empty_talismans", "您还没有保存任何护石喔！点击此处添加~");
}

void PageMeTalismans::openItem(std::int64_t id) {
  Nav::navigate(talismanUrl(id));
}

void PageMeTalismans::createItem() {
  Nav::navigate(talismanUrl(0));
}

void PageMeTalismans::deleteItems(std::vector<std::int64_t> ids) {
  const std::shared_ptr<UserData> data = userData();
  // Without user data, one null version per id is sent, so the ids and versions arrays keep the
  // same length.
  std::vector<nlohmann::ordered_json> versions = data ? saved_collection::versionsOf(data->talismans, ids)
                                                      : std::vector<nlohmann::ordered_json>(ids.size());
  deleteAtService(
      "/user/talismans/remove", std::move(ids), std::move(versions),
      [](UserData& data, const std::vector<std::int64_t>& sent) {
        saved_collection::removeIds(data.talismans, sent);
        for (const std::int64_t id : sent) {
          // Exactly its own address: talisman 1 leaves the star of talisman 12 alone.
          const std::string url = talismanUrl(id);
          // A tap on the icon calls updateStarWiki to star or unstar, so calling it here without
          // the check would star a talisman that was never starred.
          if (data.isStarred(url)) data.updateStarWiki(url);
        }
        // The search must not offer the deleted talismans any more.
        if (Cache::ud.get() == &data) Cache::rebuildUserTalismanRelations();
        data.talismansChanged.rebuild();
      },
      "护石已删除");
}

void PageMeTalismans::moveShown(std::size_t from, std::size_t to) {
  const std::shared_ptr<UserData> data = userData();
  if (!data) return;
  // drop is given the same revertSort flag that shownOrder used, together with the debounced sort
  // save.
  saved_collection::drop(data->talismans, revertSort(), from, to, userdata::talismanSortDelayRequest());
  data->talismansChanged.rebuild();
}

#include "moc_page_me_talismans.cpp"
