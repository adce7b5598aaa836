// Closing the real program's window the way a window manager's close button does (a
// WM_DELETE_WINDOW message on an X11 display), at moments spread from the window's first frame to
// 3 s after it, while the data set loads, the start-up runs and the home tab builds; and from a
// language picked in the first start's chooser to 3 s after, while the old view tree goes, the
// new one starts and its data set loads again in the new language. The pick is a click of the
// pointer (XTest, as a user's mouse) on the chooser once it is seen on the display. Each close
// ends the process with status 0, leaves every file the user keeps as it was, or as the pick
// changed it, and leaves the pick in the log.
//
// Before every thread the program starts was stopped and joined at the end of main, 22 of the 51
// closes after the first frame crashed the exit (the data-set load still ran while exit()
// destroyed its load cache); without that stop and join, 6 of the 31 closes after a pick crashed
// too (the restart's load). Before the log was written at the end, 17 of the 31 logs lacked the
// pick: the records of the last seconds before a close never reached the file.
//
// Needs an X11 display: run on a virtual one (Xvfb, see CMakeLists.txt); skipped elsewhere.
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QSize>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/durable_file.h"
#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A start on a busy machine takes seconds; a start that has not shown its window (and the
// chooser), or a close that has not ended the program, within this has hung.
constexpr int kStepMs = 60000;
// Programs run at once: enough to keep two cores busy, few enough that each start stays quick.
// A new one starts as soon as one ends.
constexpr int kStartsAtOnce = 5;
// The program's window on a screen larger than it.
constexpr QSize kWindowSize{1280, 800};

// The X11 side: finds a process's window and sends it what a window manager's close button sends.
class XDisplay {
 public:
  XDisplay() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    screen_ = QSize(screen->width_in_pixels, screen->height_in_pixels);
    pidAtom_ = atom("_NET_WM_PID");
    protocolsAtom_ = atom("WM_PROTOCOLS");
    deleteAtom_ = atom("WM_DELETE_WINDOW");
  }
  ~XDisplay() { xcb_disconnect(connection_); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool connected() const { return root_ != 0; }
  QSize screenSize() const { return screen_; }

  // The shown top-level window of process `pid`; none while it has none.
  std::optional<xcb_window_t> shownWindowOf(qint64 pid) {
    std::optional<xcb_window_t> found;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (!tree) return found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
      if (ownerOf(children[i]) != pid) continue;
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
      if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) found = children[i];
      std::free(attributes);
    }
    std::free(tree);
    return found;
  }

  // The size of `window`; empty once it is gone.
  QSize sizeOf(xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
    std::free(geometry);
    return size;
  }

  // Moves `window` so that its top left corner is at `to` on the screen, as a window manager places
  // a window.
  void move(xcb_window_t window, QPoint to) {
    const uint32_t position[] = {static_cast<uint32_t>(to.x()), static_cast<uint32_t>(to.y())};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    sync();
  }

  // What the display shows at `at` of `window`; black when it cannot be read. Only what lies on
  // top is shown: where another window covers `window`, this is the other's.
  QColor colourAt(xcb_window_t window, QPoint at) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(at.x()),
                      static_cast<int16_t>(at.y()), 1, 1, ~0u),
        nullptr);
    QColor colour(Qt::black);
    if (image && xcb_get_image_data_length(image) >= 4) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
      colour = QColor::fromRgb(pixel & 0xFFFFFFu);
    }
    std::free(image);
    return colour;
  }

  // The pointer moves onto `at` of `window` and its first button is pressed and released there,
  // through the server's input as a mouse's would come (a client's synthetic events are not
  // what a user sends). Returns once the server has taken all of it.
  void click(xcb_window_t window, QPoint at) {
    xcb_translate_coordinates_reply_t* onScreen = xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, window, root_, static_cast<int16_t>(at.x()),
                                  static_cast<int16_t>(at.y())),
        nullptr);
    if (!onScreen) return;
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, onScreen->dst_x,
                        onScreen->dst_y, 0);
    std::free(onScreen);
    sync();
    for (const uint8_t type : {uint8_t{XCB_BUTTON_PRESS}, uint8_t{XCB_BUTTON_RELEASE}}) {
      xcb_test_fake_input(connection_, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      sync();
    }
  }

  // WM_PROTOCOLS / WM_DELETE_WINDOW: the window manager asks the window's client to close it.
  void sendClose(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocolsAtom_;
    message.data.data32[0] = deleteAtom_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    sync();
  }

 private:
  // Waits for a reply: the server has taken every request sent before (a request still buffered
  // when a busy server reads the connection's end may never be carried out).
  void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
  }

  qint64 ownerOf(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    qint64 pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4) {
      pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return pid;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  QSize screen_;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
  xcb_atom_t protocolsAtom_ = XCB_ATOM_NONE;
  xcb_atom_t deleteAtom_ = XCB_ATOM_NONE;
};

// When a case's close comes: so long after the window's first frame, or so long after a language
// was picked in the first start's chooser, which restarts the view tree.
enum class CloseAfter { FirstFrame, LanguagePick };

struct CloseCase {
  CloseAfter after;
  int ms;
};

// What a user keeps besides the settings: the stored sign-in (the service is away, so it stays)
// and changes kept for the account's next sign-in.
const std::map<std::string, std::string> kKeptFiles = {
    {"credentials.json", R"({"token":"kept-token","userId":"42"})"},
    {"unsent_saves.json", R"({"42":{"wikis":{"changed":["app://enddrawer/detail/itemdata?id=2"]}}})"},
};
// The settings say whether the first start's choice of a language was offered already: a start
// closed after its first frame has had it, a start that picks a language has not.
constexpr const char* kSettings =
    R"({"il":"en","dl":"en","sdl":"en","ai":["kept@example.com"],"app_language_selected":true})";
constexpr const char* kFirstStartSettings = R"({"il":"en","dl":"en","sdl":"en","ai":["kept@example.com"]})";
// After the pick of the chooser's first row, 简体中文: the interface and the data are in it and the
// choice is not offered again; the rest stays.
constexpr const char* kPickedSettings =
    R"({"il":"chs","dl":"chs","sdl":"en","ai":["kept@example.com"],"app_language_selected":true})";

// The first start's chooser as the display shows it: a 320 × 480 panel centred in the window over
// the page, which a barrier dims, with its title at the top and then a row 42 high per language
// (English, the current one, is the third, so the list is not scrolled). Points from the window's
// centre.
// The title row's blank paper left of the title, which no text or glyph covers.
constexpr QPoint kChooserTitle[] = {{-140, -220}, {-140, -185}};
constexpr QPoint kBesideChooser[] = {{-400, 0}, {400, 0}};
constexpr QPoint kChooserFirstRow{-40, -164};

// The panel's light paper, and the page dimmed behind it (the page itself is light paper too).
bool light(const QColor& colour) {
  return colour.red() > 170 && colour.green() > 170 && colour.blue() > 140;
}
bool dimmed(const QColor& colour) {
  return colour.red() < 140 && colour.green() < 140 && colour.blue() < 140;
}

// One start of the program on a home folder of its own, closed as its case says.
struct ProgramStart {
  ProgramStart(const fs::path& root, int index, CloseCase closeCase)
      : home(root / ("home" + std::to_string(index))), closeCase(closeCase) {
    const fs::path config = home / ".config" / "ollaro";
    fs::create_directories(config);
    for (const auto& [name, text] : kKeptFiles) std::ofstream(config / name) << text;
    std::ofstream(config / "preferences.json") << (picks() ? kFirstStartSettings : kSettings);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The file fallback of the credentials, the folders below the home, the display's own platform.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS", "OLLARO_START_CHECK"}) {
      env.remove(name);
    }
    env.insert("HOME", QString::fromStdString(home.string()));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(OLLARO_PROGRAM, {});
    step.start();
  }
  ~ProgramStart() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }

  bool picks() const { return closeCase.after == CloseAfter::LanguagePick; }

  // The files that differ from what they should be, or that were left beside them; empty when none.
  std::vector<std::string> damagedFiles() const {
    std::vector<std::string> damaged;
    const fs::path config = home / ".config" / "ollaro";
    for (const auto& [name, text] : kKeptFiles) {
      const std::string now = readWholeFile(config / name);
      if (now != text) damaged.push_back(name + " changed to " + now);
    }
    // The program may add settings of its own; what was there stays, as the pick left it.
    const auto expected = nlohmann::json::parse(picks() ? kPickedSettings : kSettings);
    const auto now = nlohmann::json::parse(readWholeFile(config / "preferences.json"), nullptr, false);
    if (now.is_discarded() || !now.is_object()) {
      damaged.push_back("preferences.json no longer reads");
    } else {
      for (const auto& [key, value] : expected.items()) {
        if (!now.contains(key) || now[key] != value)
          damaged.push_back("preferences.json: " + key + " is " + (now.contains(key) ? now[key].dump() : "gone") +
                            ", not " + value.dump());
      }
    }
    for (const auto& entry : fs::directory_iterator(config)) {
      if (durable_file::isTemporaryName(entry.path().filename().native()))
        damaged.push_back("left behind: " + entry.path().filename().string());
    }
    return damaged;
  }

  std::string describe() const {
    return "close " + std::to_string(closeCase.ms) +
           (picks() ? " ms after the pick of a language: " : " ms after the first frame: ");
  }

  // Moves the start on by what the display shows: finds the window; for a pick, moves it to
  // `place`, waits for the chooser and clicks its first row; then closes the window at the case's
  // moment.
  void advance(XDisplay& display, std::optional<QPoint> place) {
    if (armed) return;
    if (!window) {
      window = display.shownWindowOf(process.processId());
      if (!window) return;
      step.start();
      if (picks()) {
        display.move(*window, *place);
        return;
      }
    }
    if (picks()) {
      const QPoint centre = QRect(QPoint(), display.sizeOf(*window)).center();
      for (const QPoint title : kChooserTitle) {
        if (!light(display.colourAt(*window, centre + title))) return;
      }
      for (const QPoint beside : kBesideChooser) {
        if (!dimmed(display.colourAt(*window, centre + beside))) return;
      }
      display.click(*window, centre + kChooserFirstRow);
    }
    armed = true;
    step.start();
    QTimer::singleShot(closeCase.ms, Qt::PreciseTimer, &process, [this, &display] {
      display.sendClose(*window);
      closed = true;
    });
  }

  // What the program's log says of the restart once the program has ended: whether the pick is
  // there, and how long after it the restart's start-up had built the game-data cache again
  // (none when the close came first).
  struct RestartInLog {
    bool picked = false;
    std::optional<double> builtAfterMs;
  };
  RestartInLog restartInLog() const {
    static const QRegularExpression record(QStringLiteral(R"(^[A-Z]+: \S+ (\d\d):(\d\d):(\d\d\.\d+): (.*)$)"));
    RestartInLog seen;
    std::optional<double> pickedAt;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home / ".cache" / "ollaro" / "tmp", ec)) {
      if (entry.path().filename().string().rfind("app_logs_", 0) != 0) continue;
      for (const QString& line : QString::fromStdString(readWholeFile(entry.path())).split('\n')) {
        const QRegularExpressionMatch match = record.match(line);
        if (!match.hasMatch()) continue;
        const double at = (match.captured(1).toDouble() * 60 + match.captured(2).toDouble()) * 60000 +
                          match.captured(3).toDouble() * 1000;
        const QString text = match.captured(4);
        if (text.startsWith(QStringLiteral("用户切换App语言"))) pickedAt = at;
        if (pickedAt && !seen.builtAfterMs && text == QStringLiteral("[启动检查] Init加载完成"))
          seen.builtAfterMs = at - *pickedAt;
      }
    }
    seen.picked = pickedAt.has_value();
    return seen;
  }

  // What went wrong with an ended start, a line per fault.
  std::vector<std::string> faults() {
    const std::string which = describe();
    std::vector<std::string> found;
    if (process.exitStatus() != QProcess::NormalExit) {
      found.push_back(which + "crashed: " + process.readAllStandardError().right(300).toStdString());
    } else if (process.exitCode() != 0) {
      found.push_back(which + "exit status " + std::to_string(process.exitCode()) + ": " +
                      process.readAllStandardError().right(300).toStdString());
    } else if (!closed) {
      found.push_back(which + "ended before it was closed");
    }
    for (const std::string& damage : damagedFiles()) found.push_back(which + damage);
    // The log is what a feedback mail sends: what happened up to the close is in it.
    if (picks() && closed && !restartInLog().picked) found.push_back(which + "the log lacks the pick");
    return found;
  }

  // What the start waits for while its step takes too long.
  std::string hang() const {
    if (closed) return "did not end";
    if (!window) return "no window shown";
    return picks() ? "no chooser of a language shown" : "not closed";
  }

  fs::path home;
  CloseCase closeCase;
  QProcess process;
  // Since the start, since the window was shown, or since the close was set.
  QElapsedTimer step;
  std::optional<xcb_window_t> window;
  bool armed = false;  // the close is set, after the pick for a pick
  bool closed = false;
};

struct Outcome {
  std::vector<std::string> faults;
  std::map<CloseAfter, int> faultyStarts;
  // Of the starts that picked a language: how long after the pick each restart had built the
  // game-data cache, for those closed after that; and how many were closed before.
  std::vector<double> restartsBuiltMs;
  int closedDuringRestart = 0;
};

// Where the windows of starts that pick a language are put, each in a place of its own: every
// window comes up centred on the screen, over the ones there before, and the chooser has to be seen
// and clicked on its own window. The places are left and right of the centre's, above, beside and
// below it, so a new window covers none of them: the screen is three windows wide and high.
std::vector<QPoint> placesBesideTheCentre(QSize screen, QSize window) {
  std::vector<QPoint> places;
  for (const int x : {0, screen.width() - window.width()}) {
    for (const int y : {0, (screen.height() - window.height()) / 2, screen.height() - window.height()})
      places.emplace_back(x, y);
  }
  return places;
}

// Runs every case, `kStartsAtOnce` programs at a time, a new one as soon as one has ended; closes
// each at its moment and judges it once it has ended.
Outcome closeEveryStart(XDisplay& display, const std::vector<CloseCase>& cases) {
  const fs::path root = freshTestFolder();
  Outcome outcome;
  std::size_t next = 0;
  std::vector<std::unique_ptr<ProgramStart>> running;
  const std::vector<QPoint> places = placesBesideTheCentre(display.screenSize(), kWindowSize);
  std::vector<ProgramStart*> placed(places.size(), nullptr);
  const auto placeFor = [&](ProgramStart* start) -> std::optional<QPoint> {
    if (!start->picks()) return std::nullopt;
    auto own = std::find(placed.begin(), placed.end(), start);
    if (own == placed.end()) own = std::find(placed.begin(), placed.end(), nullptr);
    *own = start;
    return places[static_cast<std::size_t>(own - placed.begin())];
  };
  const auto judge = [&outcome](const std::vector<std::string>& faults, CloseAfter after) {
    if (faults.empty()) return;
    ++outcome.faultyStarts[after];
    outcome.faults.insert(outcome.faults.end(), faults.begin(), faults.end());
  };
  const bool done = QTest::qWaitFor(
      [&] {
        while (running.size() < kStartsAtOnce && next < cases.size()) {
          running.push_back(std::make_unique<ProgramStart>(root, static_cast<int>(next), cases[next]));
          ++next;
        }
        for (auto it = running.begin(); it != running.end();) {
          ProgramStart& start = **it;
          if (start.process.state() == QProcess::NotRunning) {
            judge(start.faults(), start.closeCase.after);
            if (start.picks() && start.closed) {
              const ProgramStart::RestartInLog seen = start.restartInLog();
              if (seen.builtAfterMs) {
                outcome.restartsBuiltMs.push_back(*seen.builtAfterMs);
              } else if (seen.picked) {
                ++outcome.closedDuringRestart;
              }
            }
          } else if (start.step.hasExpired(kStepMs)) {
            judge({start.describe() + start.hang()}, start.closeCase.after);
          } else {
            start.advance(display, placeFor(&start));
            ++it;
            continue;
          }
          std::replace(placed.begin(), placed.end(), &start, static_cast<ProgramStart*>(nullptr));
          it = running.erase(it);
        }
        return running.empty() && next == cases.size();
      },
      static_cast<int>(cases.size()) * 3 * kStepMs);
  if (!done) outcome.faults.push_back("the cases did not end");
  return outcome;
}

class CloseAtExit : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp<QApplication>();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X11 display";
    display = std::make_unique<XDisplay>();
    ASSERT_TRUE(display->connected());
    ASSERT_TRUE(display->screenSize().width() >= 3 * kWindowSize.width() &&
                display->screenSize().height() >= 3 * kWindowSize.height())
        << "the screen holds windows beside the centre's: at least 3840 × 2400";
  }
  std::unique_ptr<XDisplay> display;
};

// 51 closes, one every 60 ms from the first frame to 3 s after it: the data-set load, the game-data
// cache's build, the home tab's first frames and the start-up's requests are all under way at
// one of them. 31 closes from the pick of a language to 3 s after it, one every 50 ms in the first
// second, while the old view tree goes and the new one's start-up loads the data set in the new
// language and builds the game-data cache again (a few hundred ms here), then one every 200 ms
// while the new home tab comes up and asks the service for the news. The restarts run first, as
// they take longest.
TEST_F(CloseAtExit, EveryCloseFromTheFirstFrameOnOrDuringARestartEndsCleanly) {
  std::vector<CloseCase> cases;
  for (int ms = 0; ms <= 1000; ms += 50) cases.push_back({CloseAfter::LanguagePick, ms});
  for (int ms = 1200; ms <= 3000; ms += 200) cases.push_back({CloseAfter::LanguagePick, ms});
  for (int ms = 0; ms <= 3000; ms += 60) cases.push_back({CloseAfter::FirstFrame, ms});
  const Outcome outcome = closeEveryStart(*display, cases);
  const auto figure = [&](CloseAfter after) {
    const auto all = std::count_if(cases.begin(), cases.end(), [after](const CloseCase& c) { return c.after == after; });
    const auto faulty = outcome.faultyStarts.find(after);
    return std::to_string(faulty == outcome.faultyStarts.end() ? 0 : faulty->second) + " of " + std::to_string(all);
  };
  std::printf("went wrong: %s closes after the first frame, %s closes after the pick of a language\n",
              figure(CloseAfter::FirstFrame).c_str(), figure(CloseAfter::LanguagePick).c_str());
  // Where the closes after a pick fell: before the restart had built the game-data cache again
  // (its data-set load or the build under way), or after, while the new home tab came up.
  std::vector<double> built = outcome.restartsBuiltMs;
  std::sort(built.begin(), built.end());
  std::printf("%d closes came before the restart had built the game-data cache; after the others it had, %s\n",
              outcome.closedDuringRestart,
              built.empty() ? "-"
                            : ("from " + std::to_string(static_cast<int>(built.front())) + " to " +
                               std::to_string(static_cast<int>(built.back())) + " ms after the pick")
                                  .c_str());
  EXPECT_EQ(outcome.faults, std::vector<std::string>{});
}

}  // namespace
