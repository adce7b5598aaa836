// The wiki's building blocks: detail-page groups, property rows, linked entries, item
// combinations, small tables, rates and stars; the list row and the cards of the wiki pages;
// parameter chips, headings, the footer button and the separator. Stateless: every call builds a
// new view. The detail-page members of SharedGame are declared in ui/kit/shared_game.h and
// defined here, in the layer that can reach the game data and the navigation.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/gamedata/asset_image_ref.h"
#include "ui/kit/html_fragment.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"

class QWidget;
class DataTDRow;

// Named options of SharedGame::buildProperty.
struct PropertyOptions {
  std::function<void()> callback;
  std::optional<QString> value;
  std::optional<QColor> valueColor;  // primary
  QWidget* valueWidget = nullptr;
};

// Named options of SharedGame::buildRelatedEntry.
struct RelatedEntryOptions {
  std::optional<QString> iconNum;
  std::function<QString(const QString&)> nameMod;
  QWidget* nameSuffix = nullptr;
  std::function<QWidget*(QWidget*)> nameWidgetMod;
  QWidget* value = nullptr;
  std::optional<QString> valueText;
};

// Named options of SharedGame::buildItemMix.
struct ItemMixOptions {
  QWidget* arrowExt = nullptr;
  QWidget* groupTitle = nullptr;
  // (is input, index) to a value view, or null for none.
  std::function<QWidget*(bool, int)> valueBuilder;
};

// A cell of SharedGame::buildSimpleTable: a text, or a view placed unchanged.
struct SimpleCell {
  QString text;
  QWidget* view = nullptr;
  SimpleCell(QString t) : text(std::move(t)) {}              // NOLINT: a text converts
  SimpleCell(const char* t) : text(QString::fromUtf8(t)) {}  // NOLINT
  SimpleCell(QWidget* v) : view(v) {}                        // NOLINT: a view converts
};

// Named options of shared_wiki_widgets::buildListTitle.
struct ListTitleOptions {
  // Replaces the name view by its result.
  std::function<QWidget*(QWidget*)> nameBuilder;
  int nameMaxLines = 2;
  QWidget* secondLine = nullptr;
  std::optional<TextStyle> style;  // the theme's listTitle
};

// Reads one value of a gear row at an index (a skill id, a skill level).
using GearValueGetter = std::function<std::int64_t(const DataTDRow&, int)>;

// Named options of shared_wiki_widgets::buildRelatedSkillGears.
struct RelatedSkillGearsOptions {
  // The three slot values of the row; no slot icons without it.
  std::function<std::array<int, 3>(const DataTDRow&)> slotsFunc;
  std::optional<QString> value;
};

class SharedColors {
 public:
  // Blue up to level 3, orange from 4.
  static QColor getQuestLevelColor(std::int64_t level);
};

namespace shared_wiki_widgets {

// The colour a tint of the game data stands for (a game colour, a rarity colour), or none.
std::optional<QColor> assetRefTint(const ImageTint& tint);
// The kit's picture of an asset named by the game data, with its tint resolved.
QWidget* assetRefImage(const AssetImageRef& ref);

// The translucent panel colour of detail pages: contrast at alpha 96.
QColor panelColor();

// Outlined text in `style`, stroke 3 in primary, left and vertically centred.
QWidget* buildCommonText(const QString& text, const TextStyle& style, int maxLines = 2);
// An entry's name as lists and detail titles show it: in debug mode followed by " [id]", so a
// tester can name the row of the data tables behind it.
QString nameWithDebugId(const QString& name, std::int64_t id);
// `count` stars of size × size; those below `filled` in `color`, the rest grey.
QWidget* buildWikiStars(int count, int filled, const QColor& color, int size = 10);

// --- Panels ----------------------------------------------------------------------------------
// The 60-high row of data lists and choosers: the framed icon with its star, the name on a tile
// with a watermark, and in choose mode a book cell. A tap on the tile calls `onChoose` when given,
// otherwise `onTap`; the book calls `onTap`.
QWidget* buildListTitle(QWidget* icon, const QString& name, const QString& starKey,
                        std::function<void()> onTap, std::function<void()> onChoose, bool chooseMode,
                        bool chosen, const ListTitleOptions& options = {});
// The least width the rows' name view needs for each of `names` to show whole in its lines: one
// given that much (see ListTitleOptions::nameBuilder) wraps without being cut short.
int listTitleNameRoom(const std::vector<QString>& names, const ListTitleOptions& options = {});
// An armour piece: icon, slots, linked name and the skills of positions 2 to 6.
QWidget* buildWikiSetArmor(std::int64_t armorId);
// A series-skill card, 139 high; the part icons are filled for the set bits of `part` (all for −1).
QWidget* buildWikiSetSkill(const DataTDRow& skill, int part = -1);
// One line per level of a series skill.
QWidget* buildSetSkillDetails(const DataTDRow& skill);
// A gear card of any gear table with `skillCount` skill lines read through the getters.
QWidget* buildRelatedSkillGears(std::int64_t gearId, const std::string& table, int skillCount,
                                const GearValueGetter& skillId, const GearValueGetter& skillLevel,
                                const RelatedSkillGearsOptions& options = {});
// A material a monster gives, for the listed rank bands, linking to the monster at that reward.
// It names the source the monster's page lists the reward under (nothing for one without a name).
QWidget* buildWikiMonsterMat(std::int64_t rewardId, const std::vector<int>& bands);
// The rank bands of a material as the row shows them: their names joined by " · ".
QString monsterMatRanksText(const std::vector<int>& bands);
// The rank band a material row links with: the only one listed, or of two the high band when its
// first probability is at least the low band's.
int monsterMatBand(const DataTDRow& reward, const std::vector<int>& bands);
// A dropped item with its count and rate (integer percent).
QWidget* buildDropMaterial(std::int64_t itemId, std::int64_t count, std::int64_t rate,
                           const std::optional<QString>& numSuffix = std::nullopt);
// An item line: icon, name, suffix and right text, linking to the item; id 0 shows nothing.
QWidget* buildWikiItem(std::int64_t itemId, const QString& rightText, const QString& suffix,
                       const TextStyle& style);
// A skill level's name or "Lv" + level over its description.
QWidget* buildWikiSkillLevelText(std::int64_t skillId, std::int64_t level, HtmlStyleBuilder styleBuilder,
                                 bool useLevelName);
// The rich text of buildWikiSkillLevelText before rendering; throws the data layer's error when
// the skill tables are missing.
QString wikiSkillLevelHtml(std::int64_t skillId, std::int64_t level, bool useLevelName);
// The rich text of a skill level's bubble (a level line's): the skill name, its explanation (none
// for set and group skills), then "Lv." with the "_SkillLv" of level index `levelIndex` in bold
// and what level `levelIndex` + 1 does. A negative index gives the name and explanation only.
QString skillLevelTip(std::int64_t skillId, int levelIndex);
// A bow coating: its icon when usable, and its name.
QWidget* buildWikiBowAmmo(int coating, bool usable, bool boosted);
// The fragment as a centred 12-pixel paragraph.
QWidget* buildWikiHtml(const QString& html);

// --- Rows, headings, sheet -----------------------------------------------------------------
QWidget* buildParamValue(QWidget* icon, const QString& text, const QColor& color = palette::textOnDark,
                         std::optional<int> length = std::nullopt);
QWidget* buildParamWidget(QWidget* icon, QWidget* value);
QWidget* buildEmptyValue();
QWidget* buildSubItem(QWidget* icon = nullptr, const QString& text = QString(),
                      const std::optional<QColor>& color = std::nullopt);
QWidget* buildWikiGroupWidget(const QString& title);
QWidget* buildWikiSubGroupWidget(const QString& title, QWidget* child = nullptr);
QWidget* buildFooterButton(QWidget* label, std::function<void()> onPressed, const QColor& color,
                           QWidget* icon);
QWidget* buildHorizonSeparator();

}  // namespace shared_wiki_widgets
