// The decoration solver: given the missing levels of some skills and the free slots of a build,
// places decorations so that every missing level is met, never using more copies of a decoration
// than are available. A depth-first search over the skills with backtracking, one skill per depth
// and a greedy first guess at every depth.
//
// It is the innermost loop of the gear search, called at every level of it, so it works on flat
// arrays indexed by small integers and keeps its buffers in a reusable workspace: with a
// workspace that has served a few solves before, a solve allocates nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/buildsim/records/gem_prepare_data.h"
#include "domain/buildsim/engine/worker_cache.h"

// A wanted skill. Two skills are the same skill when their ids are equal.
struct Skill {
  std::int64_t id = 0;
  // Display name; the text it views belongs to the caller (the preparation's name table) and
  // must outlive the solve.
  std::string_view name;

  // "<name> #<id>"
  std::string toString() const;

  friend bool operator==(const Skill& a, const Skill& b) { return a.id == b.id; }
};

template <>
struct std::hash<Skill> {
  std::size_t operator()(const Skill& skill) const noexcept { return std::hash<std::int64_t>{}(skill.id); }
};

// One placed copy of a decoration.
struct DecorSlot {
  enum class Kind : std::uint8_t { kUnique, kGeneral };

  // The decoration: a record of the caller's decoration maps, or a template record owned by the
  // solver's workspace (valid until the workspace's next solve).
  const GemPrepareData* decor = nullptr;
  // A general placement: the size of the slot it went into. A unique placement: the
  // decoration's own size.
  std::int64_t slotSize = 0;
  Kind kind = Kind::kUnique;
  // A general placement: the index of its candidate at its depth.
  std::int32_t candidateIndex = 0;

  // "U", or "G" followed by the candidate index.
  std::string mark() const;
  // The decoration's name, or the mark when it has none.
  std::string toString() const;
};

// Copies of each decoration available to one solve, keyed by decoration (gemId). The solver
// lowers the counts as it places copies and adds the entries of the templates it makes.
//
// The stock is refilled for every solve of the gear search and looked up for every decoration a
// solve considers, so entries are found through an open-addressing index beside the entry list;
// clearing only moves the index to a new generation.
class DecorStock {
 public:
  struct Entry {
    const GemPrepareData* decor;
    std::int64_t count;
  };

  void clear();
  // Sets the count of `decor`, adding an entry when it has none. The record must outlive the
  // stock.
  void set(const GemPrepareData& decor, std::int64_t count);
  // The entry's index, or -1.
  int indexOf(std::int64_t gemId) const;
  // The count, or `fallback` when the decoration has no entry.
  std::int64_t count(std::int64_t gemId, std::int64_t fallback = 0) const;
  // The entries in the order they were added; only their counts may be changed here.
  std::span<Entry> entries() { return entries_; }
  std::span<const Entry> entries() const { return entries_; }

 private:
  struct IndexSlot {
    std::int64_t gemId = 0;
    std::uint32_t generation = 0;
    int entry = -1;
  };

  void insertIndex(std::int64_t gemId, int entry);
  void growIndex();

  std::vector<Entry> entries_;
  // Power-of-two sized; a slot belongs to the current contents only when its generation matches.
  std::vector<IndexSlot> index_;
  std::uint32_t generation_ = 1;
};

// Buffers reused from one solve to the next. One per thread; a solve leaves it holding the
// templates and placements of that solve until the next.
class SolverWorkspace {
 public:
  SolverWorkspace();
  ~SolverWorkspace();
  SolverWorkspace(const SolverWorkspace&) = delete;
  SolverWorkspace& operator=(const SolverWorkspace&) = delete;

 private:
  friend class Solver;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Solver {
 public:
  // The missing levels, in the order the caller found them; every level above 0.
  using SkillNeeds = std::vector<std::pair<Skill, std::int64_t>>;
  // [weapon-kind, armour-kind] free slots by size; index 0 is unused, 1-4 are sizes 1-4. Size 4
  // is carried but never used.
  using FreeSlots = std::array<std::array<std::int64_t, 5>, 2>;

  // `decorStock` and `freeSlots` are changed by the solve (the unique placements take their
  // slots and copies); pass ones made for this call. Without a workspace the solver uses its own.
  // `cancel`, when set, ends the search at once with no solution.
  Solver(const SkillNeeds& skillNeeds, DecorStock& decorStock, FreeSlots& freeSlots,
         const DecorMap& uniqueDecors, const DecorListMap& normalDecors, SolverWorkspace* workspace = nullptr,
         const std::atomic<bool>* cancel = nullptr);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // True when every missing level was met; placedDecors() then holds the copies to put in.
  // Call once. Broken input (a skill with neither a unique decoration nor a decoration list, a
  // decoration without a stock entry) answers false with a log line.
  bool solve();

  // Every copy placed, in placement order: first the unique placements, then the general ones.
  // Meaningless after a failed solve.
  const std::vector<DecorSlot>& placedDecors() const;
  // The real decorations a template of this solve stands for, in the order it pooled them;
  // null for an id that is no template of this solve.
  const std::vector<const GemPrepareData*>* pooledBy(std::int64_t templateId) const;

 private:
  int handleSkill(std::size_t depth);
  bool fillGemTillSkillFull(std::size_t start, std::size_t depth);
  std::size_t takeBack(std::size_t depth);
  bool prepareDepths();
  void prepareSkillGems(std::size_t depth);
  bool anyFreeSlot() const;

  const SkillNeeds& skillNeeds_;
  DecorStock& decorStock_;
  FreeSlots& freeSlots_;
  const DecorMap& uniqueDecors_;
  const DecorListMap& normalDecors_;
  std::unique_ptr<SolverWorkspace> ownWorkspace_;
  SolverWorkspace::Impl& w_;
  const std::atomic<bool>* cancel_;
};
