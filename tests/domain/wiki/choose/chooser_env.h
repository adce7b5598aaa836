// Shared set-up of the chooser tests without a display: the generated default data set, a fresh
// user data object over an in-memory preferences store with a manual clock, notifier events
// drained by hand, and a chooser opened as its route opens it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "base/flow/flow_dispatcher.h"
#include "base/flow/flow_state.h"
#include "default_data_set.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_data_fixture.h"
#include "domain/wiki/lists/list_delegate.h"

// Counts the events a notifier delivers once the queue is drained.
class Fired {
 public:
  explicit Fired(FlowState& state) : subscription_(state.controller().listen([this] { ++count_; })) {}
  int count() const { return count_; }

 private:
  int count_ = 0;
  FlowSubscription subscription_;
};

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DEFAULT_DATA_SET();
    env = std::make_unique<UserDataEnvironment>();
  }
  void TearDown() override { env.reset(); }

  // A chooser as the cache makes it (init), opened by an address: type, its own parameters,
  // filters, then the page's re-filter.
  template <class D>
  static std::shared_ptr<D> make() {
    auto d = std::make_shared<D>();
    d->init();
    return d;
  }
  static void open(ListDelegate& d, const std::string& main, std::optional<std::string> sub = std::nullopt,
                   const ListQuery& query = {}) {
    d.parseType(main, std::move(sub));
    d.parseDelegateParams(query);
    d.parseFilterParams(query);
    d.applyFilters();
  }

  UserData& ud() const { return *env->ud; }
  SimulatorPreset& preset() const { return env->ud->curSimCondition; }
  // The search conditions as stored.
  nlohmann::ordered_json storedPreset() const {
    const auto value = env->store->value("app_preset_conditions");
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
  }
  // Ids of the table rows, in table order, that `keep` accepts.
  template <class Keep>
  static std::vector<std::int64_t> ids(std::string_view table, std::optional<std::string_view> sub,
                                       Keep keep) {
    std::vector<std::int64_t> out;
    for (const DataTDRow* row : Cache::getTableRows(table, sub)) {
      if (keep(*row)) out.push_back(EntryRow(*row).id());
    }
    return out;
  }

  ManualFlowQueue flow;
  std::unique_ptr<UserDataEnvironment> env;
};
