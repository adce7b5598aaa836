// Closing the real program's window the way a window manager's close button does (a
// WM_DELETE_WINDOW message on an X11 display), at moments spread from the window's first frame to
// 3 s after it, while the data set loads, the start-up runs and the home tab builds. Each close
// ends the process with status 0 and leaves every file the user keeps as it was.
//
// Before every thread the program starts was stopped and joined at the end of main, 22 of these
// 51 closes crashed the exit (the data-set load still ran while exit() destroyed its load cache).
//
// Needs an X11 display: run on a virtual one (Xvfb, see CMakeLists.txt); skipped elsewhere.
#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <xcb/xcb.h>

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

// A start on a busy machine takes seconds; an end that does not come within this has hung.
constexpr int kCloseEndMs = 60000;
// Programs run at once: enough to keep two cores busy, few enough that each start stays quick.
constexpr int kStartsAtOnce = 5;

// The X11 side: finds a process's window and sends it what a window manager's close button sends.
class XDisplay {
 public:
  XDisplay() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    pidAtom_ = atom("_NET_WM_PID");
    protocolsAtom_ = atom("WM_PROTOCOLS");
    deleteAtom_ = atom("WM_DELETE_WINDOW");
  }
  ~XDisplay() { xcb_disconnect(connection_); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool connected() const { return root_ != 0; }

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
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
  xcb_atom_t protocolsAtom_ = XCB_ATOM_NONE;
  xcb_atom_t deleteAtom_ = XCB_ATOM_NONE;
};

// What a user keeps: settings, the stored sign-in (the service is away, so it stays) and changes
// kept for the account's next sign-in. The settings say whether the first start's choice of a
// language was offered already.
const std::map<std::string, std::string> kKeptFiles = {
    {"preferences.json", R"({"il":"en","dl":"en","sdl":"en","ai":["kept@example.com"],"app_language_selected":true})"},
    {"credentials.json", R"({"token":"kept-token","userId":"42"})"},
    {"unsent_saves.json", R"({"42":{"wikis":{"changed":["app://enddrawer/detail/itemdata?id=2"]}}})"},
};
// One start of the program on a home folder of its own, closed `closeAfterMs` after its window
// was first shown.
struct ProgramStart {
  ProgramStart(const fs::path& root, int index, int closeAfterMs)
      : home(root / ("home" + std::to_string(index))), closeAfterMs(closeAfterMs) {
    const fs::path config = home / ".config" / "ollaro";
    fs::create_directories(config);
    for (const auto& [name, text] : kKeptFiles) std::ofstream(config / name) << text;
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
  }
  ~ProgramStart() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }

  // The files that differ from what was stored, or that were left beside them; empty when none.
  std::vector<std::string> damagedFiles() const {
    std::vector<std::string> damaged;
    const fs::path config = home / ".config" / "ollaro";
    for (const auto& [name, text] : kKeptFiles) {
      const std::string now = readWholeFile(config / name);
      if (name == "preferences.json") {
        // The program may add its own settings; what was there stays.
        const auto before = nlohmann::json::parse(text);
        const auto after = nlohmann::json::parse(now, nullptr, false);
        if (after.is_discarded() || !after.is_object()) {
          damaged.push_back(name + " no longer reads");
          continue;
        }
        for (const auto& [key, value] : before.items()) {
          if (!after.contains(key) || after[key] != value) damaged.push_back(name + " lost " + key);
        }
      } else if (now != text) {
        damaged.push_back(name + " changed to " + now);
      }
    }
    for (const auto& entry : fs::directory_iterator(config)) {
      if (durable_file::isTemporaryName(entry.path().filename().native()))
        damaged.push_back("left behind: " + entry.path().filename().string());
    }
    return damaged;
  }

  std::string describe() const { return "close " + std::to_string(closeAfterMs) + " ms after the first frame: "; }

  fs::path home;
  int closeAfterMs;
  QProcess process;
  std::optional<xcb_window_t> window;
  bool closed = false;
};

// Starts the programs `kStartsAtOnce` at a time, closes each at its moment and waits for every one to
// end. Returns what went wrong, a line per fault.
std::vector<std::string> closeEveryStart(XDisplay& display, const std::vector<int>& closeAfterMs) {
  const fs::path root = freshTestFolder();
  std::vector<std::string> faults;
  for (std::size_t first = 0; first < closeAfterMs.size(); first += kStartsAtOnce) {
    std::vector<std::unique_ptr<ProgramStart>> starts;
    for (std::size_t i = first; i < std::min(closeAfterMs.size(), first + kStartsAtOnce); ++i) {
      starts.push_back(std::make_unique<ProgramStart>(root, static_cast<int>(i), closeAfterMs[i]));
    }
    const auto closeLater = [&display](ProgramStart* start) {
      QTimer::singleShot(start->closeAfterMs, Qt::PreciseTimer, &start->process, [&display, start] {
        display.sendClose(*start->window);
        start->closed = true;
      });
    };
    const bool ended = QTest::qWaitFor(
        [&] {
          bool allEnded = true;
          for (auto& start : starts) {
            if (start->process.state() == QProcess::NotRunning) continue;
            allEnded = false;
            if (start->window) continue;
            start->window = display.shownWindowOf(start->process.processId());
            if (!start->window) continue;
            closeLater(start.get());
          }
          return allEnded;
        },
        kCloseEndMs * 2);
    for (auto& start : starts) {
      const std::string which = start->describe();
      if (!ended && start->process.state() != QProcess::NotRunning) {
        faults.push_back(which + (start->closed ? "did not end" : "no window shown"));
        continue;
      }
      if (start->process.exitStatus() != QProcess::NormalExit) {
        faults.push_back(which + "crashed: " + start->process.readAllStandardError().right(300).toStdString());
      } else if (start->process.exitCode() != 0) {
        faults.push_back(which + "exit status " + std::to_string(start->process.exitCode()) + ": " +
                         start->process.readAllStandardError().right(300).toStdString());
      } else if (!start->closed) {
        faults.push_back(which + "ended before it was closed");
      }
      for (const std::string& damage : start->damagedFiles()) faults.push_back(which + damage);
    }
  }
  return faults;
}

class CloseAtExit : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp<QApplication>();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X11 display";
    display = std::make_unique<XDisplay>();
    ASSERT_TRUE(display->connected());
  }
  std::unique_ptr<XDisplay> display;
};

// 51 closes, one every 60 ms from the first frame to 3 s after it: the data-set load, the game-data
// cache's build, the home tab's first frames and the start-up's requests are all under way at
// one of them.
TEST_F(CloseAtExit, EveryCloseFromTheFirstFrameOnEndsCleanly) {
  std::vector<int> moments;
  for (int ms = 0; ms <= 3000; ms += 60) moments.push_back(ms);
  const std::vector<std::string> faults = closeEveryStart(*display, moments);
  std::printf("%zu closes after the first frame, %zu faults\n", moments.size(), faults.size());
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
