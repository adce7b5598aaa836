// The criteria the results page orders found builds by: defence, free slots of several kinds and
// the five resistances. Each compares one figure of two summaries that have been summarised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/buildsim/summaries/gear_build_summary.h"

class Comparator {
 public:
  virtual ~Comparator() = default;

  // Takes part in sorting.
  bool checked = false;

  // The localised name the sort dialog shows.
  virtual std::string showName() const = 0;
  // Negative when a's figure is smaller, 0 when equal, positive when larger.
  virtual int compare(const GearBuildSummary& a, const GearBuildSummary& b) const = 0;

 protected:
  static int order(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
};

class BuildDefenceComparator : public Comparator {
 public:
  std::string showName() const override;
  int compare(const GearBuildSummary& a, const GearBuildSummary& b) const override;
};

// All free slots after decorations (cells 1-8): the slot total before decorations would be three
// per gear present for nearly every build and order nothing.
class BuildSumEmptySlotsComparator : public Comparator {
 public:
  std::string showName() const override;
  int compare(const GearBuildSummary& a, const GearBuildSummary& b) const override;
};

// Free armour-kind slots of sizes 2 to 4.
class BuildLevel2AndBetterEmptySlotsComparator : public Comparator {
 public:
  std::string showName() const override;
  int compare(const GearBuildSummary& a, const GearBuildSummary& b) const override;
};

// Free armour-kind slots of one size (1-4).
class BuildLevelEmptySlotsComparator : public Comparator {
 public:
  explicit BuildLevelEmptySlotsComparator(int level) : level(level) {}
  int level;
  std::string showName() const override;
  int compare(const GearBuildSummary& a, const GearBuildSummary& b) const override;
};

// One resistance: 0 fire, 1 water, 2 thunder, 3 ice, 4 dragon.
class BuildResistComparator : public Comparator {
 public:
  explicit BuildResistComparator(int element) : element(element) {}
  int element;
  std::string showName() const override;
  int compare(const GearBuildSummary& a, const GearBuildSummary& b) const override;
};

namespace result_comparators {

// The eleven criteria of the results page in their default order, none ticked.
std::vector<std::shared_ptr<Comparator>> defaults();

}  // namespace result_comparators
