// A result card's skills and decorations boxes and its figures.
#pragma once

#include "domain/buildsim/summaries/gear_build_summary.h"

class CardParts;
class QVBoxLayout;

namespace result_card {

// The skills `summary` reaches on the weapon side or the other, each against its wanted level.
void addSkillsBox(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary, bool weapon);

// The decorations of `build` on the weapon side or the other, with their counts.
void addDecorsBox(CardParts& parts, QVBoxLayout& column, const GearBuild& build, bool weapon);

// The resistances, the free slots by size and kind, and the defence.
void addStatsBlock(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary);

}  // namespace result_card
