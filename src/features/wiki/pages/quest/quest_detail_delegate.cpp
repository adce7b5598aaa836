/*
 * Builds a quest's detail page from several groups: basic information, prerequisite, tied mission,
 * related NPC mission, main targets and rewards. The hunter count, 1 to 4, is read from a
 * persisted setting when the delegate is made and feeds every target table's values. Moving the
 * slider clamps and saves the new count, then calls targetFlow.rebuild(). The targets region is a
 * FlowWidget whose builder runs buildMainTargets on the stored row with the current count. Most
 * blocks are built through detail_blocks::guarded, and buildDetailBody receives the groups in a
 * fixed order, some of them possibly null.
 */
#include "features/wiki/pages/quest/quest_detail_delegate.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/quest_row.h"
#include "domain/wiki/pages/quest/quest_page_texts.h"
#include "domain/wiki/pages/quest/quest_params.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

using detail_blocks::guarded;
using equipment_rows::text;

namespace {

// A quest's page: the difficulty row, the hunter-count slider and the target cards.
struct QuestPageStyle {
  QMargins difficultyPadding{0, 2, 0, 2};
  int difficultyGap = 6;  // between the stars and the level
  int star = 16;
  int starGap = 2;
  int levelTextPx = tok::textBody;
  int levelWeight = 700;
  QMargins hunterRowPadding{8, 4, 8, 4};
  int hunterCaptionWidth = 100;
  int hunterSliderMinWidth = 150;
  int hunterValueWidth = 24;
  int gridExtent = 220;              // a target card's and a reward's tile in their grids
  QMargins goalPadding{8, 0, 0, 0};  // a target's goal after its name
  int labelTextPx = tok::textBody;   // a target table's labels
  int labelMaxWidth = 120;           // past which a label wraps
  int valueCell = 60;                // a target table's value cell
  QMargins rewardCaptionPadding{3, 3, 3, 3};
};
constexpr QuestPageStyle kQuestPageStyle{};

// The persisted key for the hunter count, read by the constructor and written by setHunterNumber.
constexpr char kHunterSetting[] = "wiki_detail_monster_hr_number";

// A null cell gives an empty string, so a missing value shows as an empty row.
QString cellTextOrEmpty(StoredCell cell) {
  return cell == nullptr ? QString() : QString::fromStdString(tdValueToString(*cell));
}

// Children are stacked in a layout set up by kit_detail::flush, and null entries are skipped.
QWidget* questColumn(const std::vector<QWidget*>& children, const char* name) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName(name);
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  for (QWidget* child : children)
    if (child != nullptr) layout->addWidget(child);
  return column;
}

// The entry of a prerequisite or tied mission id; null when the data holds no mission or quest for
// it.
QWidget* buildPreQuest(std::int64_t missionId) {
  // The none kind gives SharedGame's placeholder, not null. Only the missing kind falls through to
  // the warning and the null result, and the caller then drops its whole group.
  const QuestPageTexts::PreEntry entry = QuestPageTexts::preEntry(missionId);
  switch (entry.kind) {
    case QuestPageTexts::PreEntry::none:
      return SharedGame::buildNone();
    case QuestPageTexts::PreEntry::mission:
      return SharedGame::buildRelatedMission(entry.activityId, missionId);
    case QuestPageTexts::PreEntry::quest:
      return SharedGame::buildRelatedQuest(missionId);
    case QuestPageTexts::PreEntry::missing:
      break;
  }
  Logger::get("wiki.detail").warning("no mission or quest for id " + std::to_string(missionId));
  return nullptr;
}

// The difficulty: seven stars, as many filled in the level's colour as the level (all seven from
// level 7 on), large enough to tell apart, and the level itself after them in the same colour,
// since every level from 7 up fills the same seven.
QWidget* difficultyRow(std::int64_t level) {
  const QuestPageStyle& st = kQuestPageStyle;
  // The colour depends only on the level and paints both the filled stars and the number.
  const QColor colour = SharedColors::getQuestLevelColor(level);
  QWidget* row = kit_detail::plainBox();
  row->setObjectName("questDifficulty");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.difficultyPadding);
  layout->setSpacing(st.difficultyGap);
  // The stretches on both sides centre the stars and the number in the row.
  layout->addStretch(1);
  QWidget* stars =
      shared_wiki_widgets::buildWikiStars(7, QuestPageTexts::filledStars(level), colour, st.star);
  // The star gap is applied only when the stars widget's layout is a box layout; otherwise that
  // layout keeps its own spacing.
  if (auto* starLayout = qobject_cast<QBoxLayout*>(stars->layout())) starLayout->setSpacing(st.starGap);
  layout->addWidget(stars, 0, Qt::AlignVCenter);
  QWidget* number = shared_wiki_widgets::buildCommonText(
      QString::number(level),
      AppTheme::cur().body.withSize(st.levelTextPx).withColor(colour).withWeight(st.levelWeight), 1);
  number->setObjectName("questLevel");
  layout->addWidget(number, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return row;
}

// The time limit in minutes, with its unit.
QString timeLimitText(StoredCell cell) {
  // Only an integer cell is formatted with the minutes unit: 50 gives "50分钟" with the default
  // text. A null cell gives an empty string, and any other value gives its plain text.
  const auto* minutes = cell != nullptr ? std::get_if<std::int64_t>(cell) : nullptr;
  if (minutes == nullptr) return cellTextOrEmpty(cell);
  return QString::fromStdString(
      Local::tr("loc_qyrn_limit_time_minutes", {.args = FormatArgs{*minutes}, .def = "%d分钟"}));
}

// The destination: the stage's name, a link to its map page when the game data has a map of it
// (the "maps" rows are keyed by stage).
QWidget* destinationRow(std::int64_t stage) {
  const QString caption = text("loc_qyrn_quest_destination", "目的地");
  const QString name = QString::fromStdString(Local::getMapName(stage));
  // Without a "maps" row for the stage, the name is plain text. Otherwise it is tappable, and the
  // callback, which captures stage by value, navigates to the maps detail page for that id.
  if (Cache::getTableRowByIDSafely("maps", stage) == nullptr) return equipment_rows::textRow(caption, name);
  PropertyOptions link;
  link.valueWidget = SharedGame::buildTappableText(name);
  link.valueWidget->setObjectName("questDestinationMap");
  link.callback = [stage] { Nav::navigate("app://enddrawer/detail/maps?id=" + std::to_string(stage)); };
  return SharedGame::buildProperty(caption, link);
}

// The HTML is shown as ruby property text inside a view row.
QWidget* richRow(const QString& caption, const std::string& html) {
  return equipment_rows::viewRow(caption, SharedGame::buildPropertyRubyText(QString::fromStdString(html)));
}

QWidget* buildTargetTable(const QuestTarget& target, int hunters) {
  // Every value first, so a short rate list leaves the whole table out.
  std::array<QString, QuestParams::kCount> values;
  for (int k = 0; k < QuestParams::kCount; ++k)
    values[k] = QString::fromStdString(QuestParams::calcParam(k, target, hunters));
  const QuestPageStyle& st = kQuestPageStyle;
  // The labels' style is the body size followed by the active primary colour as an uppercase hex
  // code.
  const QString labelStyle = QStringLiteral("font-size:%1px;color:").arg(st.labelTextPx) +
                             SharedColor::primaryColorActive.name(QColor::HexRgb).toUpper();
  std::array<QWidget*, QuestParams::kCount> labels{};
  for (int k = 0; k < QuestParams::kCount; ++k) {
    const QString label = text(QuestParams::labelKey(k), QuestParams::labelDefault(k));
    labels[k] = SharedGame::buildPropertyRubyText(
        QStringLiteral("<div style=\"overflow-wrap: break-word;\">") + label + QStringLiteral("</div>"),
        labelStyle);
  }
  // Each label column is as wide as its widest label (up to labelMaxWidth, past which a label
  // wraps), so that the value cells line up from row to row.
  for (int column = 0; column < 2; ++column) {
    // Column 0 holds the even parameter indexes and column 1 the odd ones. Every label in a column
    // is fixed at min(widest, 120) pixels. For example, a widest label of 150 sets all labels in
    // that column to 120, and the long one wraps.
    int widest = 0;
    for (int k = column; k < QuestParams::kCount; k += 2)
      widest = std::max(widest, labels[k]->sizeHint().width());
    for (int k = column; k < QuestParams::kCount; k += 2)
      labels[k]->setFixedWidth(std::min(widest, st.labelMaxWidth));
  }
  // The table has 8 rows of 4 cells, with two parameters per row. Cell (r, c) shows parameter k =
  // 2r + c/2: its label in even columns and its value in odd ones. For r = 3, columns 0 and 1 hold
  // the label and value of parameter 6, and columns 2 and 3 those of parameter 7.
  return SharedGame::buildSimpleTable(8, 4, [&](int r, int c) -> SimpleCell {
    const int k = 2 * r + c / 2;
    if (c % 2 == 0) return labels[k];
    // Each value is wrapped by buildCell with the valueCell size.
    return SharedGame::buildCell(SharedGame::buildPropertyRubyText(values[k]), st.valueCell);
  });
}

QWidget* buildTargetCard(const QuestTarget& target, int hunters) {
  // target.monster is dereferenced, so it must be non-null. The monster id falls back to 0 when
  // its id is not an integer.
  const auto* idCell = std::get_if<std::int64_t>(&target.monster->id());
  const std::int64_t monsterId = idCell != nullptr ? *idCell : 0;
  RelatedEntryOptions options;
  const int variant = target.nameVariant;
  // nameMod ignores the name it is given and substitutes the localised monster name for the
  // target's variant.
  options.nameMod = [monsterId, variant](const QString&) {
    return QString::fromStdString(Local::getMonsterName(monsterId, static_cast<MonsterText>(variant)));
  };
  // The goal label is attached after the name only when the goal text is non-empty.
  if (!target.goal.empty()) {
    auto* goal = new QLabel(QString::fromStdString(target.goal));
    goal->setObjectName("targetGoal");
    goal->setContentsMargins(kQuestPageStyle.goalPadding);
    options.nameSuffix = goal;
  }
  QWidget* header = SharedGame::buildRelatedEntry(monsterId, "monsters", options);
  QWidget* table = nullptr;
  // A table is built only when the target has a layout. Without one, or when the guarded build
  // yields null, the card body is an empty box.
  if (target.layout != nullptr)
    table = guarded("quest target table", [&] { return buildTargetTable(target, hunters); });
  QWidget* card = SharedGame::buildGroupPanel(header, table != nullptr ? table : kit_detail::plainBox());
  card->setObjectName("targetCard");
  return card;
}

}  // namespace

// The stored value is clamped, so 0 becomes 1 and 7 becomes 4.
QuestDetailDelegate::QuestDetailDelegate() {
  hunterNumber = static_cast<int>(std::clamp<std::int64_t>(AppPersist::readInt(kHunterSetting), 1, 4));
}

// The icon depends only on the quest type read from the row and is built under guardedIcon.
QWidget* QuestDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("quest icon",
                                    [&] { return shared_wiki_widgets::buildQuestIcon(QuestRow::type(row)); });
}

// The row is ignored; the name comes from the delegate's id.
QString QuestDetailDelegate::title(const DataTDRow&) {
  return QString::fromStdString(Local::getQuestName(id));
}

// The clamp covers callers other than the slider, whose range is already 1 to 4. The count is
// saved before the rebuild, and any delegate constructed later reads the same count.
void QuestDetailDelegate::setHunterNumber(int hunters) {
  hunterNumber = std::clamp(hunters, 1, 4);
  AppPersist::write(kHunterSetting, std::int64_t{hunterNumber});
  targetFlow.rebuild();
}

QWidget* QuestDetailDelegate::buildMainTargets(const DataTDRow& quest) {
  const QuestPageStyle& st = kQuestPageStyle;
  QWidget* hunterRow = kit_detail::plainBox();
  hunterRow->setObjectName("hunterNumberRow");
  auto* rowLayout = new QHBoxLayout(hunterRow);
  rowLayout->setContentsMargins(st.hunterRowPadding);
  auto* caption = new QLabel(text("loc_qyrn_entry_hunter_number", "参加人数"));
  caption->setFixedWidth(st.hunterCaptionWidth);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName("hunterNumber");
  slider->setRange(1, 4);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  slider->setMinimumWidth(st.hunterSliderMinWidth);
  // The value is set before the signal is connected, so the initial value does not call
  // setHunterNumber, and nothing is saved or rebuilt.
  slider->setValue(hunterNumber);
  auto* value = new QLabel(QString::number(hunterNumber));
  value->setFixedWidth(st.hunterValueWidth);
  // Each change updates the number label, then calls setHunterNumber, which saves the count and
  // rebuilds targetFlow.
  QObject::connect(slider, &QSlider::valueChanged, value, [this, value](int v) {
    value->setText(QString::number(v));
    setHunterNumber(v);
  });
  rowLayout->addWidget(caption);
  rowLayout->addWidget(slider);
  rowLayout->addWidget(value);
  rowLayout->addStretch(1);

  QList<QWidget*> cards;
  // Every card is built with the hunterNumber in effect when this call runs.
  for (const QuestTarget& target : QuestParams::targets(quest))
    cards.append(buildTargetCard(target, hunterNumber));
  QWidget* column = questColumn({hunterRow}, "mainTargets");
  // The grid is added only when the quest has targets; the hunter row is always shown.
  if (!cards.isEmpty()) column->layout()->addWidget(new DynamicGrid(cards, st.gridExtent));
  return column;
}

QWidget* QuestDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  using equipment_rows::textRow;
  using equipment_rows::viewRow;
  const std::int64_t questId = id;
  // The missions row with the quest's id. When it is null, the tied-mission and related-mission
  // groups are left out.
  const DataTDRow* mission = Cache::getTableRowByIDSafely("missions", questId);

  QWidget* basic = guarded("quest basic information", [&] {
    const StoredCell levelCell = QuestRow::level(row);
    // A null or non-integer level cell gives level 0.
    const std::int64_t level = levelCell != nullptr && std::holds_alternative<std::int64_t>(*levelCell)
                                   ? std::get<std::int64_t>(*levelCell)
                                   : 0;
    std::vector<QWidget*> rows = {
        textRow(text("loc_qyrn_quest_name", "任务名称"),
                QString::fromStdString(Local::getQuestName(questId))),
        textRow(text("loc_qyrn_quest_type", "任务类型"),
                QString::fromStdString(QuestPageTexts::typeText(row))),
        viewRow(text("loc_qyrn_quest_level", "任务难度"), difficultyRow(level)),
        textRow(text("loc_qyrn_conditions_hr", "HR等级要求"),
                cellTextOrEmpty(QuestRow::orderHunterRank(row))),
        textRow(text("loc_qyrn_conditions_num_limit", "人数上限"),
                cellTextOrEmpty(QuestRow::orderHunterCount(row))),
        richRow(text("loc_qyrn_quest_npc_giver", "委托人"), QuestRow::questGiverName(row)),
        richRow(text("loc_qyrn_quest_npc_giver_msg", "委托内容"), QuestRow::questGiverMsg(row)),
        richRow(text("loc_qyrn_quest_fail_condition", "失败条件"), QuestRow::questFailConditionText(row)),
        destinationRow(rowread::intOr0(row, "_Stage")),
        textRow(text("loc_qyrn_limit_time", "限制时间"), timeLimitText(QuestRow::timeLimit(row))),
        textRow(text("loc_qyrn_quest_life", "倒下次数"), cellTextOrEmpty(QuestRow::life(row))),
        textRow(text("loc_qyrn_reward_money", "报酬金"),
                cellTextOrEmpty(QuestRow::getQuestData(row, "_RemMoney"))),
        textRow(text("loc_qyrn_reward_village_point", "获得炎火点数"),
                cellTextOrEmpty(QuestRow::getQuestData(row, "_AddPoint"))),
        textRow(text("loc_qyrn_reward_hr_exp", "猎人等级提升量"),
                cellTextOrEmpty(QuestRow::getQuestData(row, "_HRPoint"))),
    };
    return buildGroup(text("loc_qyrn_base_information", "基础信息"), rows, "detail_quests_group_basic");
  });

  QWidget* pre = nullptr;
  // A group is made only for a positive premission_id, and only when buildPreQuest returns an
  // entry.
  const std::int64_t premission = rowread::intOr0(row, "premission_id");
  if (premission > 0) {
    if (QWidget* entry = buildPreQuest(premission))
      pre = buildGroup(text("loc_qyrn_precondition", "前置条件"), {entry}, "detail_quests_group_pre_quests");
  }

  QWidget* whileGroup = nullptr;
  QWidget* related = nullptr;
  if (mission != nullptr) {
    // The same rule applies to the mission's while_mission_id.
    const std::int64_t whileMission = rowread::intOr0(*mission, "while_mission_id");
    if (whileMission > 0) {
      if (QWidget* entry = buildPreQuest(whileMission))
        whileGroup = buildGroup(text("loc_qyrn_quest_while_mission", "对应使命"), {entry},
                                "detail_quests_group_while_mission");
    }
    // Only the first objective's NPC mission is shown.
    const std::vector<DataTDRow*>* objectives = mission->related("activities_objectives");
    const std::int64_t activity = objectives != nullptr && !objectives->empty()
                                      ? rowread::intOr0(*objectives->front(), "activity_id")
                                      : 0;
    // activity is 0 when there are no objectives. The group appears only when the activities table
    // has a row with that id.
    if (Cache::getTableRowByIDSafely("activities", activity) != nullptr) {
      related = buildGroup(text("loc_qyrn_related_missions", "相关使命"),
                           {SharedGame::buildRelatedMission(activity, questId)},
                           "detail_quests_group_related_missions");
    }
  }

  const DataTDRow* questRow = &row;
  // The builder keeps the row's address and dereferences it on every rebuild, so the row must
  // outlive the widget.
  auto* targets = new FlowWidget(&targetFlow, [this, questRow](FlowWidget&) {
    QWidget* panel = guarded("quest targets", [&] { return buildMainTargets(*questRow); });
    // A null panel from guarded is replaced by an empty box, so the builder always returns a
    // widget.
    return panel != nullptr ? panel : kit_detail::plainBox();
  });
  targets->setObjectName("targetRegion");
  QWidget* main =
      buildGroup(text("loc_qyrn_main_targets", "主要目标"), {targets}, "detail_quests_group_main_target");

  std::vector<QWidget*> rewardBlocks;
  // A missing quests_rewards row, or a table id of 0, leaves the rewards group with no blocks.
  if (const DataTDRow* rewards = Cache::getTableRowByIDSafely("quests_rewards", questId)) {
    const std::int64_t table = rowread::intOr0(*rewards, "_commonRewardTableId");
    if (table != 0) {
      QWidget* block = guarded("quest rewards", [&]() -> QWidget* {
        QList<QWidget*> cells;
        QWidget* caption =
            shared_wiki_widgets::buildWikiSubGroupWidget(text("loc_qyrn_quest_rewards", "任务奖励"));
        caption->setContentsMargins(kQuestPageStyle.rewardCaptionPadding);
        // The caption is the grid's first cell, ahead of the items.
        cells.append(caption);
        // Every common_rewards_data row is scanned, and those with a matching _tableId are kept in
        // table order. Each becomes a drop showing its item, count and probability.
        for (const DataTDRow* line : Cache::getTableRows("common_rewards_data")) {
          if (rowread::intOr0(*line, "_tableId") != table) continue;
          cells.append(shared_wiki_widgets::buildDropMaterial(rowread::intOr0(*line, "item_id"),
                                                              rowread::intOr0(*line, "_num"),
                                                              rowread::intOr0(*line, "_probability")));
        }
        return new DynamicGrid(cells, kQuestPageStyle.gridExtent);
      });
      if (block != nullptr) {
        block->setObjectName("rewardBlock");
        rewardBlocks.push_back(block);
      }
    }
  }
  // The group is built even when rewardBlocks is empty.
  QWidget* rewardsGroup =
      buildGroup(text("loc_qyrn_quest_rewards", "任务奖励"), rewardBlocks, "detail_quests_group_rewards");

  // The body order is basic, prerequisite, tied mission, related mission, main targets, then
  // rewards. pre, whileGroup and related may be null, and basic may be null if its guarded build
  // fails.
  return detail_blocks::buildDetailBody({basic, pre, whileGroup, related, main, rewardsGroup});
}
