/*
 * Builds the skills card from the preset's skill conditions. skill_option orders the skills and
 * counts them by group, and each group gets a header and a grid of skill cells. A cell has an icon
 * whose tick removes the skill, and a name coloured by how its level compares with the skill's
 * caps. It also has a level line whose pips set the level through simulator_skill_choice. Removing
 * a skill calls onEdit and rebuilds the card through refresher(), while a pip change calls
 * edited(). bubbleHtml supplies the tooltip over a pip.
 */
#include "features/pages/build/options/build_option_skills.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/data/printf_format.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/simulator_skill_choice.h"
#include "domain/gamedata/skill_row.h"
#include "domain/pages/build/picker_urls.h"
#include "domain/pages/build/skill_option_model.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/build_options.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_build_metrics.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/nav.h"

namespace {

std::int64_t groupOf(std::int64_t skillId) {
  const DataTDRow* row = summary_rows::skillRow(skillId);
  // A skill without a row falls into group 0.
  return row ? summary_rows::skillCategory(*row) : 0;
}

std::int64_t intOf(const TdValue* cell) {
  // A null cell, or one holding a non-integer value, yields 0.
  const auto* value = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return value ? *value : 0;
}

TextStyle labelStyle(skill_option::Label label) {
  const AppStyleSetting& theme = AppTheme::cur();
  switch (label) {
    case skill_option::Label::excluded:
      return theme.skillLevelNone;
    case skill_option::Label::over:
      return theme.skillLevelOver;
    case skill_option::Label::highest:
      return theme.skillLevelMax;
    case skill_option::Label::normal:
      break;
  }
  // Label::normal breaks out of the switch to the plain level style.
  return theme.skillLevel;
}

// The dark cover over the level line of an excluded skill; taps go through to the line.
QWidget* excludedCover() {
  const SkillOptionStyle& st = st::skillOption;
  BoxDecoration d;
  d.fill = palette::shadeChip;
  d.borderWidth = st.coverBorder;
  d.borderColor = SharedColor::primaryColor;
  d.radii = BoxDecoration::all(st.coverRadius);
  OutlinedText::Options o;
  o.strokeWidth = st.coverStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.style = TextStyle().withColor(palette::skillExcluded).withSize(st.coverTextPx).withWeight(st.coverWeight);
  auto* word = new OutlinedText(option_texts::tr("loc_qyrn_exclude", "排除"), o);
  auto* cover = new DecoratedBox(word, d);
  cover->setObjectName("excludedCover");
  cover->setAttribute(Qt::WA_TransparentForMouseEvents);
  return cover;
}

QWidget* groupHeader(std::int64_t group) {
  OutlinedText::Options o;
  o.strokeWidth = st::skillOption.groupStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.style = AppTheme::cur().label.withColor(SharedColor::contrastColor);
  auto* title = new OutlinedText(QString::fromStdString(Local::getSkillGroupName(group)), o);
  auto* header = option_texts::column({shared_widgets::buildHorizontalDivider(title)}, 0);
  header->layout()->setContentsMargins(st::skillOption.groupHeaderPadding);
  return header;
}

}  // namespace

QString BuildOptionSkills::bubbleHtml(std::int64_t skillId, int levelIndex) {
  const DataTDRow* row = summary_rows::skillRow(skillId);
  // A skill without a row counts as group 0 here, so its info is shown.
  const std::int64_t group = row ? summary_rows::skillCategory(*row) : 0;
  const std::string name = Local::getSkillName(skillId);
  // Series and group skills describe themselves by level only.
  const std::string info = group == 1 || group == 2 ? std::string() : Local::getSkillInfo(skillId);
  // A span in the tip's colour and size around `inner`, a printf format.
  const auto span = [](const QColor& colour, const char* inner) {
    // The returned text leaves the style attribute open, and `inner` closes it, e.g.
    // "\">%s</span>…".
    return "<span style=\"color:" + palette::css(colour).toStdString() +
           ";font-size:" + std::to_string(st::skillTip.paragraphTextPx) + "px" + inner;
  };
  const std::string paragraph = "<p>" + span(palette::tipText, "\">%s</span><br/></p>");
  // Name and info each fill the %s of the same paragraph, so an empty info still gives an empty
  // paragraph.
  std::string text = PrintfFormat::formatOrKeep(paragraph, FormatArgs{name}) +
                     PrintfFormat::formatOrKeep(paragraph, FormatArgs{info}) + "<br/>";
  // A negative level index is the excluded state: a bold warning replaces the level text.
  if (levelIndex < 0) {
    text += PrintfFormat::formatOrKeep(
        "<p>" + span(palette::tipWarning, ";font-weight:bold\">%s</span></p>"),
        FormatArgs{Local::tr("loc_qyrn_exclude_skill_info",
                             {.def = "将排除此技能及相关的所有装备，搜索结果中将不包括此技能！"})});
  } else {
    // The row maps index i to the displayed level of activation i + 1. An index at or past the
    // row's level count, or a missing row, falls back to i + 1, e.g. index 2 of a two-level row
    // shows Lv.3.
    const std::int64_t level = row && levelIndex < SkillRow::levelActivateNum(*row)
                                   ? SkillRow::getActivateSkillShowLevel(*row, levelIndex + 1)
                                   : levelIndex + 1;
    text += PrintfFormat::formatOrKeep("<p>" + span(palette::tipText, "\"><b>Lv.%d</b> %s</span></p>"),
                                       FormatArgs{level, Local::getSkillLevelInfo(skillId, levelIndex + 1)});
  }
  return QString::fromStdString(text);
}

void BuildOptionSkills::removeSkill(std::int64_t skillId) {
  auto& skills = preset().skill;
  // Null conditions are skipped, and only the first condition with this id is removed.
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const SkillConditionPtr& c) { return c && c->skillId == skillId; });
  if (it == skills.end()) return;
  skills.erase(it);
  // The change is saved before the card is rebuilt, so the rebuilt card no longer shows the cell.
  onEdit();
  refresher().rebuild();
}

void BuildOptionSkills::setPips(std::int64_t skillId, int pips) {
  // The pip count goes to simulator_skill_choice::choose with the flag true, and the preset's
  // condition changes there.
  simulator_skill_choice::choose(preset(), skillId, true, pips);
  edited();
}

QWidget* BuildOptionSkills::buildSkillItem(std::int64_t skillId, std::int64_t level) {
  const SkillOptionStyle& st = st::skillOption;
  auto* cell = new QWidget();
  cell->setAttribute(Qt::WA_TranslucentBackground);
  // Skill id 0 gives an empty transparent cell, which still takes a place in the grid.
  if (skillId == 0) return cell;
  const DataTDRow* row = summary_rows::skillRow(skillId);

  auto* iconBox = new StackBox();
  // Without a row there is no icon, only the tick.
  if (row) {
    QWidget* icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*row));
    icon->setFixedSize(st.icon, st.icon);
    iconBox->addLayer(icon, Qt::AlignCenter);
  }
  auto* tick = new SharedCheckBox(true);
  tick->setFixedSize(st.check, st.check);
  iconBox->addLayer(tick, Qt::AlignRight | Qt::AlignBottom);
  iconBox->setFixedSize(st.frame, st.frame);
  // A tap anywhere on the icon or tick removes the skill.
  auto* iconTap = new TapArea(iconBox, [this, skillId] { removeSkill(skillId); });
  iconTap->setObjectName("skillRemove");

  // A skill without level rows has no highest level (its accessor throws for it).
  const bool hasLevels = row && SkillRow::levelActivateNum(*row) > 0;
  // With level rows, the label compares the level with the cap maximum and the last capped level.
  // Otherwise it uses −1 as the last level and a cap maximum of 0 when there is no row.
  const skill_option::Label label =
      hasLevels ? skill_option::labelFor(level, SkillRow::levelCapMax(*row),
                                         intOf(SkillRow::levelCapLastLevel(*row)))
                : skill_option::labelFor(level, row ? SkillRow::levelCapMax(*row) : 0, -1);
  OutlinedText::Options o;
  o.strokeWidth = st.nameStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = labelStyle(label);
  QString text = QString::fromStdString(Local::getSkillName(skillId));
  // Level 0 shows the name alone, with no number.
  if (level != 0) text += " " + QString::number(level);
  auto* name = new OutlinedText(text, o);
  name->setObjectName("skillLabel");
  // A tap on the name opens the skill chooser with this skill.
  auto* nameTap = new TapArea(name, [skillId] { Nav::navigate(picker_urls::skill(skillId)); });

  auto* first = new QHBoxLayout();
  kit_detail::noMargins(first);
  first->setSpacing(st.nameGap);
  first->addWidget(iconTap);
  first->addWidget(nameTap, 1);

  auto* column = new QVBoxLayout(cell);
  kit_detail::flush(column);
  column->addLayout(first);
  // A skill without a row gets no level line.
  if (row) {
    SkillPointLine::Options lineOptions;
    lineOptions.bubbleCallback = [skillId](int levelIndex) -> QWidget* {
      QWidget* html = SharedGame::buildRubyText(bubbleHtml(skillId, levelIndex));
      html->setFixedWidth(st::skillLevelTip.width);
      return html;
    };
    // The stored level is turned into the pip position the line starts at.
    const auto pips = static_cast<int>(SkillRow::getActivateSkillLevelIndex(*row, level));
    auto* line = new SkillPointLine(
        static_cast<int>(SkillRow::levelActivateNum(*row)),
        [this, skillId](bool, int value) { setPips(skillId, value); }, true, pips, lineOptions);
    line->setObjectName("skillPips");
    auto* lineBox = new StackBox();
    lineBox->addLayer(line);
    // Level 0 is the excluded state, so the cover is laid over the pips.
    if (level == 0) lineBox->addLayer(excludedCover());
    // The width is fixed, and the height follows the line's size hint.
    lineBox->setFixedSize(st.pipsWidth, line->sizeHint().height());
    auto* second = new QHBoxLayout();
    second->setContentsMargins(st.pipsIndent, 0, 0, 0);
    second->addWidget(lineBox);
    second->addStretch(1);
    column->addLayout(second);
  }
  return cell;
}

BuildOptionWidget* BuildOptionSkills::build(SimulatorPreset& preset) {
  // The body reads the skill list through this pointer when the body is built, not a snapshot, so
  // the preset must outlive the card.
  SimulatorPreset* conditions = &preset;
  return card(
      option_texts::tr("loc_qyrn_activated_skills", "发动技能"),
      [this, conditions] {
        const skill_option::Pairs display = skill_option::displayOrder(conditions->skill, groupOf);
        auto* body = option_texts::column({});
        QLayout* layout = body->layout();
        std::size_t next = 0;
        // `next` walks the display list across groups, so each group takes the next `count`
        // entries, e.g. counts 2 and 1 take entries 0–1 and then entry 2. The size check stops
        // early if the counts exceed the list.
        for (const auto& [group, count] : skill_option::countGroups(display, groupOf)) {
          // Groups with no skills get no header.
          if (count == 0) continue;
          layout->addWidget(groupHeader(group));
          QList<QWidget*> cells;
          for (std::int64_t i = 0; i < count && next < display.size(); ++i, ++next) {
            cells.push_back(buildSkillItem(display[next].first, display[next].second));
          }
          layout->addWidget(new DynamicGrid(cells, st::skillOption.cellWidth));
        }
        layout->addWidget(option_texts::explanation(option_texts::tr(
            "loc_qyrn_select_skills_info", "选择要发动的技能及其对应的等级；如果等级为0代表排除该技能。")));
        layout->addWidget(option_texts::explanation(
            option_texts::tr("loc_qyrn_select_skills_info2", "武器技能及对应装饰品只能使用武器插槽！"),
            AppTheme::cur().body.withColor(palette::skillWarning)));
        // The tip appears only when there is no skill condition at all.
        if (conditions->skill.empty()) {
          QWidget* tip = option_texts::explanation(
              option_texts::tr("loc_qyrn_select_skills_tips", "※ 必须设置至少1个发动技能才能搜索到配装喔！"),
              AppTheme::cur().optionHighlight);
          tip->setObjectName("skillsTip");
          layout->addWidget(tip);
        }
        layout->addWidget(
            build_options::buildMainStyleButton([] { Nav::navigate(picker_urls::skill()); },
                                                option_texts::tr("loc_qyrn_select_skills", "选择技能")));
        return body;
      },
      [] { Nav::navigate(picker_urls::skill()); }, SharedColor::primaryColorActive);
}

void BuildOptionSkills::assignDefault(SimulatorPreset& preset) {
  // The default has no skill conditions.
  preset.skill.clear();
}
