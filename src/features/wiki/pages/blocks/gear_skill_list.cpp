/*
 * Builds a piece of gear's skill list as a column of related entries from the skillcommondata
 * table. Each entry carries its level either as a separate bold suffix widget or folded into the
 * displayed name. An empty list gives a single "none" sub-heading in place of the column.
 */
#include "features/wiki/pages/blocks/gear_skill_list.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// " n" after a gear skill's name.
struct GearSkillLevelStyle {
  int skillLevelTextPx = tok::textLarge;
  int skillLevelWeight = 700;
};
constexpr GearSkillLevelStyle kGearSkillLevelStyle{};

// Example: level 3 gives the text " 3". The leading space separates it from the skill name it
// follows.
QWidget* levelSuffix(std::int64_t level) {
  AutoSizeText::Options options;
  const GearSkillLevelStyle& st = kGearSkillLevelStyle;
  options.style = TextStyle{}
                      .withSize(st.skillLevelTextPx)
                      .withWeight(st.skillLevelWeight)
                      .withColor(SharedColor::primaryColor);
  options.minFontSize = st.skillLevelTextPx;  // never shrinks
  options.maxLines = 1;
  auto* text = new AutoSizeText(QStringLiteral(" ") + QString::number(level), options);
  text->setObjectName("skillLevelSuffix");
  return text;
}

}  // namespace

namespace detail_blocks {

QWidget* buildGearSkillList(const std::vector<GearSkillEntry>& skills, GearSkillLevel level) {
  if (skills.empty()) {
    QWidget* none =
        SharedGame::buildDetailSubGroup(QString::fromStdString(Local::tr("loc_common_none", {.def = "无"})));
    none->setObjectName("noSkills");
    return none;
  }
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("gearSkills");
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  for (const GearSkillEntry& skill : skills) {
    RelatedEntryOptions options;
    if (level == GearSkillLevel::suffix) {
      options.nameSuffix = levelSuffix(skill.level);
    } else {
      // The level is copied into the lambda so that nameMod holds its own value and does not
      // depend on the loop variable outliving this iteration. For example, level 5 turns a name N
      // into "N Lv.5".
      const std::int64_t shown = skill.level;
      options.nameMod = [shown](const QString& name) {
        return name + QStringLiteral(" Lv.") + QString::number(shown);
      };
    }
    layout->addWidget(SharedGame::buildRelatedEntry(skill.skillId, "skillcommondata", options));
  }
  return column;
}

}  // namespace detail_blocks
