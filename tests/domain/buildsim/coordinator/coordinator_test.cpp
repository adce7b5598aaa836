/*
 * Tests the search coordinator and its worker message protocol on a loop the test drives by hand.
 * Each coordinator test builds a CoordinatorHarness, waits for the worker handshakes to reach
 * Ended, then starts, slices, stops or breaks a search and compares the recorded state and results
 * events with an expected sequence. Expected build counts come from running one worker over the
 * same job with runToEnd. The protocol tests parse sync payloads and result texts directly, then
 * drive one worker thread through WorkerUnderTest and read the reply types it posts to the loop.
 * EveryNthEntryClock forces slices, so no test depends on real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "base/sdk/core/json_io.h"
#include "domain/buildsim/coordinator/coordinator_fixture.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/workers/sync_params.h"
#include "domain/buildsim/workers/worker_entries.h"

namespace {

using State = BuildSimulatorState;

// Reference count: a fresh worker runs the loaded job through runToEnd, and the number of builds
// it returns is the total that sliced, threaded and stopped searches below are checked against.
std::size_t unslicedCount(const SearchJob& job) {
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  return runToEnd(worker, job.load()).size();
}

// Five ids in a row from first, e.g. first 40 gives 40, 41, 42, 43, 44, in the order workerIds
// lists the basic worker and then the extra workers.
std::vector<std::int64_t> consecutive(std::int64_t first) {
  std::vector<std::int64_t> ids(5);
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

// ---- The coordinator ----

TEST(SearchCoordinator, FiveHandshakesThenEnded) {
  // Default, empty job; only the worker start-up is under test here, and the state is still Idle
  // because the loop has not run yet.
  CoordinatorHarness h;
  EXPECT_EQ(h.sim->state, State::Idle);
  ASSERT_TRUE(h.runUntilState(State::Ended));
  // While the workers start, the only state change reported is the one to Ended.
  EXPECT_EQ(h.events, (std::vector<std::string>{"BuildSimulatorState.Ended"}));
  // The basic worker and the extra workers received consecutive ids, basic worker first.
  EXPECT_EQ(h.workerIds(), consecutive(h.sim->basicWorker->id));
  EXPECT_EQ(h.sim->workerCount(), 5u);
  for (const auto& [id, worker] : h.sim->workers) EXPECT_TRUE(worker->ready) << id;
}

TEST(SearchCoordinator, SearchWithinOneSliceGivesOneResultsCallThenEnded) {
  struct Case {
    const char* name;
    SearchJob job;
  };
  SearchJob none = smallJob();
  none.want(2, 9);  // more than every piece and slot can give
  // One job that yields builds and one that yields none; both must still give exactly one results
  // call.
  for (const Case& c : {Case{"builds", smallJob()}, Case{"none", none}}) {
    SCOPED_TRACE(c.name);
    // Computed before the harness exists, so the reference run shares nothing with the
    // coordinator's workers.
    const std::size_t expected = unslicedCount(c.job);
    CoordinatorHarness h(c.job);
    // ready() runs to Ended and clears the start-up events, so only the search's own events are
    // compared.
    ASSERT_TRUE(h.ready());
    h.sim->beginSearch(h.settings());
    ASSERT_TRUE(h.runUntilState(State::Ended));
    // No slice clock is set, so the whole search arrives in one results call of the reference
    // size; the "none" case expects "results:0" rather than no call at all.
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"BuildSimulatorState.Working", "results:" + std::to_string(expected),
                                        "BuildSimulatorState.Ended"}));
    EXPECT_EQ(h.sim->results.size(), expected);
    // After a normal search the extra phase reads -1 and the stopwatch is no longer running.
    EXPECT_EQ(h.sim->extraPhase(), -1);
    EXPECT_FALSE(h.sim->stopwatch.isRunning());
  }
}

TEST(SearchCoordinator, SlicedSearchSendsBatchesAndTheLastBeforeEnded) {
  BuildSimulatorServices services;
  // The clock fires after 12 level entries and reports 3000 ms each time, so the search is cut
  // into slices.
  services.makeBuildClock = [] { return std::make_unique<EveryNthEntryClock>(12, 3000); };
  CoordinatorHarness h(smallJob(), services);
  ASSERT_TRUE(h.ready());
  h.sim->beginSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  // Working, at least one sync batch, the final reply's batch and Ended make at least four events.
  ASSERT_GE(h.events.size(), 4u) << "at least one sync and the final reply";
  EXPECT_EQ(h.events.front(), "BuildSimulatorState.Working");
  EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
  std::size_t total = 0;
  // Every event between the first and the last must be a results event; substr(8) skips the eight
  // characters of "results:" to read the batch size.
  for (std::size_t i = 1; i + 1 < h.events.size(); ++i) {
    ASSERT_EQ(h.events[i].rfind("results:", 0), 0u) << h.events[i];
    total += std::stoul(h.events[i].substr(8));
  }
  EXPECT_EQ(total, h.sim->results.size());
  // The batches together must reach the reference count; the check accepts more but not fewer.
  EXPECT_GE(total, unslicedCount(smallJob()));
}

TEST(SearchCoordinator, SearchOnSeveralThreadsSendsTheBuildsOfOneInSlices) {
  // Seeded problems, searched by a build worker on one thread and on four; the four-thread walk
  // hands out its builds in slices while it goes on.
  auto ids = [](const SearchJob& job, std::size_t threads) {
    BuildSimulatorServices services;
    // Unsliced on one thread: there a slice stops the walk, which then forgets which gears led
    // nowhere.
    if (threads > 1) services.makeBuildClock = [] { return std::make_unique<EveryNthEntryClock>(2, 3000); };
    // Threads and helper delay are set in both runs, so the only difference is the thread count
    // and the slicing.
    services.searchThreads = threads;
    services.helperDelayMs = 0;
    CoordinatorHarness h(job, services);
    EXPECT_TRUE(h.ready());
    h.sim->beginSearch(h.settings());
    EXPECT_TRUE(h.runUntilState(State::Ended));
    EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
    // The ids summarize saw, in the order the coordinator handed the builds over.
    return h.buildIds;
  };
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    const SearchJob job = oracle_job::makeJob(seed).job;
    // For each seed, four threads must hand over the same builds in the same order as one thread.
    EXPECT_EQ(ids(job, 4), ids(job, 1));
  }
}

TEST(SearchCoordinator, StopMidSearchRespawnsAndDropsTheOldReplies) {
  BuildSimulatorServices services;
  // A slice per dozen level entries: the search is still sending when it is stopped.
  services.makeBuildClock = [] { return std::make_unique<EveryNthEntryClock>(12, 3000); };
  CoordinatorHarness h(smallJob(), services);
  ASSERT_TRUE(h.ready());
  const std::int64_t lastOld = h.workerIds().back();
  bool stopped = false;
  // The first results batch stops the search from inside the callback; any later batch only
  // records its event.
  h.sim->onResults = [&](SearchCoordinator&, const GearBuildSummaryList& list) {
    h.events.push_back("results:" + std::to_string(list.size()));
    if (!stopped) {
      stopped = true;
      h.sim->resetSearch();
    }
  };
  h.sim->beginSearch(h.settings());
  // Waits for the stop and for Ended, then drains the loop so late replies from the old workers
  // would appear if they were passed on.
  ASSERT_TRUE(h.loop->runUntil([&] { return stopped && h.sim->state == State::Ended; }));
  h.loop->runUntilIdle();
  // Exactly four events: Working, the one batch that triggered the stop, Preparing and Ended;
  // nothing the old workers sent afterwards reaches onResults.
  ASSERT_EQ(h.events.size(), 4u) << ::testing::PrintToString(h.events);
  EXPECT_EQ(h.events[0], "BuildSimulatorState.Working");
  EXPECT_EQ(h.events[2], "BuildSimulatorState.Preparing");
  EXPECT_EQ(h.events[3], "BuildSimulatorState.Ended");
  EXPECT_EQ(h.workerIds(), consecutive(lastOld + 1));
  // The results of the stopped search stay.
  EXPECT_FALSE(h.sim->results.empty());
}

TEST(SearchCoordinator, TheCompleteSearchSendsBatchesAndStopsLikeTheWalk) {
  // A slice every other step: while the complete search runs, its builds arrive batch by batch
  // with the state Working (the pages show the count and the time), and a stop ends it at once.
  const SearchJob job = onlyTheCompleteSearchFindsJob();
  // At least three builds are needed so that the two-entry slices can spread them over several
  // batches.
  const std::size_t expected = unslicedCount(job);
  ASSERT_GE(expected, 3u);
  BuildSimulatorServices services;
  // A slice every two level entries, the finest cut the clock allows when it is created with every
  // = 2.
  services.makeBuildClock = [] { return std::make_unique<EveryNthEntryClock>(2, 3000); };
  {
    CoordinatorHarness h(job, services);
    ASSERT_TRUE(h.ready());
    h.sim->beginSearch(h.settings());
    ASSERT_TRUE(h.runUntilState(State::Ended));
    std::size_t batches = 0;
    std::size_t total = 0;
    for (std::size_t i = 1; i + 1 < h.events.size(); ++i) {
      ASSERT_EQ(h.events[i].rfind("results:", 0), 0u) << h.events[i];
      const std::size_t size = std::stoul(h.events[i].substr(8));
      // Only non-empty batches count towards the batch total, since a slice may end with nothing
      // new found.
      batches += size > 0 ? 1 : 0;
      total += size;
    }
    EXPECT_EQ(h.events.front(), "BuildSimulatorState.Working");
    EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
    EXPECT_GE(batches, 2u) << ::testing::PrintToString(h.events);
    EXPECT_EQ(total, expected);
  }
  {
    CoordinatorHarness h(job, services);
    ASSERT_TRUE(h.ready());
    bool stopped = false;
    h.sim->onResults = [&](SearchCoordinator&, const GearBuildSummaryList& list) {
      h.events.push_back("results:" + std::to_string(list.size()));
      // The stop waits for the first non-empty batch, because empty batches may come before it.
      if (!list.empty() && !stopped) {
        stopped = true;
        h.sim->resetSearch();
      }
    };
    h.sim->beginSearch(h.settings());
    ASSERT_TRUE(h.loop->runUntil([&] { return stopped && h.sim->state == State::Ended; }));
    h.loop->runUntilIdle();
    ASSERT_GE(h.events.size(), 3u);
    // The stop must show up as Preparing just before the final Ended, with no results event after
    // it.
    EXPECT_EQ(h.events[h.events.size() - 2], "BuildSimulatorState.Preparing")
        << ::testing::PrintToString(h.events);
    EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
    // Stopped after its first builds: the rest never arrive, and what arrived stays.
    EXPECT_LT(h.sim->results.size(), expected);
    EXPECT_FALSE(h.sim->results.empty());
  }
}

TEST(SearchCoordinator, StopWhileTheFirstSetStarts) {
  CoordinatorHarness h;
  const std::int64_t first = h.workerIds().front();
  // Stopped while the first workers are still starting; the state turns to Preparing at once,
  // before the loop runs.
  h.sim->resetSearch();
  EXPECT_EQ(h.sim->state, State::Preparing);
  ASSERT_TRUE(h.runUntilState(State::Ended));
  h.loop->runUntilIdle();
  EXPECT_EQ(h.events,
            (std::vector<std::string>{"BuildSimulatorState.Preparing", "BuildSimulatorState.Ended"}));
  // All five starting workers are replaced, so the new ids begin five past the first one.
  EXPECT_EQ(h.workerIds(), consecutive(first + 5));
}

TEST(SearchCoordinator, StopBeforeTheJobTurnSendsNothing) {
  // A job text is written in a later loop turn than the start; a stop in between must not send
  // it, to the new workers either.
  struct Case {
    const char* name;
    bool extra;
  };
  for (const Case& c : {Case{"normal search", false}, Case{"extra-skill search", true}}) {
    SCOPED_TRACE(c.name);
    CoordinatorHarness h(smallJob());
    ASSERT_TRUE(h.ready());
    int extraCalls = 0;
    // Counts extra-skill callbacks so the extra-skill case can show that nothing from the stopped
    // job arrives.
    h.sim->onExtraSkills = [&](SearchCoordinator&, const std::vector<std::int64_t>&) { ++extraCalls; };
    if (c.extra) {
      h.sim->beginExtraSearch(h.settings());
    } else {
      h.sim->beginSearch(h.settings());
    }
    // The stop comes in the same turn as the start, before the loop has written the job text.
    h.sim->resetSearch();
    ASSERT_TRUE(h.runUntilState(State::Ended));
    // The runUntil is expected to time out: within 300 ms no fourth event and no extra-skill
    // callback may appear.
    EXPECT_FALSE(h.loop->runUntil([&] { return h.events.size() > 3 || extraCalls > 0; },
                                  std::chrono::milliseconds(300)));
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"BuildSimulatorState.Working", "BuildSimulatorState.Preparing",
                                        "BuildSimulatorState.Ended"}));
    EXPECT_EQ(extraCalls, 0);
  }
}

TEST(SearchCoordinator, ConsecutiveSearchesRunOnTheSameBuildWorker) {
  CoordinatorHarness h(smallJob());
  ASSERT_TRUE(h.ready());
  const std::int64_t worker = h.sim->basicWorker->id;
  h.sim->beginSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  // Kept by value because buildIds is cleared before the second search.
  const std::vector<std::int64_t> first = h.buildIds;
  h.buildIds.clear();
  h.sim->beginSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  EXPECT_EQ(h.sim->basicWorker->id, worker);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(h.buildIds.size(), first.size());
  // The worker's build counter went on counting: the same thread ran both.
  EXPECT_GT(h.buildIds.front(), first.back());
  // Results hold only the second search's builds, as many as the first search produced.
  EXPECT_EQ(h.sim->results.size(), first.size()) << "a new search starts its own list";
}

TEST(SearchCoordinator, ResultsOutsideWorkingAndJobsForUnknownWorkers) {
  CoordinatorHarness h(smallJob());
  ASSERT_TRUE(h.ready());
  std::vector<std::string> lines;
  // Captures log messages so the discard line can be looked for; the level is lowered to FINEST so
  // it is emitted and restored right after.
  LogSubscription sub = Logger::listen([&](const LogRecord& r) { lines.push_back(r.message); });
  const LogLevel before = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINEST);
  const std::int64_t id = h.sim->basicWorker->id;
  // A results sync posted straight into the coordinator while it is Ended; it must be logged as
  // discarded and never reach onResults.
  h.sim->receivePort->send({R"({"builds":[{}]})", nullptr, MainSubMessageType::RespWorkerResultsSync, id});
  h.loop->runUntilIdle();
  Logger::setRootLevel(before);
  EXPECT_TRUE(h.events.empty());
  // The expected log text names the worker, the current state and the result count of zero.
  const std::string discard = "worker#" + std::to_string(id) +
                              " discarding results. [status: BuildSimulatorState.Ended] [results: 0]";
  EXPECT_NE(std::find(lines.begin(), lines.end(), discard), lines.end());

  // A job for an id that is not registered goes nowhere.
  std::vector<MainSubMessage> replies;
  // A port whose messages land in replies, so anything sent for the unknown id would show up here.
  auto port = std::make_shared<LoopPort>(h.loop, [&](MainSubMessage m) { replies.push_back(std::move(m)); });
  // Refused before any message leaves: no worker has it to answer.
  h.sim->reuseSearch(9'999'999, h.job.load(), port);
  h.loop->runUntilIdle();
  EXPECT_TRUE(replies.empty());
}

TEST(SearchCoordinator, FailedStartEndsWithItsErrorAndTheNextSearchWorks) {
  bool fail = true;
  SearchJob job = smallJob();
  BuildSimulatorServices services;
  // Throws while fail is true, so the search fails while the worker cache is being made.
  services.makeWorkerCache = [&] {
    if (fail) throw std::runtime_error("tables missing");
    return job.load().wc;
  };
  CoordinatorHarness h(job, services);
  ASSERT_TRUE(h.ready());
  h.sim->beginSearch(h.settings());
  // The failed start is reported without the loop running: Working then Ended inside beginSearch,
  // with the exception text kept in lastError.
  EXPECT_EQ(h.events, (std::vector<std::string>{"BuildSimulatorState.Working", "BuildSimulatorState.Ended"}));
  EXPECT_EQ(h.sim->lastError, "tables missing");
  // An extra-skill search started after the failure also leaves the state at Ended.
  h.sim->beginExtraSearch(h.settings());
  EXPECT_EQ(h.sim->state, State::Ended);

  fail = false;
  h.events.clear();
  h.sim->beginSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  EXPECT_TRUE(h.sim->lastError.empty());
  // Once the cache no longer throws, the error clears and the search gives Working, one results
  // event and Ended.
  EXPECT_EQ(h.events.size(), 3u);
}

TEST(SearchCoordinator, AJobThatThrowsEndsTheSearch) {
  CoordinatorHarness h(smallJob());
  ASSERT_TRUE(h.ready());
  // Working is set by hand so that the coordinator treats the broken job's reply as part of a
  // search.
  h.sim->changeState(State::Working);
  h.events.clear();
  const auto& worker = h.sim->workers.at(h.sim->basicWorker->id);
  // RevokeWorker is the message that carries job text to a worker in the protocol tests below;
  // here its payload cannot be read as a job.
  worker->sendPort->send({"not a job", h.sim->receivePort, MainSubMessageType::RevokeWorker, worker->id});
  ASSERT_TRUE(h.runUntilState(State::Ended));
  // The failed job still ends the search, with an empty results call before Ended.
  EXPECT_EQ(h.events, (std::vector<std::string>{"results:0", "BuildSimulatorState.Ended"}));
  // The worker is still there for the next search.
  h.events.clear();
  // The same worker then runs a real search and finds builds.
  h.sim->beginSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  EXPECT_FALSE(h.sim->results.empty());
}

TEST(SearchCoordinator, LargeRepliesAreHandedOnWholeAfterSteps) {
  // Every build of a large batch is read and summarised in order, over several loop turns when
  // the budget is spent: a reply laid out one build per line (as the workers write it) and one
  // written in one piece; an unreadable line loses its build only.
  std::vector<GearBuild> builds(450);
  // Ids 0 to 449, so the order of summaries can be checked against the ids.
  for (std::size_t i = 0; i < builds.size(); ++i) builds[i].id = static_cast<std::int64_t>(i);
  std::string compact = R"({"builds":[)";
  // Every build but the one with id 0 is preceded by a comma, giving a single-line array.
  for (const auto& b : builds) compact += std::string(b.id ? "," : "") + b.toJson().dump();
  compact += "]}";
  // The worker layout with the line of the build with id 1 (its text, then a comma) replaced by an
  // unreadable line.
  std::string broken = syncResultsParam(builds);
  const std::string second = "\n" + builds[1].toJson().dump() + ",";
  broken.replace(broken.find(second), second.size(), "\n{\"id\": oops},");

  struct Case {
    const char* name;
    std::string payload;
    std::size_t received;
  };
  for (const Case& c : {Case{"by line", syncResultsParam(builds), 450}, Case{"in one piece", compact, 450},
                        Case{"one line unreadable", broken, 449}}) {
    SCOPED_TRACE(c.name);
    BuildSimulatorServices services;
    // A reply budget of zero makes the coordinator yield after each step, so a 450-build reply
    // needs several loop turns.
    services.replyBudgetMs = 0;
    CoordinatorHarness h(smallJob(), services);
    ASSERT_TRUE(h.ready());
    h.sim->changeState(State::Working);
    h.events.clear();
    h.sim->receivePort->send(
        {c.payload, nullptr, MainSubMessageType::RespWorkerCalculationFinished, h.sim->basicWorker->id});
    // runUntilIdle returns the number of turns it ran; at least three show the reply was split.
    const std::size_t turns = h.loop->runUntilIdle();
    EXPECT_GE(turns, 3u);
    EXPECT_EQ(h.events, (std::vector<std::string>{"results:" + std::to_string(c.received),
                                                  "BuildSimulatorState.Ended"}));
    ASSERT_EQ(h.buildIds.size(), c.received);
    EXPECT_TRUE(std::is_sorted(h.buildIds.begin(), h.buildIds.end()));
    // In every layout the last build, id 449, arrives; in the broken case only the build with id 1
    // is lost.
    EXPECT_EQ(h.buildIds.back(), 449);
  }
}

TEST(SearchCoordinator, StopBetweenStepsOfAReplyDropsTheRestAndLaterRepliesArrive) {
  std::vector<GearBuild> builds(450);
  for (std::size_t i = 0; i < builds.size(); ++i) builds[i].id = static_cast<std::int64_t>(i);
  BuildSimulatorServices services;
  services.replyBudgetMs = 0;
  CoordinatorHarness h(smallJob(), services);
  ASSERT_TRUE(h.ready());
  h.sim->changeState(State::Working);
  h.sim->receivePort->send(
      {syncResultsParam(builds), nullptr, MainSubMessageType::RespWorkerResultsSync, h.sim->basicWorker->id});
  // Waits until the first step has summarised some builds, so the stop falls between steps of the
  // reply.
  ASSERT_TRUE(h.loop->runUntil([&] { return !h.buildIds.empty(); }));
  h.sim->resetSearch();
  ASSERT_TRUE(h.runUntilState(State::Ended));
  h.loop->runUntilIdle();
  // Builds from steps after the stop are never summarised, and no full batch of 450 is reported.
  EXPECT_LT(h.buildIds.size(), builds.size()) << "the stopped reply's remaining steps are dropped";
  EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "results:450"), 0);

  // The next search's replies are handed on as usual.
  h.events.clear();
  h.sim->changeState(State::Working);
  // A small final reply after a new Working state must go through whole: three builds, then Ended.
  h.sim->receivePort->send({syncResultsParam({builds[0], builds[1], builds[2]}), nullptr,
                            MainSubMessageType::RespWorkerCalculationFinished, h.sim->basicWorker->id});
  h.loop->runUntilIdle();
  EXPECT_EQ(h.events, (std::vector<std::string>{"BuildSimulatorState.Working", "results:3",
                                                "BuildSimulatorState.Ended"}));
}

// A worker's progress and found codes are read back with every number range-checked: a value
// past 64 bits once became an integer unchecked (undefined), and counts no worker sends could make
// the progress arithmetic overflow.
TEST(WorkerProtocol, SyncPayloadsRefuseNumbersNoWorkerSends) {
  // An integral value written as 7.0 is accepted as 7.
  const SyncProgressParam progress = SyncProgressParam::fromJsonText(R"({"total":120,"left":7.0})");
  EXPECT_EQ(progress.total, 120);
  EXPECT_EQ(progress.left, 7);
  // A missing field reads as 0.
  EXPECT_EQ(SyncProgressParam::fromJsonText("{}").total, 0);
  // Signed values up to the 64-bit maximum are accepted in the extra-skill list.
  EXPECT_EQ(SyncExtraSkillsParam::fromJsonText(R"({"extraSkills":[1,-2,9223372036854775807]})").extraSkills,
            (std::vector<std::int64_t>{1, -2, 9223372036854775807}));
  // Refused: values outside the 64-bit signed range, a left count above the total, a negative
  // total and a negative left count.
  for (const char* refused :
       {R"({"total":1.5e121})", R"({"total":-1e300})", R"({"left":1e19})", R"({"total":9223372036854775808})",
        R"({"total":5,"left":6})", R"({"total":-3})", R"({"total":9223372036854775807,"left":-1})"}) {
    EXPECT_THROW(SyncProgressParam::fromJsonText(refused), DecodeError) << refused;
  }
  // Refused in the extra-skill list: out-of-range numbers, the unsigned 64-bit maximum and a
  // number written as a string.
  for (const char* refused : {R"({"extraSkills":[1e300]})", R"({"extraSkills":[-1e19]})",
                              R"({"extraSkills":[18446744073709551615]})", R"({"extraSkills":["7"]})"}) {
    EXPECT_THROW(SyncExtraSkillsParam::fromJsonText(refused), DecodeError) << refused;
  }
}

TEST(WorkerProtocol, ResultTextHasOneBuildPerLine) {
  // A line break or a comma inside a build's text stays escaped on its line.
  std::vector<GearBuild> builds(3);
  for (std::size_t i = 0; i < builds.size(); ++i) builds[i].id = static_cast<std::int64_t>(i + 1);
  // A log holding a line break and "]," is written escaped, so it cannot end its line or the array
  // early.
  builds[1].logs = {"first line\n],\nsecond line"};
  const std::string text = syncResultsParam(builds);
  EXPECT_EQ(json_io::parse(text).at("builds").size(), 3u) << "still one JSON document";
  // Each entry is an offset and a length into text, one per build.
  const auto lines = splitResultLines(text);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const GearBuild read =
        GearBuild::fromJson(json_io::parse(text.substr((*lines)[i].first, (*lines)[i].second)));
    EXPECT_EQ(read.id, builds[i].id);
    EXPECT_EQ(read.logs, builds[i].logs);
  }
  // An empty build list gives an empty set of lines, not an empty optional.
  EXPECT_EQ(splitResultLines(syncResultsParam({})), (std::vector<std::pair<std::size_t, std::size_t>>{}));
  // Laid out otherwise: read whole.
  for (const std::string& other : {std::string(R"({"builds":[{"id":1}]})"), json_io::parse(text).dump(2),
                                   std::string("{\"builds\":[\n\n]}"), std::string("not json")}) {
    // A single-line array, an indented dump, blank lines and non-JSON all give no value, so such
    // replies are read whole.
    EXPECT_FALSE(splitResultLines(other).has_value()) << other;
  }
}

TEST(WorkerProtocol, EachResultLineIsItsBuildsOwnText) {
  // The reply writes a gear's text once and reuses it: builds sharing a gear, an empty position,
  // a negative id and the members after the gears must still read exactly as each build's own.
  auto helm = std::make_shared<GearData>();
  helm->gearId = 11;
  helm->part = 0;
  helm->name = "helm \"quoted\"";
  auto weapon = std::make_shared<GearData>();
  weapon->gearId = 60;
  weapon->part = 6;
  weapon->gearDataType = GearData::kWeapon;
  std::vector<GearBuild> builds(3);
  builds[0].gears[0] = helm;
  builds[1].gears[0] = helm;
  builds[1].gears[6] = weapon;
  builds[1].id = -4;
  builds[1].gems = {{-3, 1}, {7, 2}};
  builds[2].gears[6] = weapon;
  builds[2].findWeaponSet = true;
  builds[2].weaponSet[6] = 1;
  builds[2].logs = {"a log"};
  const std::string text = syncResultsParam(builds);
  const auto lines = splitResultLines(text);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), builds.size());
  for (std::size_t i = 0; i < builds.size(); ++i)
    EXPECT_EQ(text.substr((*lines)[i].first, (*lines)[i].second), builds[i].toJson().dump()) << i;
}

// ---- One worker thread and its replies ----

struct WorkerUnderTest {
  // The reply port queues worker messages onto the loop; the thread runs workerSearchBuilds with a
  // CreateWorker message for id 7 and the optional slice clock.
  explicit WorkerUnderTest(std::function<std::unique_ptr<SliceClock>()> clock = {})
      : port(std::make_shared<LoopPort>(loop, [this](MainSubMessage m) { replies.push_back(std::move(m)); })),
        thread("worker#test", &workerSearchBuilds,
               MainSubMessage{"", port, MainSubMessageType::CreateWorker, 7}, std::move(clock)) {
    // The first reply is the worker's handshake; its port becomes the inbox for every later
    // message.
    loop->runUntil([&] { return !replies.empty(); });
    inbox = replies.at(0).port;
    // Cleared so tests see only the replies to their own messages.
    replies.clear();
  }
  void send(MainSubMessageType type, std::string payload = "") {
    // Every message carries the reply port and the id 7 the worker was created with.
    inbox->send({std::move(payload), port, type, 7});
  }
  bool waitFor(MainSubMessageType type) {
    // True once the most recent reply has the given type, so earlier syncs do not end the wait.
    return loop->runUntil([&] { return !replies.empty() && replies.back().type == type; });
  }
  std::vector<MainSubMessageType> types() const {
    std::vector<MainSubMessageType> out;
    for (const auto& r : replies) out.push_back(r.type);
    return out;
  }

  QuietConsole quiet;
  // Declared before port, and port before thread, because members are built in declaration order
  // and the constructor uses loop for port and port for thread.
  std::shared_ptr<ManualLoop> loop = std::make_shared<ManualLoop>();
  std::vector<MainSubMessage> replies;
  std::shared_ptr<LoopPort> port;
  WorkerThread thread;
  SendPort inbox;
};

TEST(WorkerProtocol, SyncTimeZeroGivesOneReply) {
  WorkerUnderTest w;
  SearchJob job = smallJob();
  // With sync time 0 and no slice clock the worker sends no syncs, only the final reply.
  job.syncTime = 0;
  w.send(MainSubMessageType::RevokeWorker, job.load().toJsonText());
  ASSERT_TRUE(w.waitFor(MainSubMessageType::RespWorkerCalculationFinished));
  EXPECT_EQ(w.types(), (std::vector<MainSubMessageType>{MainSubMessageType::RespWorkerCalculationFinished}));
  EXPECT_EQ(w.replies[0].id, 7);
  // The final reply carries all builds of the reference run.
  EXPECT_EQ(json_io::parse(w.replies[0].payload).at("builds").size(), unslicedCount(smallJob()));
}

TEST(WorkerProtocol, SlicesGiveSyncsThenOneFinalReply) {
  // Every slice ends after 12 level entries and reports 1 ms, matching the job's sync time of 1.
  WorkerUnderTest w([] { return std::make_unique<EveryNthEntryClock>(12, 1); });
  SearchJob job = smallJob();
  job.syncTime = 1;
  w.send(MainSubMessageType::RevokeWorker, job.load().toJsonText());
  ASSERT_TRUE(w.waitFor(MainSubMessageType::RespWorkerCalculationFinished));
  const auto types = w.types();
  ASSERT_GE(types.size(), 2u);
  // Every reply before the last is a results sync; the last is the final one.
  EXPECT_TRUE(std::all_of(types.begin(), types.end() - 1,
                          [](auto t) { return t == MainSubMessageType::RespWorkerResultsSync; }));
}

TEST(WorkerProtocol, PauseAfterASyncThenResume) {
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  bool first = true;
  WorkerUnderTest w([&] {
    // Only the first slice waits for the gate: the pause is queued by then.
    auto clock = std::make_unique<EveryNthEntryClock>(12, 1, first ? gate : std::shared_future<void>{});
    first = false;
    return clock;
  });
  SearchJob job = smallJob();
  job.syncTime = 1;
  w.send(MainSubMessageType::RevokeWorker, job.load().toJsonText());
  // The pause is queued while the worker's first slice blocks on the gate; opening the gate lets
  // that slice end.
  w.send(MainSubMessageType::PauseWorker);
  open.set_value();
  ASSERT_TRUE(w.waitFor(MainSubMessageType::RespWorkerPaused));
  // Exactly one sync goes out before the worker reports that it paused.
  EXPECT_EQ(w.types(), (std::vector<MainSubMessageType>{MainSubMessageType::RespWorkerResultsSync,
                                                        MainSubMessageType::RespWorkerPaused}));
  w.send(MainSubMessageType::ResumeWorker);
  ASSERT_TRUE(w.waitFor(MainSubMessageType::RespWorkerCalculationFinished));
  // After resuming, the worker sends further replies and finishes.
  EXPECT_GT(w.replies.size(), 2u);
}

TEST(WorkerProtocol, KilledWorkerSendsNothingMore) {
  WorkerUnderTest w([] { return std::make_unique<EveryNthEntryClock>(12, 1); });
  SearchJob job = smallJob();
  job.syncTime = 1;
  w.send(MainSubMessageType::RevokeWorker, job.load().toJsonText());
  // Killed while the job may still be running, then joined so the thread has surely stopped.
  w.thread.kill();
  w.thread.join();
  // Replies already received plus tasks still queued on the loop; draining must not add any beyond
  // these.
  const std::size_t before = w.replies.size() + w.loop->pending();
  w.loop->runUntilIdle();
  EXPECT_LE(w.replies.size(), before);
  EXPECT_TRUE(w.thread.finished());
}

}  // namespace
