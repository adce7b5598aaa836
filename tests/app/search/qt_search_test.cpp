/*
 * Runs one search of a small job through BuildSimulator, with its posted work carried out on the
 * Qt event loop. The test counts each build passed to summarize and records every state change and
 * results list in the order they arrive, then checks that sequence.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/search/qt_main_loop_poster.h"
#include "domain/buildsim/coordinator/coordinator_fixture.h"

namespace {

TEST(SearchCoordinator, RunsASearchOnTheQtEventLoop) {
  // QCoreApplication keeps a reference to argc, so it must outlive app.
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  QObject context;
  QuietConsole quiet;
  const SearchJob job = smallJob();
  BuildSimulatorServices services;
  services.loop = std::make_shared<QtMainLoopPoster>(&context);
  services.makeWorkerCache = [&] { return job.load().wc; };
  std::size_t builds = 0;
  services.summarize = [&](GearBuild) {
    ++builds;
    // An empty summary is enough here, because the test only counts the calls.
    return std::shared_ptr<GearBuildSummary>();
  };
  BuildSimulator sim(services);
  std::vector<std::string> events;
  sim.onResults = [&](SearchCoordinator&, const GearBuildSummaryList& list) {
    events.push_back("results:" + std::to_string(list.size()));
  };
  sim.onStateChanged = [&](SearchCoordinator&, BuildSimulatorState state) {
    events.push_back(toString(state));
  };

  // qWaitFor keeps the Qt event loop turning so that posted work runs; it returns false if the
  // state is not reached within 20 s.
  auto runUntil = [&](BuildSimulatorState state) {
    return QTest::qWaitFor([&] { return sim.state == state; }, 20000);
  };
  ASSERT_TRUE(runUntil(BuildSimulatorState::Ended));
  sim.beginSearch(job.load().settings);
  ASSERT_TRUE(runUntil(BuildSimulatorState::Ended));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1], "BuildSimulatorState.Working");
  // The results list holds one entry per summarize call, the empty summaries included.
  EXPECT_EQ(events[2], "results:" + std::to_string(builds));
  EXPECT_GT(builds, 0u);
}

}  // namespace
