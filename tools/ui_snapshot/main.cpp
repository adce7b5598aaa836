// ui_snapshot: shows what a person would see, without a display.
//
//   ui_snapshot --url app://home/ [--size 1280x800] [--out shot.png] [--offline] [--startup-probe]
//               [--data-language-probe CODE]
//               [--pref key=value ...] [--search-preset NAME [--extra]]
//               [--show-login] [--signed-in]
//   ui_snapshot --view shell.spinners [--size WxH] [--out shot.png] [--signed-in]
//               [--search-preset NAME]
//   ui_snapshot --list
//   ui_snapshot --url app://wiki/ --idle-cpu 10
//
// The real start-up runs on the installed data set, with throwaway per-user folders and an
// in-memory credential store, so no real user's settings or secrets are read or changed. --pref
// stores a preference in those throwaway folders before the start (true and false as booleans,
// whole numbers as integers, anything else as text; key=@file the file's text), e.g.
// --pref app_language_selected=true. The
// service hosts are the configured ones, or none with --offline. The picture is taken once the
// interface is idle: loading done, queued navigation delivered, rebuilds and image fetches over.
//
// --signed-in starts a stand-in service of the tool's own on free loopback ports, signs up and in
// there, stores the generator's user fixture and 20 saved builds in that account and syncs before
// the page (or, with --view, the sample, built in the started program) is shown.
// --idle-cpu SECONDS keeps the page (or sample) shown, untouched, that long after the picture and prints the
// processor time the whole process used meanwhile ("idle-cpu seconds=10 cpu_s=0.05 core_percent=0.5"):
// what an idle page costs.
// --keep-log FILE copies the program's log of the run (the daily log file of the throwaway folder)
// to FILE at the end.
// --search-preset stores that condition set of the data set's search presets (search_presets.json)
// as the saved conditions and runs a search on them (with --extra an extra-skill search) until the
// coordinator has ended, before the address (or, with --view, the sample, built in the started
// program: "results.pinned" shows those results) is shown.
#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/program/program_kit_seams.h"
#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/buildsim/records/search_presets.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/log_files.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/memory_credential_store.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/cache_startup.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/account/account_samples.h"
#include "features/pages/artian/artian_samples.h"
#include "features/pages/build/extra_skill_widgets.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/results/results_page_samples.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/search_start.h"
#include "features/pages/build/tab_build.h"
#include "features/pages/drawer/drawer_samples.h"
#include "features/pages/drawer/main_drawer.h"
#include "features/pages/drawer/settings_ops.h"
#include "features/pages/edit_build/edit_build_registration.h"
#include "features/pages/edit_build/edit_build_samples.h"
#include "features/pages/home/home_samples.h"
#include "features/pages/home/tab_home.h"
#include "features/pages/home/webview/webview_platform.h"
#include "features/pages/me/me_samples.h"
#include "features/pages/me/tab_me.h"
#include "features/wiki/entries/data_entries.h"
#include "features/wiki/entries/entry_samples.h"
#include "features/wiki/lists/page/list_samples.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "features/wiki/pages/map/map_samples.h"
#include "features/wiki/pages/meals/meal_samples.h"
#include "features/wiki/pages/root/wiki_root_samples.h"
#include "features/wiki/pages/wiki_views.h"
#include "signed_in_account.h"
#include "standin_process.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/dialogs/dialog_samples.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/frame/frame_samples.h"
#include "ui/game/editor/rows_sample.h"
#include "ui/game/filters/filter_samples.h"
#include "ui/game/widgets/dialog_share/build_card_samples.h"
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"
#include "ui/game/widgets/results/results_samples.h"
#include "ui/game/widgets/share/share_samples.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/global_state.h"
#include "ui/shell/main_window.h"
#include "ui/shell/nav.h"
#include "ui/shell/startup_probe.h"
#include "ui/shell/ui_idle.h"
#include "ui/shell/ui_samples.h"
#include "ui/stubs/register_stubs.h"

namespace {

constexpr int kIdleTimeoutMs = 60000;

// Processor time of the whole process (every thread, user and system) so far, in seconds.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Leaves the shown page alone for `seconds`, then prints what the process spent meanwhile and
// ends the event loop with `status`.
void measureIdle(double seconds, int status) {
  const double before = processCpuSeconds();
  auto* clock = new QElapsedTimer();
  clock->start();
  QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, [before, clock, status] {
    const double wall = double(clock->elapsed()) / 1000;
    delete clock;
    const double cpu = processCpuSeconds() - before;
    std::printf("idle-cpu seconds=%.1f cpu_s=%.3f core_percent=%.2f\n", wall, cpu, 100 * cpu / wall);
    std::fflush(stdout);
    QCoreApplication::exit(status);
  });
}
// A sample loads nothing: what has not settled by then never will (a busy check that stays on),
// and the picture is taken as it is.
constexpr int kSampleSettleMs = 5000;
// The saved builds of the --signed-in account.
constexpr int kSignedInBuilds = 20;
// A search of a named condition set ends well within this on the default set.
constexpr int kSearchTimeoutMs = 300000;

void fail(const QString& message) {
  std::fprintf(stderr, "ui_snapshot: %s\n", qPrintable(message));
}

bool parseSize(const QString& text, QSize& size) {
  const QStringList parts = text.split('x');
  if (parts.size() != 2) return false;
  bool okW = false, okH = false;
  size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
  return okW && okH && size.width() > 0 && size.height() > 0;
}

// "key=value" as a typed preference; none for text without "=" or without a key, or for a
// "key=@file" whose file cannot be read. "@file" stores the file's whole text, as a text.
std::optional<std::pair<std::string, PreferenceValue>> parsePref(const QString& text) {
  const qsizetype eq = text.indexOf('=');
  if (eq <= 0) return std::nullopt;
  const std::string key = text.left(eq).toStdString();
  const QString value = text.mid(eq + 1);
  if (value.startsWith('@')) {
    std::ifstream in(value.mid(1).toStdString(), std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_pair(key, PreferenceValue(std::move(contents)));
  }
  if (value == "true" || value == "false") return std::make_pair(key, PreferenceValue(value == "true"));
  bool isInt = false;
  const qlonglong number = value.toLongLong(&isInt);
  if (isInt) return std::make_pair(key, PreferenceValue(static_cast<std::int64_t>(number)));
  return std::make_pair(key, PreferenceValue(value.toStdString()));
}

bool save(QWidget* view, const QString& path) {
  const QPixmap picture = view->grab();
  if (!picture.save(path, "PNG")) {
    fail("could not write " + path);
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
  return true;
}

// The text after "--size" (or in "--size=…") on the command line, read before the application
// object exists; the parser checks it again later.
std::string sizeArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) return argv[i + 1];
    if (arg.rfind("--size=", 0) == 0) return arg.substr(7);
  }
  return "1280x800";
}

// The offscreen platform has one screen of 800 × 600 unless told otherwise, and the window keeps
// inside its screen: the picture's size needs a screen as large, without window frames. Writes a
// configuration with one such screen and returns its path (empty when the size cannot be read).
// Waits, running the event loop, until the search coordinator has ended (workers ready, or the
// search finished); false after `timeoutMs`.
bool waitForSearchEnd(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    if (SearchControl::current().state() == BuildSimulatorState::Ended) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return false;
}

// Stores the named condition set and runs a search (or an extra-skill search) on it to its end.
bool runSearchPreset(const std::string& name, bool extra) {
  std::optional<SimulatorPreset> preset = search_presets::load(name);
  if (!preset) {
    fail(QString::fromStdString("no search preset named " + name + " beside the data set"));
    return false;
  }
  BuildOption::preset() = std::move(*preset);
  BuildOption::onEdit();
  if (!waitForSearchEnd(kIdleTimeoutMs)) {
    fail("the search workers did not get ready");
    return false;
  }
  const WorkerUserSettings settings = search_start::settingsFor(search_start::presetConditions());
  search_start::clearResults(extra);
  if (extra) {
    ExtraSkillWidgets::state().restart();
    SearchControl::current().beginExtraSearch(settings);
  } else {
    SearchControl::current().beginSearch(settings);
  }
  if (!waitForSearchEnd(kSearchTimeoutMs)) fail("the search did not end in time; taking the picture anyway");
  return true;
}

std::string offscreenScreenFor(const std::string& size) {
  int w = 0, h = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return {};
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("ollaro-snapshot-screen-" + std::to_string(::getpid()) + ".json");
  std::ofstream out(file);
  out << R"({"windowFrameMargins": false, "screens": [{"name": "snapshot", "x": 0, "y": 0, "width": )" << w
      << R"(, "height": )" << h << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  return out ? file.string() : std::string();
}

// Presses and lets go each named key on the window as the platform sends them, letting the page
// settle after each; false (said on the error output) for a name that is no key.
bool pressKeys(MainWindow* window, const QString& names) {
  for (const QString& name : names.split(',', Qt::SkipEmptyParts)) {
    const QKeySequence sequence = QKeySequence::fromString(name.trimmed());
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
      fail("--keys: no key named " + name);
      return false;
    }
    const Qt::Key key = sequence[0].key();
    const Qt::KeyboardModifiers modifiers =
        sequence[0].keyboardModifiers() | (key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &release);
    if (!UiIdle::waitUntilIdle(window, kIdleTimeoutMs)) fail("the page did not settle after " + name);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  StartupProbe::enable();
  std::string screenFile;
  // A plain "offscreen" (as the tests' environment sets it) gets the screen of the wanted size too;
  // another platform or a configured offscreen one is the caller's choice.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    screenFile = offscreenScreenFor(sizeArgument(argc, argv));
    qputenv("QT_QPA_PLATFORM", screenFile.empty() ? QByteArray("offscreen")
                                                  : QByteArray("offscreen:configfile=") + screenFile.c_str());
  }
  // Read once the platform has started.
  const auto removeScreenFile = qScopeGuard([&] {
    if (!screenFile.empty()) std::filesystem::remove(screenFile);
  });
  prepareWebViewPlatform();
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("ollaro");
  // Whatever path ends the tool, no request is still connecting while the process exits.
  const auto stopRequests = qScopeGuard([] { tav_requests::shutdown(); });

  QCommandLineParser parser;
  parser.setApplicationDescription("Renders an app:// page or a named view sample to a PNG.");
  parser.addHelpOption();
  const QCommandLineOption urlOption("url", "The app:// address to show.", "url");
  const QCommandLineOption viewOption("view", "The named view sample to show.", "name");
  const QCommandLineOption listOption("list", "Lists the view samples.");
  const QCommandLineOption sizeOption("size", "Window size, WxH.", "size", "1280x800");
  const QCommandLineOption outOption("out", "The PNG to write.", "file", "snapshot.png");
  const QCommandLineOption offlineOption("offline", "Start without service hosts.");
  const QCommandLineOption loginOption("show-login",
                                       "After the page, open the account dialog as a sign-in prompt does.");
  const QCommandLineOption probeOption(
      "startup-probe", "Print one line of start-up timings at the home tab's first paint, then exit.");
  const QCommandLineOption languageProbeOption(
      "data-language-probe",
      "With --startup-probe: at the home tab's first paint, change the data language as its settings row "
      "does and print the restart's timings instead.",
      "code");
  const QCommandLineOption prefOption("pref", "Stores a preference before the start (repeatable).",
                                      "key=value");
  const QCommandLineOption signedInOption(
      "signed-in", "Sign in at a stand-in of the tool's own, holding the user fixture and saved builds.");
  const QCommandLineOption presetOption(
      "search-preset", "Stores that condition set of the data set and runs a search on it.", "name");
  const QCommandLineOption extraOption("extra", "With --search-preset: an extra-skill search.");
  const QCommandLineOption idleOption(
      "idle-cpu",
      "With --url: after the picture, leave the page alone that long and print the CPU time used.",
      "seconds");
  const QCommandLineOption keepLogOption(
      "keep-log", "Copies the program's log of the run to the file at the end.", "file");
  const QCommandLineOption keysOption(
      "keys",
      "With --url: once the page has settled, press and let go these keys on the window, in order "
      "(comma-separated key names, e.g. Tab,Tab,Down,Right; Backtab for Shift+Tab).",
      "keys");
  parser.addOptions({languageProbeOption, keysOption});
  parser.addOptions({urlOption, viewOption, listOption, sizeOption, outOption, offlineOption, probeOption,
                     prefOption, presetOption, extraOption, loginOption, signedInOption, idleOption,
                     keepLogOption});
  parser.process(app);

  UiSamples::addShellSamples();
  // The kit's sample pages, on the theme's default palette.
  for (const QString& name : kitSampleNames()) {
    UiSamples::add(name, [name] {
      SharedColor::assignDefaults();
      return buildKitSample(name);
    });
  }
  UiSamples::add("kit.rows", [] {
    SharedColor::assignDefaults();
    return buildKitRowsSample();
  });
  addDialogSamples();
  addFrameSamples();
  {
    // The wiki samples run without the program's start-up: they take the entries from here.
    CacheClassFactories entries;
    addDataEntries(entries);
    addWikiSamples(entries);
    addEntrySamples(&installProgramKitSeams);
  }
  // The map reads its marker colours through the kit's game-data seam, as in the program.
  for (const QString& name : mapSampleNames()) {
    UiSamples::add(name, [name] {
      if (!SharedColor::assigned()) SharedColor::assignDefaults();
      installProgramKitSeams();
      return buildMapSample(name);
    });
  }
  addFilterSamples();
  addListSamples();
  addResultsDialogSamples();
  addResultsPageSamples();
  registerHomeViews();
  registerWikiViews();
  registerDrawerViews();
  registerMeViews();
  addHomeSamples();
  addWikiRootSamples();
  addMealSamples();
  addDrawerSamples();
  addMeSamples();
  addShareSamples();
  addEditBuildSamples();
  addArtianEditorSamples();
  addBuildCardSamples();
  addAccountSamples();
  if (parser.isSet(listOption)) {
    for (const QString& name : UiSamples::names()) std::printf("%s\n", qPrintable(name));
    return 0;
  }
  QSize size;
  if (!parseSize(parser.value(sizeOption), size)) {
    fail("--size wants WxH, e.g. 1280x800");
    return 2;
  }
  const bool probe = parser.isSet(probeOption);
  if (!parser.isSet(urlOption) && !parser.isSet(viewOption) && !probe) {
    fail("give --url, --view or --list");
    return 2;
  }
  const QString out = parser.value(outOption);
  bool idleValid = true;
  const double idleSeconds = parser.isSet(idleOption) ? parser.value(idleOption).toDouble(&idleValid) : 0;
  if (!idleValid || idleSeconds < 0) {
    fail("--idle-cpu wants a number of seconds, e.g. 10");
    return 2;
  }
  std::vector<std::pair<std::string, PreferenceValue>> prefs;
  for (const QString& text : parser.values(prefOption)) {
    const auto pref = parsePref(text);
    if (!pref) {
      fail("--pref wants key=value or key=@file (a file that can be read), e.g. app_language_selected=true");
      return 2;
    }
    prefs.push_back(*pref);
  }

  const bool signedIn = parser.isSet(signedInOption);
  // A signed-in user has used the program before: no first-run language chooser over the page
  // (unless asked for with --pref).
  if (signedIn && std::none_of(prefs.begin(), prefs.end(),
                               [](const auto& p) { return p.first == "app_language_selected"; })) {
    prefs.emplace_back("app_language_selected", PreferenceValue(true));
  }
  if (parser.isSet(viewOption) && !signedIn && !parser.isSet(presetOption)) {
    installQtFlowDispatcher();
    // No start-up runs for a sample: nothing is loading, so the wait ends once the view is still
    // (and timed views, such as a toast, are taken before they go).
    GlobalState::instance().loading.value = false;
    // Samples on the installed data set read its colours and texts as the program does.
    installProgramKitSeams();
    ThemedScrollBars::install();
    QWidget* view = UiSamples::build(parser.value(viewOption));
    if (!view) {
      fail("no view sample named " + parser.value(viewOption) + " (see --list)");
      return 2;
    }
    view->resize(size);
    view->show();
    if (!UiIdle::waitUntilIdle(view, kSampleSettleMs))
      fail("the sample did not settle; taking the picture anyway");
    const bool ok = save(view, out);
    if (idleSeconds > 0) {
      measureIdle(idleSeconds, ok ? 0 : 1);
      app.exec();
    }
    delete view;
    return ok ? 0 : 1;
  }

  // Throwaway user folders and stores: nothing of the real user's is read or changed.
  QTemporaryDir home;
  if (!home.isValid()) {
    fail("could not create a temporary folder");
    return 1;
  }
  prepareApplication();
  installDialogLayer();
  ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(home.path().toStdString()));
  Dizezo::setCredentialStore(std::make_shared<MemoryCredentialStore>());
  auto preferences = std::make_shared<JsonPreferencesStore>(home.filePath("preferences.json").toStdString());
  if (!prefs.empty()) preferences->setValues(prefs);
  openPreferences(preferences);
  registerProgramViews();
  installWebViewPlatform();
  installAccountDialog();
  std::shared_ptr<ProgramStartupBackend> backend = installProgramServices();
  std::unique_ptr<StandInProcess> standIn;
  if (signedIn) {
    // A service of its own on free ports: other stand-ins on the default ports are left alone.
    standIn = std::make_unique<StandInProcess>();
    if (!standIn->running()) {
      fail(QString::fromStdString("the stand-in did not start: " + standIn->error()));
      return 1;
    }
    backend->configFor = [account = standIn->accountHost(), app = standIn->appHost()](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = account;
      config.appHost = app;
      return config;
    };
  } else if (parser.isSet(offlineOption)) {
    backend->configFor = [](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost.clear();
      config.appHost.clear();
      return config;
    };
  }

  if (probe && parser.isSet(languageProbeOption)) {
    // The start as usual; at the home tab's first paint the data language changes (the clock
    // starts again there), and the restart's first frame and home paint make the one line.
    StartupProbe::onHomePainted = [code = parser.value(languageProbeOption).toStdString()] {
      // Not from inside the callback that is running.
      QTimer::singleShot(0, qApp, [code] {
        StartupProbe::onHomePainted = [] {
          std::printf("language-probe first_frame_ms=%.1f home_ms=%.1f\n",
                      StartupProbe::at(StartupProbe::WindowPainted),
                      StartupProbe::at(StartupProbe::HomePainted));
          std::fflush(stdout);
          QCoreApplication::exit(0);
        };
        StartupProbe::rearm();
        settings_ops::changeDataLanguage(code);
      });
    };
  } else if (probe) {
    // One line, then out: the start-up benchmark reads it.
    StartupProbe::onHomePainted = [] {
      std::printf("startup-probe first_frame_ms=%.1f data_ms=%.1f cache_ms=%.1f paint_ms=%.1f\n",
                  StartupProbe::at(StartupProbe::WindowPainted),
                  StartupProbe::at(StartupProbe::DataEnd) - StartupProbe::at(StartupProbe::DataStart),
                  StartupProbe::at(StartupProbe::CacheEnd) - StartupProbe::at(StartupProbe::CacheStart),
                  StartupProbe::at(StartupProbe::HomePainted));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    };
  }

  MainWindow* window = run(RunOptions{size, true});
  if (probe && !parser.isSet(urlOption)) {
    const int code = app.exec();
    ThreadStop::stopAll();
    return code;
  }

  int status = 1;
  QTimer::singleShot(0, &app, [&] {
    if (probe) {
      // The probe ends the program at the first paint.
      return;
    }
    if (!UiIdle::waitUntilIdle(window, kIdleTimeoutMs))
      fail("start-up did not settle; taking the picture anyway");
    if (signedIn) {
      const std::string error = signed_in_account::prepare(OLLARO_DEFAULT_USER_FIXTURE, kSignedInBuilds);
      if (!error.empty()) {
        fail(QString::fromStdString("--signed-in: " + error));
        QCoreApplication::exit(1);
        return;
      }
      if (!UiIdle::waitUntilIdle(window, kIdleTimeoutMs))
        fail("the sync did not settle; taking the picture anyway");
    }
    if (parser.isSet(presetOption) &&
        !runSearchPreset(parser.value(presetOption).toStdString(), parser.isSet(extraOption))) {
      status = 2;
      QCoreApplication::exit(2);
      return;
    }
    if (parser.isSet(viewOption)) {
      // The sample in the started program, with its data and account.
      std::unique_ptr<QWidget> view(UiSamples::build(parser.value(viewOption)));
      if (!view) {
        fail("no view sample named " + parser.value(viewOption) + " (see --list)");
        QCoreApplication::exit(2);
        return;
      }
      view->resize(size);
      view->show();
      if (!UiIdle::waitUntilIdle(view.get(), kIdleTimeoutMs))
        fail("the sample did not settle; taking the picture anyway");
      status = save(view.get(), out) ? 0 : 1;
      QCoreApplication::exit(status);
      return;
    }
    Nav::navigate(parser.value(urlOption));
    if (!UiIdle::waitUntilIdle(window, kIdleTimeoutMs))
      fail("the page did not settle; taking the picture anyway");
    if (parser.isSet(keysOption) && !pressKeys(window, parser.value(keysOption))) {
      status = 2;
      QCoreApplication::exit(2);
      return;
    }
    if (parser.isSet(loginOption)) {
      // What every sign-in prompt does.
      KitAccount::requestLogin(window);
      if (!UiIdle::waitUntilIdle(window, kIdleTimeoutMs))
        fail("the account dialog did not settle; taking the picture anyway");
    }
    status = save(window, out) ? 0 : 1;
    if (idleSeconds > 0) {
      measureIdle(idleSeconds, status);
      return;
    }
    QCoreApplication::exit(status);
  });
  const int code = app.exec();
  if (parser.isSet(keepLogOption)) {
    LogFiles& log = Dizezo::logFiles();
    log.persist();
    std::error_code error;
    std::filesystem::copy_file(log.dailyFile(std::chrono::system_clock::now()),
                               parser.value(keepLogOption).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) fail(QString::fromStdString("--keep-log: " + error.message()));
  }
  delete window;
  // As the program's end: every thread stopped and joined before exit destroys what they use.
  ThreadStop::stopAll();
  return probe ? code : status;
}
