// Plain counters of one worker's searching, for the benchmarks: how often levels are entered,
// how often the decoration solver runs and succeeds, and how often each early test cuts.
#pragma once

#include <cstdint>

struct SearchCounters {
  std::int64_t levelEntries = 0;
  std::int64_t solverCalls = 0;
  std::int64_t solverSuccesses = 0;
  // Solves not run because the same inputs had failed before.
  std::int64_t solvesRemembered = 0;
  // Solves not run because the free slots cannot hold what the missing levels take.
  std::int64_t solvesRuledOut = 0;
  // Complete searches run after a walk that ended below the result limit (the bonus stage one of
  // them), and the branch states they visited: those of the bonus stage apart.
  std::int64_t completeSearches = 0;
  std::int64_t completeNodes = 0;
  std::int64_t bonusNodes = 0;
  // The weapon-stage test ended a walk.
  std::int64_t cuts102 = 0;
  // The slot estimate ended a walk.
  std::int64_t cuts101 = 0;
  // A candidate was skipped as no better than one that led nowhere.
  std::int64_t cuts11 = 0;
  // The skill-weight estimate ended a walk.
  std::int64_t cuts12 = 0;
  // The missing levels were more than the rest of the walk could bring: a level gave up its walk.
  std::int64_t cutsBound = 0;
  // Sets of helper threads started for a walk or a complete search.
  std::int64_t helperStarts = 0;

  // Adds what another thread counted.
  SearchCounters& operator+=(const SearchCounters& other) {
    levelEntries += other.levelEntries;
    solverCalls += other.solverCalls;
    solverSuccesses += other.solverSuccesses;
    solvesRemembered += other.solvesRemembered;
    solvesRuledOut += other.solvesRuledOut;
    completeSearches += other.completeSearches;
    completeNodes += other.completeNodes;
    bonusNodes += other.bonusNodes;
    cuts102 += other.cuts102;
    cuts101 += other.cuts101;
    cuts11 += other.cuts11;
    cuts12 += other.cuts12;
    cutsBound += other.cutsBound;
    helperStarts += other.helperStarts;
    return *this;
  }
};
