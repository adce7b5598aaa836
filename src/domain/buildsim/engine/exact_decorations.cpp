#include "domain/buildsim/engine/exact_decorations.h"

#include <algorithm>
#include <array>
#include <limits>

ExactDecorations::ExactDecorations(const SearchContext& context) {
  const auto& wanted = context.wanted();
  for (const auto& skill : wanted) {
    for (const auto& [decor, allowance] : skill.decors) {
      if (!decor || allowance <= 0 || decor->gemSize > 4 || (decor->decorType != 0 && decor->decorType != 1))
        continue;
      const bool known = std::any_of(decors_.begin(), decors_.end(),
                                     [&](const Decor& d) { return d.decor->gemId == decor->gemId; });
      if (known) continue;
      Decor d;
      d.decor = decor;
      d.kind = decor->decorType == 0 ? 0 : 1;
      d.size = static_cast<int>(std::max<std::int64_t>(decor->gemSize, 1));
      d.allowance = allowance;
      for (const auto& [skillId, level] :
           {std::pair{decor->skillId1, decor->skillLevel1}, std::pair{decor->skillId2, decor->skillLevel2}}) {
        const int index = skillId == 0 ? -1 : context.wantedIndexOf(skillId);
        if (index >= 0 && level > 0) d.gives.emplace_back(index, level);
      }
      if (!d.gives.empty()) decors_.push_back(std::move(d));
    }
  }
  // Decorations carrying two wanted skills first (the choices that matter), then the smaller ones.
  std::stable_sort(decors_.begin(), decors_.end(), [](const Decor& a, const Decor& b) {
    if (a.gives.size() != b.gives.size()) return a.gives.size() > b.gives.size();
    return a.size < b.size;
  });
  counts_.assign(decors_.size(), 0);
  keys_.resize(decors_.size() + 1);
  mostPerCopy_.assign(wanted.size(), 0);
  for (const Decor& d : decors_) {
    for (const auto& [index, level] : d.gives) {
      auto& most = mostPerCopy_[static_cast<std::size_t>(index)];
      most = std::max(most, level);
    }
  }
  pairsEnd_ = static_cast<std::size_t>(
      std::find_if(decors_.begin(), decors_.end(), [](const Decor& d) { return d.gives.size() < 2; }) -
      decors_.begin());
  // singleLevels_ from the last decoration back: a row per start past the pairs.
  const std::size_t rowSize = wanted.size() * 5;
  singleLevels_.assign((decors_.size() - pairsEnd_ + 1) * rowSize, 0);
  for (std::size_t k = decors_.size(); k-- > pairsEnd_;) {
    std::int64_t* row = singleLevels_.data() + (k - pairsEnd_) * rowSize;
    std::copy_n(row + rowSize, rowSize, row);
    const Decor& d = decors_[k];
    for (const auto& [index, level] : d.gives) {
      auto& most = row[static_cast<std::size_t>(index) * 5 + static_cast<std::size_t>(d.size)];
      most = std::max(most, level);
    }
  }
  skillKind_.assign(wanted.size(), -2);
  skillSmallest_.assign(wanted.size(), 5);
  suffixSkills_.assign(decors_.size() + 1, 0);
  for (std::size_t k = decors_.size(); k-- > 0;) {
    suffixSkills_[k] = suffixSkills_[k + 1];
    for (const auto& [index, level] : decors_[k].gives) {
      if (index < 64) suffixSkills_[k] |= std::uint64_t{1} << index;
      auto& kind = skillKind_[static_cast<std::size_t>(index)];
      kind = kind == -2 || kind == decors_[k].kind ? decors_[k].kind : -1;
      auto& smallest = skillSmallest_[static_cast<std::size_t>(index)];
      smallest = std::min(smallest, decors_[k].size);
    }
  }
}

bool ExactDecorations::countRulesOut(std::size_t from) const {
  // Every step of a search asks: the missing levels and what one decoration carries are added up
  // for every kind and size t in one pass each. missing[kind][t]: the levels of the skills that
  // only decorations of this kind and of size t or more carry.
  std::array<std::array<std::int64_t, 6>, 2> missing{};
  for (std::size_t i = 0; i < need_.size(); ++i) {
    const int kind = skillKind_[i];
    if (need_[i] > 0 && kind >= 0)
      missing[static_cast<std::size_t>(kind)][static_cast<std::size_t>(skillSmallest_[i])] += need_[i];
  }
  bool any = false;
  for (auto& byKind : missing) {
    for (std::size_t t = 4; t >= 1; --t) byKind[t] += byKind[t + 1];
    any = any || byKind[1] > 0;
  }
  if (!any) return false;
  // mostUpTo[kind][t][z]: the most of those levels one decoration of size z or less carries.
  std::array<std::array<std::array<std::int64_t, 5>, 5>, 2> mostUpTo{};
  // The decorations carrying two wanted skills one by one.
  for (std::size_t k = from; k < pairsEnd_; ++k) {
    const Decor& d = decors_[k];
    const auto kind = static_cast<std::size_t>(d.kind);
    if (missing[kind][1] == 0) continue;
    // carries[t]: the levels it carries of the skills counted at t (those of smallest size t or
    // more).
    std::array<std::int64_t, 5> carries{};
    for (const auto& [index, level] : d.gives) {
      const auto i = static_cast<std::size_t>(index);
      if (need_[i] <= 0 || skillKind_[i] != d.kind) continue;
      const std::int64_t counted = std::min(level, need_[i]);
      for (int t = 1; t <= skillSmallest_[i]; ++t) carries[static_cast<std::size_t>(t)] += counted;
    }
    auto& most = mostUpTo[kind];
    const auto z = static_cast<std::size_t>(d.size);
    for (std::size_t t = 1; t <= 4; ++t) most[t][z] = std::max(most[t][z], carries[t]);
  }
  // Those carrying one, skill by skill: each carries the most levels of its skill of any from
  // `from` on of its size, up to what the skill misses.
  const std::size_t skills = need_.size();
  const std::int64_t* single = singleLevels_.data() + (std::max(from, pairsEnd_) - pairsEnd_) * skills * 5;
  for (std::size_t i = 0; i < skills; ++i) {
    const int kind = skillKind_[i];
    if (need_[i] <= 0 || kind < 0) continue;
    auto& most = mostUpTo[static_cast<std::size_t>(kind)];
    const auto smallest = static_cast<std::size_t>(skillSmallest_[i]);
    for (std::size_t z = 1; z <= 4; ++z) {
      const std::int64_t level = single[i * 5 + z];
      if (level == 0) continue;
      const std::int64_t counted = std::min(level, need_[i]);
      for (std::size_t t = 1; t <= smallest; ++t) most[t][z] = std::max(most[t][z], counted);
    }
  }
  for (std::size_t kind = 0; kind < 2; ++kind) {
    const auto& free = free_[kind];
    const auto& used = used_[kind];
    // left[z]: at most this many slots of size z or more are still free (the copies placed of
    // size z or more sit in them).
    std::array<std::int64_t, 6> left{};
    for (std::size_t z = 4; z >= 1; --z) left[z] = left[z + 1] + free[z] - used[z];
    for (int t = 1; t <= 4; ++t) {
      const std::int64_t wanted = missing[kind][static_cast<std::size_t>(t)];
      if (wanted == 0) continue;
      auto upTo = mostUpTo[kind][static_cast<std::size_t>(t)];
      for (std::size_t z = 2; z <= 4; ++z) upTo[z] = std::max(upTo[z], upTo[z - 1]);
      // The free slots, counted at their largest possible sizes, each holding the one fitting
      // decoration that carries the most of those levels (larger slots hold at least as much).
      std::int64_t capacity = 0;
      std::int64_t counted = 0;
      for (int z = 4; z >= t; --z) {
        std::int64_t bound = left[static_cast<std::size_t>(z)];
        for (int y = t; y < z; ++y) bound = std::min(bound, left[static_cast<std::size_t>(y)]);
        const std::int64_t slots = std::max<std::int64_t>(bound - counted, 0);
        if (slots == 0) continue;
        counted += slots;
        capacity += slots * upTo[static_cast<std::size_t>(z)];
      }
      if (wanted > capacity) return true;
    }
  }
  return false;
}

std::int64_t ExactDecorations::fewestCopiesLeft() const {
  std::int64_t fewest = 0;
  for (std::size_t i = 0; i < need_.size(); ++i) {
    if (need_[i] > 0 && mostPerCopy_[i] > 0)
      fewest = std::max(fewest, (need_[i] + mostPerCopy_[i] - 1) / mostPerCopy_[i]);
  }
  return fewest;
}

bool ExactDecorations::search(const std::vector<std::int64_t>& need, const Slots& free) {
  need_ = need;
  free_ = free;
  used_ = {};
  copies_ = 0;
  steps_ = 0;
  stopped_ = false;
  std::fill(counts_.begin(), counts_.end(), 0);
  for (std::size_t i = 0; i < need_.size(); ++i) {
    // A skill that no decoration carries cannot be given.
    if (need_[i] > 0 && skillKind_[i] == -2) return false;
  }
  if (countRulesOut(0)) return false;
  // The states a search remembers are its own: each key starts with the search's number.
  ++serial_;
  return walk(0);
}

bool ExactDecorations::solve(const std::vector<std::int64_t>& need, const Slots& free, Placed* placed) {
  // A build's decorations are worked out once; each search for fewer copies may take this many
  // steps before the fewest found so far are kept.
  constexpr std::int64_t kFewerCopiesSteps = 2000;
  cap_ = std::numeric_limits<std::int64_t>::max();
  stepLimit_ = std::numeric_limits<std::int64_t>::max();
  if (!search(need, free)) return false;
  if (!placed) return true;
  // Then with fewer copies than the last way found, until there is none.
  std::vector<std::int64_t> best = counts_;
  stepLimit_ = kFewerCopiesSteps;
  for (;;) {
    std::int64_t total = 0;
    for (const std::int64_t c : best) total += c;
    cap_ = total - 1;
    if (cap_ < 0 || !search(need, free)) break;
    best = counts_;
  }
  cap_ = std::numeric_limits<std::int64_t>::max();
  stepLimit_ = std::numeric_limits<std::int64_t>::max();
  placed->clear();
  for (std::size_t k = 0; k < decors_.size(); ++k) {
    if (best[k] > 0) placed->emplace_back(decors_[k].decor, best[k]);
  }
  return true;
}

bool ExactDecorations::fits(int kind) const {
  std::int64_t demand = 0;
  std::int64_t supply = 0;
  for (std::size_t size = 4; size >= 1; --size) {
    demand += used_[static_cast<std::size_t>(kind)][size];
    supply += free_[static_cast<std::size_t>(kind)][size];
    if (demand > supply) return false;
  }
  return true;
}

bool ExactDecorations::reachable(std::size_t k) const {
  for (std::size_t i = 0; i < need_.size(); ++i) {
    if (need_[i] <= 0) continue;
    if (i < 64) {
      if ((suffixSkills_[k] >> i & 1) == 0) return false;
      continue;
    }
    bool carried = false;
    for (std::size_t j = k; j < decors_.size() && !carried; ++j) {
      for (const auto& [index, level] : decors_[j].gives) carried = carried || index == static_cast<int>(i);
    }
    if (!carried) return false;
  }
  return true;
}

void ExactDecorations::writeState(std::size_t k) {
  MemoKey& key = keys_[k];
  key.clear();
  key.add(serial_);
  key.add(static_cast<std::int64_t>(k));
  // Under a cap, what is left depends on the copies already placed.
  if (cap_ != std::numeric_limits<std::int64_t>::max()) key.add(copies_);
  for (const std::int64_t n : need_) key.add(std::max<std::int64_t>(n, 0));
  for (const auto& kind : used_) {
    for (std::size_t size = 1; size <= 4; ++size) key.add(kind[size]);
  }
}

bool ExactDecorations::walk(std::size_t k) {
  if (copies_ > cap_) return false;
  if (std::all_of(need_.begin(), need_.end(), [](std::int64_t n) { return n <= 0; })) return true;
  if (k == decors_.size() || !reachable(k)) return false;
  if (copies_ + fewestCopiesLeft() > cap_) return false;
  if (++steps_ > stepLimit_) {
    stopped_ = true;
    return false;
  }
  if (k > 0 && countRulesOut(k)) return false;
  writeState(k);
  const MemoKey& state = keys_[k];
  const std::uint64_t hash = state.hash();
  if (failed_.find(state, hash)) return false;

  Decor& d = decors_[k];
  std::int64_t most = 0;
  for (const auto& [index, level] : d.gives) {
    const std::int64_t missing = need_[static_cast<std::size_t>(index)];
    if (missing > 0) most = std::max(most, (missing + level - 1) / level);
  }
  most = std::min(most, d.allowance);
  auto& cell = used_[static_cast<std::size_t>(d.kind)][static_cast<std::size_t>(d.size)];
  // The most copies first: a build is usually found on the first way down.
  for (std::int64_t c = most; c >= 0; --c) {
    cell += c;
    if (c == 0 || fits(d.kind)) {
      for (const auto& [index, level] : d.gives) need_[static_cast<std::size_t>(index)] -= c * level;
      counts_[k] = c;
      copies_ += c;
      const bool found = walk(k + 1);
      copies_ -= c;
      for (const auto& [index, level] : d.gives) need_[static_cast<std::size_t>(index)] += c * level;
      // The counts of the way found stay for the caller.
      if (found) return true;
      counts_[k] = 0;
    }
    cell -= c;
  }
  if (!stopped_) failed_.insert(state, hash, 0);
  return false;
}
