#include "domain/buildsim/engine/solver.h"

#include <algorithm>

#include "base/buildsim/records/search_log.h"

namespace {

constexpr int kSolved = 0;
constexpr int kOutOfSlots = 1;
constexpr int kNoCombination = -1;
// Broken input or a cancel: the whole solve ends without a solution.
constexpr int kAbort = -2;

// The solver only fills slots of sizes 1-3.
constexpr std::int64_t kLargestSize = 3;

// The slot kind a decoration goes into (0 weapon-kind, 1 armour-kind), or -1 for neither.
int kindOf(const GemPrepareData& decor) {
  return decor.decorType == 0 || decor.decorType == 1 ? static_cast<int>(decor.decorType) : -1;
}

std::int64_t firstSizeOf(const GemPrepareData& decor) {
  return std::max<std::int64_t>(decor.gemSize, 1);
}

}  // namespace

std::string Skill::toString() const {
  return std::string(name) + " #" + std::to_string(id);
}

std::string DecorSlot::mark() const {
  if (kind == Kind::kUnique) return "U";
  std::string out = "G";
  out += std::to_string(candidateIndex);
  return out;
}

std::string DecorSlot::toString() const {
  return decor && decor->name ? *decor->name : mark();
}

namespace {

std::size_t stockSlotOf(std::int64_t gemId, std::size_t mask) {
  // Fibonacci hashing spreads both the small positive ids and the negative template ids.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(gemId) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

}  // namespace

void DecorStock::clear() {
  entries_.clear();
  if (++generation_ == 0) {
    // The counter wrapped: old slots could look current again.
    for (auto& slot : index_) slot.generation = 0;
    generation_ = 1;
  }
}

void DecorStock::set(const GemPrepareData& decor, std::int64_t count) {
  const int index = indexOf(decor.gemId);
  if (index >= 0) {
    entries_[static_cast<std::size_t>(index)] = {&decor, count};
    return;
  }
  entries_.push_back({&decor, count});
  // At most half full, so a probe always ends at a free slot.
  if (index_.size() < 2 * entries_.size()) {
    growIndex();
  } else {
    insertIndex(decor.gemId, static_cast<int>(entries_.size() - 1));
  }
}

void DecorStock::insertIndex(std::int64_t gemId, int entry) {
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = stockSlotOf(gemId, mask);
  while (index_[slot].generation == generation_) slot = (slot + 1) & mask;
  index_[slot] = {gemId, generation_, entry};
}

void DecorStock::growIndex() {
  std::size_t size = index_.empty() ? 64 : index_.size();
  while (size < 2 * entries_.size()) size *= 2;
  index_.assign(size, IndexSlot{});
  for (std::size_t i = 0; i < entries_.size(); ++i)
    insertIndex(entries_[i].decor->gemId, static_cast<int>(i));
}

int DecorStock::indexOf(std::int64_t gemId) const {
  if (index_.empty()) return -1;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = stockSlotOf(gemId, mask); index_[slot].generation == generation_;
       slot = (slot + 1) & mask) {
    if (index_[slot].gemId == gemId) return index_[slot].entry;
  }
  return -1;
}

std::int64_t DecorStock::count(std::int64_t gemId, std::int64_t fallback) const {
  const int index = indexOf(gemId);
  return index >= 0 ? entries_[static_cast<std::size_t>(index)].count : fallback;
}

// Everything below is indexed by small integers: a general skill by its position in the input
// ("general index"), a decoration by its stock entry, a depth by its position in the skill order.
struct SolverWorkspace::Impl {
  struct Candidate {
    const GemPrepareData* decor = nullptr;
    int stock = -1;
    // Template index, or -1 for a real decoration.
    int templateIndex = -1;
    // General index of the decoration's first and second skill, -1 when not a general skill.
    int general1 = -1;
    int general2 = -1;
    std::int64_t level1 = 0;
    std::int64_t level2 = 0;
    // Its level of the skill of its depth.
    std::int64_t levelHere = 0;
    int kind = -1;
    std::int64_t firstSize = 1;
    std::int64_t usefulness = 0;
  };

  struct Template {
    GemPrepareData record;
    int stock = -1;
    int skillGeneral = -1;
    std::vector<int> pooledStock;
    std::vector<const GemPrepareData*> pooled;
  };

  struct Depth {
    // The candidates in decoration-list order; templates hold their index until every template
    // of the solve exists.
    std::vector<Candidate> prepared;
    std::vector<int> templates;
    bool broken = false;
    // This visit's candidates by usefulness, as indices into `prepared`.
    std::vector<int> sorted;
    // One candidate index per copy placed at this depth, in placement order.
    std::vector<std::size_t> stack;
  };

  std::vector<Skill> generalSkills;
  std::vector<std::int64_t> need;
  std::vector<int> skillOrder;
  std::vector<Depth> depths;
  std::size_t depthCount = 0;
  std::vector<Template> templates;
  std::size_t templateCount = 0;
  std::vector<DecorSlot> placed;
  Solver::FreeSlots slots{};

  void reset() {
    generalSkills.clear();
    need.clear();
    skillOrder.clear();
    depthCount = 0;
    templateCount = 0;
    placed.clear();
  }

  int generalIndexOf(std::int64_t skillId) const {
    if (skillId == 0) return -1;
    for (std::size_t i = 0; i < generalSkills.size(); ++i) {
      if (generalSkills[i].id == skillId) return static_cast<int>(i);
    }
    return -1;
  }

  std::int64_t needOf(int general) const {
    return general >= 0 ? need[static_cast<std::size_t>(general)] : 0;
  }
};

SolverWorkspace::SolverWorkspace() : impl_(std::make_unique<Impl>()) {}
SolverWorkspace::~SolverWorkspace() = default;

Solver::Solver(const SkillNeeds& skillNeeds, DecorStock& decorStock, FreeSlots& freeSlots,
               const DecorMap& uniqueDecors, const DecorListMap& normalDecors, SolverWorkspace* workspace,
               const std::atomic<bool>* cancel)
    : skillNeeds_(skillNeeds),
      decorStock_(decorStock),
      freeSlots_(freeSlots),
      uniqueDecors_(uniqueDecors),
      normalDecors_(normalDecors),
      ownWorkspace_(workspace ? nullptr : std::make_unique<SolverWorkspace>()),
      w_(*(workspace ? workspace : ownWorkspace_.get())->impl_),
      cancel_(cancel) {}

Solver::~Solver() = default;

const std::vector<DecorSlot>& Solver::placedDecors() const {
  return w_.placed;
}

const std::vector<const GemPrepareData*>* Solver::pooledBy(std::int64_t templateId) const {
  for (std::size_t i = 0; i < w_.templateCount; ++i) {
    if (w_.templates[i].record.gemId == templateId) return &w_.templates[i].pooled;
  }
  return nullptr;
}

bool Solver::solve() {
  w_.reset();
  const auto stock = decorStock_.entries();

  // Skills with a single decoration take it at once, one copy per missing level; the rest are
  // searched.
  for (const auto& [skill, missing] : skillNeeds_) {
    const auto unique = uniqueDecors_.find(skill.id);
    if (unique == uniqueDecors_.end()) {
      w_.generalSkills.push_back(skill);
      w_.need.push_back(missing);
      continue;
    }
    const GemPrepareData& decor = unique->second;
    const int entry = decorStock_.indexOf(decor.gemId);
    if (entry < 0) {
      searchLog().warning("decoration solver: no stock for decoration " + std::to_string(decor.gemId));
      return false;
    }
    std::int64_t& copies = stock[static_cast<std::size_t>(entry)].count;
    if (copies < missing) return false;
    std::int64_t toPlace = missing;
    const int kind = kindOf(decor);
    for (std::int64_t size = firstSizeOf(decor); kind >= 0 && size <= kLargestSize && toPlace > 0; ++size) {
      std::int64_t& free = freeSlots_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(size)];
      const std::int64_t taken = std::min(free, toPlace);
      if (taken <= 0) continue;
      free -= taken;
      copies -= taken;
      toPlace -= taken;
      for (std::int64_t i = 0; i < taken; ++i) {
        w_.placed.push_back({&decor, decor.gemSize, DecorSlot::Kind::kUnique, 0});
      }
    }
    if (toPlace > 0) return false;
  }

  // The general skills by missing level, smallest first; equal needs keep their input order.
  // (An insertion sort: a handful of skills, and no buffer to allocate as std::stable_sort does.)
  for (std::size_t i = 0; i < w_.generalSkills.size(); ++i) {
    const std::int64_t need = w_.need[i];
    w_.skillOrder.push_back(static_cast<int>(i));
    std::size_t j = i;
    while (j > 0 && need < w_.need[static_cast<std::size_t>(w_.skillOrder[j - 1])]) {
      w_.skillOrder[j] = w_.skillOrder[j - 1];
      --j;
    }
    w_.skillOrder[j] = static_cast<int>(i);
  }

  if (!prepareDepths()) return false;
  w_.slots = freeSlots_;
  if (handleSkill(0) != kSolved) return false;

  // Templates get their names only when they are handed out.
  for (std::size_t t = 0; t < w_.templateCount; ++t) {
    auto& tmpl = w_.templates[t];
    const Skill& skill = w_.generalSkills[static_cast<std::size_t>(tmpl.skillGeneral)];
    tmpl.record.name = std::string(skill.name) + "+" + std::to_string(tmpl.record.skillLevel1) + " ·X珠【" +
                       std::to_string(tmpl.record.gemSize) + "】";
  }
  return true;
}

// The candidate lists depend only on which skills are general, which does not change during a
// solve: they are made once here, and each visit of a depth only refreshes the template counts
// and the order. A depth whose input is broken fails the solve only when it is visited.
bool Solver::prepareDepths() {
  if (w_.depths.size() < w_.skillOrder.size()) w_.depths.resize(w_.skillOrder.size());
  w_.depthCount = w_.skillOrder.size();
  for (std::size_t depth = 0; depth < w_.depthCount; ++depth) prepareSkillGems(depth);

  // Every template exists now, so their records stay put: link them.
  for (std::size_t t = 0; t < w_.templateCount; ++t) {
    auto& tmpl = w_.templates[t];
    decorStock_.set(tmpl.record, 0);
    tmpl.stock = decorStock_.indexOf(tmpl.record.gemId);
  }
  for (std::size_t depth = 0; depth < w_.depthCount; ++depth) {
    for (auto& candidate : w_.depths[depth].prepared) {
      if (candidate.templateIndex < 0) continue;
      const auto& tmpl = w_.templates[static_cast<std::size_t>(candidate.templateIndex)];
      candidate.decor = &tmpl.record;
      candidate.stock = tmpl.stock;
    }
  }
  return true;
}

void Solver::prepareSkillGems(std::size_t depth) {
  auto& d = w_.depths[depth];
  d.prepared.clear();
  d.templates.clear();
  d.broken = false;
  const int skillGeneral = w_.skillOrder[depth];
  const std::int64_t skillId = w_.generalSkills[static_cast<std::size_t>(skillGeneral)].id;
  const auto list = normalDecors_.find(skillId);
  if (list == normalDecors_.end() || list->second.empty()) {
    d.broken = true;
    return;
  }
  for (const GemPrepareData& decor : list->second) {
    const int general1 = w_.generalIndexOf(decor.skillId1);
    const int general2 = w_.generalIndexOf(decor.skillId2);
    if (general1 < 0 && general2 < 0) continue;
    const int entry = decorStock_.indexOf(decor.gemId);
    if (entry < 0) {
      d.broken = true;
      return;
    }
    SolverWorkspace::Impl::Candidate candidate;
    candidate.kind = kindOf(decor);
    candidate.firstSize = firstSizeOf(decor);
    if (general1 >= 0 && (general2 >= 0 || decor.skillId2 == 0)) {
      candidate.decor = &decor;
      candidate.stock = entry;
      candidate.general1 = general1;
      candidate.general2 = general2;
      candidate.level1 = decor.skillLevel1;
      candidate.level2 = decor.skillLevel2;
    } else {
      // Only one of its skills is wanted here: it joins the template of that skill and level,
      // which pools every such decoration.
      const bool first = general1 >= 0;
      const std::int64_t templSkill = first ? decor.skillId1 : decor.skillId2;
      const std::int64_t templLevel = first ? decor.skillLevel1 : decor.skillLevel2;
      const std::int64_t templId = -(templSkill * 10 + templLevel);
      std::size_t t = 0;
      while (t < w_.templateCount && w_.templates[t].record.gemId != templId) ++t;
      if (t == w_.templateCount) {
        if (w_.templates.size() <= t) w_.templates.emplace_back();
        auto& tmpl = w_.templates[t];
        ++w_.templateCount;
        tmpl.record.gemId = templId;
        tmpl.record.gemSize = decor.gemSize;
        tmpl.record.skillId1 = templSkill;
        tmpl.record.skillLevel1 = templLevel;
        tmpl.record.skillId2 = 0;
        tmpl.record.skillLevel2 = 0;
        tmpl.record.decorType = decor.decorType;
        tmpl.record.name.reset();
        tmpl.skillGeneral = first ? general1 : general2;
        tmpl.pooledStock.clear();
        tmpl.pooled.clear();
      }
      auto& tmpl = w_.templates[t];
      if (std::find(tmpl.pooledStock.begin(), tmpl.pooledStock.end(), entry) == tmpl.pooledStock.end()) {
        tmpl.pooledStock.push_back(entry);
        tmpl.pooled.push_back(&decor);
      }
      // Later decorations of the same key only add their copies.
      if (std::find(d.templates.begin(), d.templates.end(), static_cast<int>(t)) != d.templates.end())
        continue;
      d.templates.push_back(static_cast<int>(t));
      candidate.templateIndex = static_cast<int>(t);
      candidate.general1 = tmpl.skillGeneral;
      candidate.level1 = templLevel;
      candidate.kind = kindOf(tmpl.record);
      candidate.firstSize = firstSizeOf(tmpl.record);
    }
    const GemPrepareData& placedAs = *(
        candidate.templateIndex >= 0 ? &w_.templates[static_cast<std::size_t>(candidate.templateIndex)].record
                                     : &decor);
    candidate.levelHere = placedAs.skillId1 == skillId   ? placedAs.skillLevel1
                          : placedAs.skillId2 == skillId ? placedAs.skillLevel2
                                                         : 0;
    d.prepared.push_back(candidate);
  }
}

bool Solver::anyFreeSlot() const {
  for (const auto& kind : w_.slots) {
    if (kind[1] + kind[2] + kind[3] > 0) return true;
  }
  return false;
}

int Solver::handleSkill(std::size_t depth) {
  bool anyNeed = false;
  for (std::int64_t n : w_.need) anyNeed = anyNeed || n > 0;
  if (!anyNeed) return kSolved;
  if (!anyFreeSlot()) return kOutOfSlots;
  if (depth >= w_.depthCount) return kNoCombination;
  const int skillGeneral = w_.skillOrder[depth];
  if (w_.need[static_cast<std::size_t>(skillGeneral)] < 1) return handleSkill(depth + 1);

  auto& d = w_.depths[depth];
  if (d.broken) {
    searchLog().warning("decoration solver: no usable decoration list for skill " +
                        std::to_string(w_.generalSkills[static_cast<std::size_t>(skillGeneral)].id));
    return kAbort;
  }

  // A template stands for the copies its decorations have now.
  const auto stock = decorStock_.entries();
  for (int t : d.templates) {
    const auto& tmpl = w_.templates[static_cast<std::size_t>(t)];
    std::int64_t sum = 0;
    for (int pooled : tmpl.pooledStock) sum += stock[static_cast<std::size_t>(pooled)].count;
    stock[static_cast<std::size_t>(tmpl.stock)].count = sum;
  }
  // Most useful first; equal usefulness keeps list order (a stable insertion sort: the lists are
  // a handful long).
  for (auto& c : d.prepared) {
    c.usefulness = std::min(c.level1, w_.needOf(c.general1)) + std::min(c.level2, w_.needOf(c.general2)) + 1;
  }
  d.sorted.resize(d.prepared.size());
  for (std::size_t i = 0; i < d.sorted.size(); ++i) {
    const int moving = static_cast<int>(i);
    const std::int64_t usefulness = d.prepared[i].usefulness;
    std::size_t j = i;
    while (j > 0 && d.prepared[static_cast<std::size_t>(d.sorted[j - 1])].usefulness < usefulness) {
      d.sorted[j] = d.sorted[j - 1];
      --j;
    }
    d.sorted[j] = moving;
  }

  d.stack.clear();
  std::size_t start = 0;
  for (;;) {
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) return kAbort;
    if (fillGemTillSkillFull(start, depth)) {
      const int deeper = handleSkill(depth + 1);
      if (deeper == kSolved || deeper == kAbort) return deeper;
    }
    if (d.stack.empty()) return kNoCombination;
    start = takeBack(depth) + 1;
    while (start >= d.sorted.size()) {
      if (d.stack.empty()) return kNoCombination;
      start = takeBack(depth) + 1;
    }
  }
}

bool Solver::fillGemTillSkillFull(std::size_t start, std::size_t depth) {
  auto& d = w_.depths[depth];
  const auto stock = decorStock_.entries();
  const std::size_t skillGeneral = static_cast<std::size_t>(w_.skillOrder[depth]);
  std::int64_t c = w_.need[skillGeneral];
  for (std::size_t a = start; a < d.sorted.size(); ++a) {
    const auto& candidate = d.prepared[static_cast<std::size_t>(d.sorted[a])];
    // A level below 1 would mean a list entry that does not carry the skill: it cannot help.
    if (candidate.levelHere < 1 || candidate.kind < 0) continue;
    const std::int64_t wanted = c > 0 ? (c + candidate.levelHere - 1) / candidate.levelHere : 0;
    const std::int64_t allowed = std::min(wanted, stock[static_cast<std::size_t>(candidate.stock)].count);
    std::int64_t placed = 0;
    auto& free = w_.slots[static_cast<std::size_t>(candidate.kind)];
    for (std::int64_t size = candidate.firstSize; size <= kLargestSize && placed < allowed; ++size) {
      const std::int64_t put = std::min(free[static_cast<std::size_t>(size)], allowed - placed);
      if (put <= 0) continue;
      free[static_cast<std::size_t>(size)] -= put;
      placed += put;
      for (std::int64_t i = 0; i < put; ++i) {
        w_.placed.push_back({candidate.decor, size, DecorSlot::Kind::kGeneral, static_cast<std::int32_t>(a)});
      }
    }
    if (placed > 0) {
      if (candidate.general1 >= 0)
        w_.need[static_cast<std::size_t>(candidate.general1)] -= placed * candidate.level1;
      if (candidate.general2 >= 0)
        w_.need[static_cast<std::size_t>(candidate.general2)] -= placed * candidate.level2;
      stock[static_cast<std::size_t>(candidate.stock)].count -= placed;
      for (std::int64_t i = 0; i < placed; ++i) d.stack.push_back(a);
      c = w_.need[skillGeneral];
      if (c > 0 && !anyFreeSlot()) return false;
    }
    if (c < 1) return true;
  }
  return false;
}

std::size_t Solver::takeBack(std::size_t depth) {
  auto& d = w_.depths[depth];
  const std::size_t index = d.stack.back();
  d.stack.pop_back();
  const DecorSlot slot = w_.placed.back();
  w_.placed.pop_back();
  const auto& candidate = d.prepared[static_cast<std::size_t>(d.sorted[index])];
  if (candidate.general1 >= 0) w_.need[static_cast<std::size_t>(candidate.general1)] += candidate.level1;
  if (candidate.general2 >= 0) w_.need[static_cast<std::size_t>(candidate.general2)] += candidate.level2;
  decorStock_.entries()[static_cast<std::size_t>(candidate.stock)].count += 1;
  w_.slots[static_cast<std::size_t>(candidate.kind)][static_cast<std::size_t>(slot.slotSize)] += 1;
  return index;
}
