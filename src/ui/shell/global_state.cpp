/*
 * Holds the one GlobalState in a static slot, built on the first instance call; resetForTests
 * swaps in a fresh one.
 */
#include "ui/shell/global_state.h"

namespace {

std::unique_ptr<GlobalState>& globalStateSlot() {
  static std::unique_ptr<GlobalState> state;
  return state;
}

}  // namespace

GlobalState& GlobalState::instance() {
  if (!globalStateSlot()) globalStateSlot() = std::make_unique<GlobalState>();
  return *globalStateSlot();
}

void GlobalState::resetForTests() {
  globalStateSlot() = std::make_unique<GlobalState>();
}
