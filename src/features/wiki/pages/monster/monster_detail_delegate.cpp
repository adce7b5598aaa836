/*
 * Builds a monster's detail page as an IndexedScrollList of groups, each added only when its
 * builder returns a widget. The constructor reads the stored rank and resolves each ailment's name
 * and icon from item, skill or localisation data. parseDelegateParams takes the link's reward and
 * rank, and buildDetail then assembles the groups. Ailment choice lives in selectedStatus and
 * statusFlow: the buttons listen to statusFlow themselves, and a FlowWidget rebuilds only the
 * chosen ailment's fields. The rank selector stores the rank and rebuilds the whole page through
 * flow. buildMaterials registers each material row under its reward id so the list can scroll to a
 * linked reward.
 */
#include "features/wiki/pages/monster/monster_detail_delegate.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/pages/monster/monster_model.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/monster/monster_detail_views.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The monster page: its groups, the ailment panel, the rank chooser of the materials and their
// source headings.
struct MonsterPageStyle {
  QMargins bodyPadding{tok::gap, tok::gap, tok::gap, 0};
  int groupGap = 4;                    // between the page's groups
  int endSpace = 120;                  // below the last group
  int basicTextPx = tok::textLarge;    // a rich basic-information value
  int resistanceGap = 4;               // between the resistances' tip and their panel
  int ailmentPanelGap = 6;             // between the ailment buttons and the chosen ailment's fields
  int ailmentButtonGap = 2;            // between the ailment buttons
  QMargins rankPadding{15, 2, 15, 2};  // around the rank chooser
  int rankSegmentWidth = 80;
  int rankSegmentHeight = 36;
  int rankMinTextPx = tok::textTiny;  // the rank's label, shrunk to fit its segment
  int sourceRule = 1;                 // the line under a material source's heading
};
constexpr MonsterPageStyle kMonsterPageStyle{};

// A null cell, or a cell holding anything other than an integer, reads as 0.
std::int64_t monsterCellInt(StoredCell cell) {
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

// Adapts Local::getMonsterName to the function pointer that getTitleText takes, passing `second`
// through.
std::string monsterName(std::int64_t id, bool second) {
  return Local::getMonsterName(id, second);
}

QWidget* monsterProperty(const QString& caption, const QString& value) {
  PropertyOptions options;
  options.value = value;
  return SharedGame::buildProperty(caption, options);
}

QWidget* monsterRichProperty(const QString& caption, const std::string& value) {
  PropertyOptions options;
  // The value is placed inside a centred paragraph at basicTextPx, unescaped, so any markup it
  // holds is rendered as rich text.
  options.valueWidget = SharedGame::buildRubyText(
      QStringLiteral("<p style=\"text-align:center;font-size:%1px\">").arg(kMonsterPageStyle.basicTextPx) +
      QString::fromStdString(value) + QStringLiteral("</p>"));
  return SharedGame::buildProperty(caption, options);
}

}  // namespace

MonsterDetailDelegate::MonsterDetailDelegate() {
  // The persisted value is narrowed to int, and every monster page served by this delegate starts
  // from it.
  hunterRank = static_cast<int>(AppPersist::readInt(kRankSetting));
  // Names and icons in the language of this cache start: a language change restarts the root
  // and so makes a new delegate.
  for (const MonsterModel::Ailment& ailment : MonsterModel::ailments()) {
    // Each ailment takes its name and icon from its item if it has an item id, otherwise from its
    // skill, otherwise from its localisation key and a literal icon path. Exactly one name and one
    // icon are pushed per ailment, keeping the two vectors aligned with MonsterModel::ailments().
    if (ailment.itemId != 0) {
      const DataTDRow* item = Cache::getTableRowByIDSafely("itemdata", ailment.itemId);
      statusNames.push_back(QString::fromStdString(Local::getItemName(ailment.itemId)));
      // A missing table row still pushes an empty icon, so the indices stay aligned with the
      // names.
      statusIcons.push_back(item != nullptr ? ItemRow::icon(*item) : AssetImageRef{});
    } else if (ailment.skillId != 0) {
      const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", ailment.skillId);
      statusNames.push_back(QString::fromStdString(Local::getSkillName(ailment.skillId)));
      statusIcons.push_back(skill != nullptr ? SkillRow::icon(*skill) : AssetImageRef{});
    } else {
      statusNames.push_back(QString::fromStdString(Local::tr(ailment.nameKey, {.def = ailment.nameDefault})));
      AssetImageRef icon{std::string(ailment.icon), {}};
      // A negative tintColour leaves the icon untinted.
      if (ailment.tintColour >= 0) icon.tint = ImageTint::gameColor(ailment.tintColour);
      statusIcons.push_back(icon);
    }
  }
}

void MonsterDetailDelegate::parseDelegateParams(const DetailParams& query) {
  // An absent key yields nullopt rather than an empty string, so linkParams can tell a missing
  // parameter from an empty one.
  const auto find = [&](const char* key) -> std::optional<std::string> {
    const auto it = query.find(key);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  // rewardId is replaced on every parse with whatever linkParams returns. A rank is adopted and
  // persisted only when linkParams yields one to store, so later pages open at it too.
  const MonsterModel::LinkParams params = MonsterModel::linkParams(find("rewardId"), find("hr"));
  rewardId = params.rewardId;
  if (params.rankToStore) {
    hunterRank = static_cast<int>(*params.rankToStore);
    AppPersist::write(kRankSetting, std::int64_t{hunterRank});
  }
}

QWidget* MonsterDetailDelegate::buildIcon(const DataTDRow& row) {
  // The icon is built inside guardedIcon under the label "monster icon".
  return detail_blocks::guardedIcon(
      "monster icon", [&] { return shared_wiki_widgets::assetRefImage(MonsterRow::icon(row)); });
}

QString MonsterDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &monsterName);
}

// The context argument is not used; the page depends only on the row and the delegate's state.
QWidget* MonsterDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  const MonsterPageStyle& st = kMonsterPageStyle;
  auto* list = new IndexedScrollList();
  list->setObjectName("monsterBody");
  list->column()->setContentsMargins(st.bodyPadding);
  list->column()->setSpacing(st.groupGap);
  // Null groups, from builders that find nothing to show, are skipped instead of added.
  const auto add = [list](QWidget* group) {
    if (group != nullptr) list->addRow(group);
  };
  add(detail_blocks::guarded("basic information", [&] { return buildBasic(row); }));
  // For the redirected monster, the parameters and parts groups become redirects to another
  // monsters entry under the same group keys.
  if (id == MonsterModel::kRedirectedId) {
    add(buildRedirect(monster_views::text("loc_qyrn_group_parameters", "设定参数"),
                      "detail_monsters_group_parameters"));
    add(buildRedirect(monster_views::text("loc_qyrn_parts_and_meats", "部位与肉质"),
                      "detail_monsters_group_meat"));
  } else {
    add(detail_blocks::guarded("parameters", [&] { return buildParameters(row); }));
  }
  add(detail_blocks::guarded("inflicted statuses", [&] { return buildStatuses(row); }));
  if (id != MonsterModel::kRedirectedId)
    add(detail_blocks::guarded("parts", [&] { return buildParts(row); }));
  add(detail_blocks::guarded("ailment resistances", [&] { return buildResistances(row); }));
  add(detail_blocks::guarded("materials", [&] { return buildMaterials(row, list); }));
  // The end space and the stretch let the last group scroll up past the bottom edge.
  list->addSpace(st.endSpace);
  list->column()->addStretch(1);

  if (rewardId) {
    // The scroll waits until layout is done. Its callback clears rewardId whatever the outcome, so
    // a later rebuild of this page, such as a rank change, neither scrolls nor highlights the
    // reward again.
    list->scrollToIndexWhenLaidOut(*rewardId, [this](bool) { rewardId.reset(); });
  }
  return list;
}

QWidget* MonsterDetailDelegate::buildBasic(const DataTDRow& row) {
  std::vector<QWidget*> rows;
  for (const MonsterModel::BasicRow& basic :
       MonsterModel::basicRows(MonsterRow::monsterSize(row), Dizezo::appLang)) {
    const QString caption = QString::fromStdString(Local::tr(basic.labelKey, {.def = basic.labelDefault}));
    if (basic.species) {
      std::string species;
      try {
        // A monster with no integer family cell asks for family 0.
        species = Local::getMonsterFamily(monsterCellInt(MonsterRow::family(row)));
      } catch (const std::exception&) {
        // No "enemydata" row: the species stays empty.
      }
      rows.push_back(monsterProperty(caption, QString::fromStdString(species)));
    } else if (const std::string text = Local::getMonsterName(id, basic.text); text.empty()) {
      // A text the language lacks would leave an empty row: the row is left out.
      continue;
    } else if (basic.rich) {
      // Rich values go through the ruby-text builder instead of a plain value label.
      rows.push_back(monsterRichProperty(caption, text));
    } else {
      rows.push_back(monsterProperty(caption, QString::fromStdString(text)));
    }
  }
  return buildGroup(monster_views::text("loc_qyrn_base_information", "基础信息"), rows,
                    "detail_monsters_group_basic");
}

QWidget* MonsterDetailDelegate::buildParameters(const DataTDRow& row) {
  const std::int64_t hp = monsterCellInt(MonsterRow::baseHP(row));
  // A null return drops the whole parameters group when showsParameters says no.
  if (!MonsterModel::showsParameters(id, hp)) return nullptr;
  QWidget* tip = monster_views::infoTip(
      monster_views::text("loc_qyrn_base_hp_info",
                          "基础血量并非游戏中的最终血量，需要考虑怪物尺寸、任务难度系数和多人人数等因"
                          "素综合决定，具体血量请参考对应任务。"));
  // The HP property and its explanatory tip form one group.
  return buildGroup(
      monster_views::text("loc_qyrn_group_parameters", "设定参数"),
      {monsterProperty(monster_views::text("loc_qyrn_base_hp", "基础血量"), QString::number(hp)), tip},
      "detail_monsters_group_parameters");
}

QWidget* MonsterDetailDelegate::buildRedirect(const QString& caption, const std::string& key) {
  QWidget* redirect =
      SharedGame::buildTappableText(monster_views::text("loc_qyrn_wiki_redirect", "请参考百科词条："));
  // The entry links to the fixed redirect target in the monsters table, with no extra parameters.
  QWidget* entry = SharedGame::buildRelatedEntry(MonsterModel::kRedirectTargetId, "monsters", {});
  return buildGroup(caption, {redirect, entry}, key);
}

QWidget* MonsterDetailDelegate::buildStatuses(const DataTDRow& row) {
  // Statuses come from the model in its order. An empty list omits the group.
  const std::vector<MonsterModel::StatusEntry> entries = MonsterModel::attackStatuses(row);
  if (entries.empty()) return nullptr;
  std::vector<QWidget*> views;
  for (const auto& entry : entries) {
    // A status the game's table lacks has only its number as keys, which the localisation tables
    // do not hold: a row of a bare "?" icon would tell nothing, so it is left out.
    if (Local::tr(entry.nameKey).empty()) continue;
    views.push_back(monster_views::statusEntry(entry));
  }
  // If every status was skipped for lacking a localised name, the group is omitted as well.
  if (views.empty()) return nullptr;
  return buildGroup(monster_views::text("loc_qyrn_attack_status", "可造成的异常状态"), views,
                    "detail_monsters_group_abnormal_status");
}

QWidget* MonsterDetailDelegate::buildParts(const DataTDRow& row) {
  // A missing or empty monster_parts relation omits the group. Otherwise the same part list feeds
  // the parts, wounds and hitzone panels.
  const std::vector<DataTDRow*>* parts = row.related("monster_parts");
  if (parts == nullptr || parts->empty()) return nullptr;
  return buildGroup(monster_views::text("loc_qyrn_parts_and_meats", "部位与肉质"),
                    {monster_views::partsPanel(*parts), monster_views::woundsPanel(*parts),
                     monster_views::hitzonePanel(*parts)},
                    "detail_monsters_group_meat");
}

QWidget* MonsterDetailDelegate::buildResistances(const DataTDRow& row) {
  const std::vector<DataTDRow*>* conditions = row.related("monsters_badconditions");
  // A monster with no ailment rows gets no resistance group.
  if (conditions == nullptr || conditions->empty()) return nullptr;
  QWidget* body = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(body);
  kit_detail::noMargins(layout);
  layout->setSpacing(kMonsterPageStyle.resistanceGap);
  layout->addWidget(SharedGame::buildTips(monster_views::text("loc_qyrn_abnormal_status_resist_info",
                                                              "★的数量与详细图表的量越多，对玩家就越有利。"),
                                          nullptr));
  QWidget* panel = buildAilmentPanel(row);
  panel->setObjectName("ailmentPanel");
  layout->addWidget(panel);
  const QString caption = monster_views::text("loc_qyrn_abnormal_status_resist", "状态异常耐性");
  // The body sits in its own titled group panel inside the group, both carrying the same caption.
  return buildGroup(caption, {SharedGame::buildGroupPanel(SharedGame::buildGroupTitle(caption), body)},
                    "detail_monsters_group_abnormal_status");
}

QWidget* MonsterDetailDelegate::buildAilmentPanel(const DataTDRow& row) {
  QWidget* panel = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(panel);
  kit_detail::noMargins(layout);
  layout->setSpacing(kMonsterPageStyle.ailmentPanelGap);

  // The buttons are built once per page and follow the choice themselves; a tap rebuilds only the
  // fields of the chosen ailment.
  QWidget* buttons = kit_detail::plainBox();
  auto* buttonColumn = new QVBoxLayout(buttons);
  kit_detail::noMargins(buttonColumn);
  buttonColumn->setSpacing(kMonsterPageStyle.ailmentButtonGap);
  for (int i = 0; i < MonsterModel::kAilmentCount; ++i) {
    // A negative star count is shown as a close mark on the button instead of stars.
    const int stars = MonsterModel::stars(MonsterModel::preset(row, i));
    buttonColumn->addWidget(monster_views::ailmentButton(
        i, statusIcons[static_cast<std::size_t>(i)], statusNames[static_cast<std::size_t>(i)], stars,
        statusFlow, [this] { return shownStatus(); }, [this, i] { selectStatus(i); }));
  }
  buttonColumn->addStretch(1);

  // The fields' builder keeps a pointer to `row`, so the row must outlive this page's widgets.
  const DataTDRow* monster = &row;
  auto* fields =
      new FlowWidget(&statusFlow, [this, monster](FlowWidget&) { return buildAilmentFields(*monster); });
  fields->setObjectName("ailmentFields");
  // QPointer becomes null once the fields widget is destroyed, which makes statusBuildCount report
  // 0.
  statusFields_ = fields;

  // The buttons and the fields share the width in a 3 to 4 ratio, both pinned to the top.
  layout->addWidget(buttons, 3, Qt::AlignTop);
  layout->addWidget(fields, 4, Qt::AlignTop);
  return panel;
}

QWidget* MonsterDetailDelegate::buildAilmentFields(const DataTDRow& row) {
  // The clamped index is used both for the preset and for the field rows, so an out-of-range
  // selection never reaches the model.
  const int selected = shownStatus();
  QWidget* fields = kit_detail::plainBox();
  auto* fieldColumn = new QVBoxLayout(fields);
  kit_detail::flush(fieldColumn);
  for (const MonsterModel::FieldRow& field :
       MonsterModel::fieldRows(MonsterModel::preset(row, selected), selected)) {
    const MonsterModel::FieldLabel label = MonsterModel::fieldLabel(field.field);
    fieldColumn->addWidget(
        monster_views::fieldRow(field, QString::fromStdString(Local::tr(label.key, {.def = label.def}))));
  }
  fieldColumn->addStretch(1);
  return fields;
}

int MonsterDetailDelegate::shownStatus() const {
  // A negative selection shows ailment 0 and one beyond the table shows the last ailment.
  return std::clamp(selectedStatus, 0, MonsterModel::kAilmentCount - 1);
}

void MonsterDetailDelegate::selectStatus(int index) {
  // An out-of-range tap changes nothing and fires no rebuild.
  if (index < 0 || index >= MonsterModel::kAilmentCount) return;
  selectedStatus = index;
  // Only statusFlow fires: the buttons restyle and the fields rebuild, while the rest of the page
  // stays as built.
  statusFlow.rebuild();
}

void MonsterDetailDelegate::selectRank(int rank) {
  hunterRank = rank;
  // The rank is persisted before the rebuild, so the next monster page opens at it too, and this
  // page's rebuild reads it from hunterRank.
  AppPersist::write(kRankSetting, std::int64_t{rank});
  flow.rebuild();
}

int MonsterDetailDelegate::statusBuildCount() const {
  return statusFields_ ? statusFields_->buildCount() : 0;
}

QWidget* MonsterDetailDelegate::buildMaterials(const DataTDRow& row, IndexedScrollList* list) {
  // A null result omits the group. The model may return a rank other than the one asked for, and
  // it is adopted in memory only; the setting keeps its stored value.
  const std::optional<MonsterModel::Materials> materials = MonsterModel::materials(row, hunterRank);
  if (!materials) return nullptr;
  hunterRank = materials->rank;
  const MonsterPageStyle& st = kMonsterPageStyle;
  std::vector<QWidget*> children;

  const std::vector<int> ranks = materials->ranks;
  // The initial selection is hunterRank's position in ranks: ranks {0, 1} with rank 1 gives index
  // 1.
  auto selection = std::make_shared<std::vector<int>>(
      std::vector<int>{static_cast<int>(std::find(ranks.begin(), ranks.end(), hunterRank) - ranks.begin())});
  auto* selector = new SharedRadioGroup(
      static_cast<int>(ranks.size()),
      [ranks](QWidget*, int index, int position, bool selected) {
        // A rank value of 1 gets the high-rank label and the name "rankHigh"; any other value is
        // low rank.
        const bool high = ranks[static_cast<std::size_t>(index)] == 1;
        AutoSizeText::Options o;
        o.style = AppStyleSetting::radioButton(selected);
        o.minFontSize = kMonsterPageStyle.rankMinTextPx;
        o.maxLines = 1;
        o.alignment = Qt::AlignCenter;
        o.textAlign = TextAlign::center;
        auto* label = new AutoSizeText(high ? monster_views::text("loc_qyrn_quest_difficulty_hr", "上位")
                                            : monster_views::text("loc_qyrn_quest_difficulty_lr", "下位"),
                                       o);
        RadioButtonOptions options;
        options.height = kMonsterPageStyle.rankSegmentHeight;
        // A lone segment is given position 3 in place of its own position.
        QWidget* segment = SharedGame::buildRadioButton(ranks.size() == 1 ? 3 : position, label, selected,
                                                        kMonsterPageStyle.rankSegmentWidth, options);
        segment->setObjectName(high ? "rankHigh" : "rankLow");
        return segment;
      },
      selection, {.singleSelection = true, .allowEmpty = false},
      [this, ranks](int index, const std::vector<int>&) {
        selectRank(ranks[static_cast<std::size_t>(index)]);
      });
  selector->setObjectName("rankSelector");
  QWidget* selectorRow = kit_detail::plainBox();
  auto* selectorLayout = new QHBoxLayout(selectorRow);
  selectorLayout->setContentsMargins(st.rankPadding);
  // Equal stretches on both sides centre the selector in its row.
  selectorLayout->addStretch(1);
  selectorLayout->addWidget(selector);
  selectorLayout->addStretch(1);
  children.push_back(selectorRow);

  for (const MonsterModel::MaterialSection& section : materials->sections) {
    // A headed section gets its source name and then a thin rule.
    if (section.heading) {
      children.push_back(shared_wiki_widgets::buildWikiSubGroupWidget(
          QString::fromStdString(Local::getMonsterRewardSource(section.source))));
      auto* line = kit_detail::plainBox();
      line->setFixedHeight(st.sourceRule);
      QColor colour = SharedColor::primaryColor;
      colour.setAlpha(64);
      // Without auto-fill, the plain widget would not paint the palette's window colour and the
      // rule would not show.
      line->setAutoFillBackground(true);
      QPalette palette = line->palette();
      palette.setColor(QPalette::Window, colour);
      line->setPalette(palette);
      children.push_back(line);
    }
    for (const MonsterModel::MaterialRow& material : section.rows) {
      // Only the row whose reward id matches the link is filled with the selection colour; the
      // others get a default QColor fill.
      const bool highlighted = rewardId && *rewardId == material.rewardId;
      BoxDecoration decoration;
      decoration.fill = highlighted ? SharedColor::selectColor : QColor();
      auto* holder = new DecoratedBox(
          shared_wiki_widgets::buildDropMaterial(
              material.itemId, material.count, material.chance,
              material.suffix.empty() ? std::nullopt
                                      : std::optional<QString>(QString::fromStdString(material.suffix))),
          decoration);
      holder->setObjectName(QString::number(material.rewardId));
      holder->setProperty("highlighted", highlighted);
      // Registering the row under its reward id is what lets scrollToIndexWhenLaidOut find it.
      list->registerIndex(material.rewardId, holder);
      children.push_back(holder);
    }
  }
  return buildGroup(monster_views::text("loc_qyrn_materials", "素材"), children,
                    "detail_monsters_group_materials");
}

void addMonsterDetailDelegate(CacheClassFactories& classes) {
  // Each call of the factory makes a new delegate, with its own rank, choice and ailment names.
  classes.detailDelegates["MonsterDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<MonsterDetailDelegate>();
  };
}
