// Missions, quests, their layouts and rates, rewards, hunter rank, NPC missions.
#include <algorithm>
#include <map>
#include <set>

#include "describe.h"
#include "gamedata_ids.h"
#include "world.h"

namespace {
// Mission ids are kMissionBase + 1 + index, so the first mission is 100001 and ids rise in list
// order.
constexpr std::int64_t kMissionBase = 100000;
}

// Reads w.monsters, w.npcIds and w.sizes, so the roster must be generated before this runs;
// everything it makes comes from the "quests" random stream.
void generateQuests(World& w) {
  Rng rng = w.rng("quests");
  const Sizes& z = w.sizes;
  // The small set gets 4 difficulties and 2 multi-rates; the others get 20 and 6.
  const bool small = w.sizeClass == SizeClass::Small;

  // Rates first: layouts name them.
  const int difficulties = small ? 4 : 20, multiRates = small ? 2 : 6;
  for (int i = 0; i < multiRates; ++i) w.multiRateIds.push_back(1 + i);
  for (int i = 0; i < difficulties; ++i) w.difficultyIds.push_back(1 + i);

  std::vector<const Monster*> large;
  for (const auto& m : w.monsters)
    if (m.sizeClass == 0) large.push_back(&m);

  // Missions; about 70 % of them are quests, the others NPC missions and story steps.
  std::vector<int> questFlags(z.missions, 0);
  // Exactly z.quests of the z.missions flags are set before the shuffle, so z.quests must not
  // exceed z.missions.
  for (int i = 0; i < z.quests; ++i) questFlags[i] = 1;
  rng.shuffle(questFlags);
  std::int64_t nextGroup = 1;
  for (int i = 0; i < z.missions; ++i) {
    Mission m;
    m.id = kMissionBase + 1 + i;
    m.isQuest = questFlags[i] != 0;
    // Group ids come from the shared counter nextGroup, so no two missions share a group.
    const int groups = static_cast<int>(rng.range(1, 2));
    for (int g = 0; g < groups; ++g) {
      const std::int64_t group = nextGroup++;
      m.bosszako.push_back(group);
      // The first group sometimes has no layout rows: the quest page then uses the next one.
      const bool empty = g == 0 && groups == 2 && rng.chance(0.5);
      if (empty) continue;
      // Each row takes a value from 1000 to 1500, a rate from 90 to 125 and a difficulty id, which
      // is why the difficulty ids have to exist already.
      const int rows = static_cast<int>(rng.range(1, 3));
      for (int r = 0; r < rows; ++r)
        w.layouts.push_back({group, 1000 + rng.range(0, 500), static_cast<int>(rng.range(90, 125)),
                             rng.pick(w.difficultyIds)});
    }
    w.missions.push_back(m);
  }
  for (auto& m : w.missions) {
    // weighted returns an index, so a mission opens 0, 1 or 2 missions with weights 50/35/15. This
    // is a second pass because a mission may name any mission, including a later one or itself.
    const int opens = static_cast<int>(rng.weighted({50, 35, 15}));
    for (int k = 0; k < opens; ++k) m.opens.push_back(w.missionId(rng.index(w.missions.size())));
    m.whileMission = rng.chance(0.2) ? w.missionId(rng.index(w.missions.size())) : 0;
  }

  // Quests.
  bool unknownSource = false;
  std::map<std::string, int> titleRepeats;
  // Stages are the first z.maps entries of kStages, so z.maps must not exceed its length.
  std::vector<std::int64_t> stages(std::begin(kStages), std::begin(kStages) + z.maps);
  for (const auto& m : w.missions) {
    if (!m.isQuest) continue;
    Quest q;
    q.id = m.id;
    q.premission = rng.chance(0.3) ? w.missionId(rng.index(w.missions.size())) : 0;
    q.type = static_cast<int>(rng.weighted({30, 20, 15, 10, 5, 8, 6, 6}));
    q.source = unknownSource ? static_cast<int>(rng.range(1, 3)) : 4;
    unknownSource = true;
    q.level = static_cast<int>(rng.range(1, 10));
    q.stage = static_cast<int>(rng.pick(stages));
    q.targetType = rng.chance(0.1) ? 5 : static_cast<int>(rng.range(0, 4));
    // Types 0 to 2 get one or two targets; the other types get none or one.
    const int targets = q.type <= 2 ? static_cast<int>(rng.range(1, 2)) : static_cast<int>(rng.range(0, 1));
    // Layout rows of this mission give the story target ids.
    std::vector<std::int64_t> storyTargets;
    // Collects the story values of every layout row in this mission's groups; when there are none,
    // targetEm stays 0.
    for (const auto& l : w.layouts)
      if (std::find(m.bosszako.begin(), m.bosszako.end(), l.group) != m.bosszako.end())
        storyTargets.push_back(l.storyTarget);
    const Monster* first = nullptr;
    for (int k = 0; k < targets; ++k) {
      const Monster* mon = large[rng.index(large.size())];
      if (!first) first = mon;
      q.targetEnum.push_back(mon->enumId);
      q.targetValue.push_back(q.targetType == 5 ? rng.range(10, 50) : 1);
      static const std::int64_t roles[] = {0, 1, 3};
      q.targetRole.push_back(rng.pick(roles));
      q.targetLegendary.push_back(rng.range(0, 2));
      q.targetEm.push_back(storyTargets.empty() ? 0 : rng.pick(storyTargets));
    }
    // Stays 0 when the quest drew no targets.
    q.targetMonster = first ? first->id : 0;

    Phrase title;
    std::string signature;
    // A monster title needs a type of 0 to 2 and at least one target. Otherwise, for example, type
    // 3 at level 4 gives signature "3@4", and a second such quest adds place word 201.
    if (first && q.type <= 2) {
      title.markup(emidTag(first->fullNameId)).word(WordCat::Action, q.type);
      signature = first->fullNameId + "/" + std::to_string(q.type);
    } else {
      title.word(WordCat::Action, 10 + q.type).word(WordCat::Place, q.level);
      signature = std::to_string(q.type) + "@" + std::to_string(q.level);
    }
    // A quest titled like an earlier one names a place of its own too.
    if (const int repeat = titleRepeats[signature]++; repeat > 0) title.word(WordCat::Place, 200 + repeat);
    w.texts.add(textId("Quest", "TITLE", q.id), Group::Story, TextKind::Name, std::move(title));
    Phrase client;
    if (rng.chance(0.3))
      client.markup("<REF " + personKey(rng.pick(w.npcIds)) + ">");
    else
      client.word(WordCat::Person, 200 + rng.range(0, 80));
    w.texts.add(textId("Quest", "CLIENT", q.id), Group::Story, TextKind::Name, std::move(client));
    w.texts.add(textId("Quest", "DETAIL", q.id), Group::Story, TextKind::Description,
                describe(w, rng, {.sentences = 2, .tagChance = 0.15}));
    w.texts.add(textId("Quest", "FAIL", q.id), Group::Story, TextKind::Description,
                describe(w, rng, {.minWords = 3, .maxWords = 6}));
    w.quests.push_back(std::move(q));
  }

  // Common reward tables and the quests that hand them out.
  const int tables = std::max(3, z.quests / 3);
  // There are at least 3 tables; 30 quests give 10.
  for (int t = 0; t < tables; ++t) w.commonRewardTables.push_back(1 + t);

  // NPC missions (activities) with objectives that step through missions (A, A, B, A ...).
  std::vector<std::int64_t> npcMissionPool;
  for (const auto& m : w.missions)
    if (!m.isQuest) npcMissionPool.push_back(m.id);
  // When every mission is a quest, the first mission stands in, so w.missions must not be empty.
  if (npcMissionPool.empty()) npcMissionPool.push_back(w.missions.front().id);
  std::int64_t nextObjective = 1;
  for (int i = 0; i < z.npcMissions; ++i) {
    Activity a;
    a.id = 1 + i;
    // Every third activity (i = 2, 5, 8 ...) is a side activity with no chapters.
    a.side = i % 3 == 2 ? 1 : 0;
    // Main activities share a parent chapter in runs of six indices: i = 0..5 give chapter 1.
    a.parentChapter = a.side ? -1 : 1 + i / 6;
    // i = 7 gives child chapter 3, i = 4 gives -1 and i = 9 gives 999.
    a.childChapter = a.side ? -1 : (i % 5 == 4 ? (i % 10 == 9 ? 999 : -1) : 1 + i % 5);
    w.activities.push_back(a);
    w.texts.add(textId("Activity", "NAME", a.id), Group::Story, TextKind::Name,
                Phrase().word(WordCat::Action, 20 + i % 30).word(WordCat::Place, 100 + i));
    w.texts.add(textId("Activity", "EXP", a.id), Group::Story, TextKind::Description, describe(w, rng));
    // ma and mb may be the same mission.
    const std::int64_t ma = rng.pick(npcMissionPool), mb = rng.pick(npcMissionPool);
    const std::vector<std::int64_t> steps =
        rng.chance(0.5) ? std::vector<std::int64_t>{ma, ma, mb, ma} : std::vector<std::int64_t>{ma, mb};
    for (std::int64_t mission : steps) {
      Objective o;
      // Objective ids run on across all activities.
      o.id = nextObjective++;
      o.activity = a.id;
      o.mission = mission;
      // Guide texts use keys o.id * 10 + g, so objective 3 owns 30 and 31.
      o.guides = rng.chance(0.2) ? 0 : static_cast<int>(rng.range(1, 2));
      for (int g = 0; g < o.guides; ++g)
        w.texts.add(textId("Objective", "EXP", o.id * 10 + g), Group::Story, TextKind::Description,
                    describe(w, rng, {.minWords = 3, .maxWords = 7}));
      w.objectives.push_back(o);
    }
  }
}
