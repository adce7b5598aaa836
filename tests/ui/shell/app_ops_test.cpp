// The app-wide helpers: time and duration texts, fuzzy matching, numbers and bits, JSON,
// picture capture and the URL allow-list.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFuture>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/math_op.h"
#include "domain/wiki/lists/fuzzy_cases.h"
#include "shell_fakes.h"
#include "support/qt_app.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "ui/shell/app_op.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/shell/list_op.h"
#include "ui/shell/url_launcher.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Each case pairs a duration with its expected text; only hours within the day, minutes and
// seconds are printed, so 25 h 3 min 9 s loses its whole day and reads 01:03:09, and 999 ms is cut
// down to 00:00:00 rather than rounded up.
TEST(AppOps, FormatDuration) {
  const struct {
    std::chrono::microseconds duration;
    const char* text;
  } cases[] = {
      {seconds(59), "00:00:59"},
      {hours(1), "01:00:00"},
      {hours(25) + minutes(3) + seconds(9), "01:03:09"},  // whole days are not shown
      {hours(24) + hours(1) + minutes(1) + seconds(1), "01:01:01"},
      {std::chrono::milliseconds(999), "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppOp::formatDuration(c.duration).toStdString(), c.text);
}

TEST(AppOps, TimestampToStringInTheLocalZone) {
  // The pointer tells an absent TZ apart from an empty one, so the restore below can either put
  // the old value back or unset it, and later tests do not run in Shanghai time.
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  // tzset makes the C library reread the zone after setenv; Asia/Shanghai is eight hours ahead of
  // UTC with no daylight saving, so timestamp 0 reads 08:00 on 1 January 1970.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_EQ(AppOp::timestampToString(0).toStdString(), "1970-01-01 08:00:00");
  // 1700000000 seconds is 22:13:20 UTC on 14 November 2023, which is 06:13 on the 15th eight hours
  // later; this pattern leaves the seconds out.
  EXPECT_EQ(AppOp::timestampToString(1700000000, "yyyy/MM/dd HH:mm").toStdString(), "2023/11/15 06:13");
  EXPECT_EQ(AppOp::timestampToString(0, "EEE, MMM d, h:mm a").toStdString(), "Thu, Jan 1, 8:00 AM");
  // The checks above use EXPECT rather than ASSERT, so a failing one still reaches this restore.
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// The cases set the rule: the pattern's characters must occur in the text in order with gaps
// allowed, letters match whatever their case ("ABC" in "xaybzc"), each text character serves only
// once ("aa" cannot hold "aaa"), and an empty pattern matches any text, even an empty one.
TEST(AppOps, FuzzyContains) {
  const struct {
    const char* text;
    const char* pattern;
    bool contained;
  } cases[] = {
      {"", "", true},        {"anything", "", true},  {"", "a", false},     {"a1b2c3", "abc", true},
      {"abc", "acb", false}, {"xaybzc", "ABC", true}, {"aa", "aaa", false}, {"火龙铠甲", "龙甲", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppOp::fuzzyContains(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.contained)
        << c.text << " / " << c.pattern;
  }
}

// The interface's wrapper answers every case of the keyword search's rule as the rule does.
TEST(KeywordSearch, AppOpFuzzyContainsFollowsTheRule) {
  // kFuzzyCases is the table the keyword search's own tests use, so a case added there is checked
  // against this wrapper too.
  for (const FuzzyCase& c : kFuzzyCases) {
    EXPECT_EQ(AppOp::fuzzyContains(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
        << c.text << " / " << c.pattern;
  }
}

// A result of 0 stands both for the text "0" and for failure: text that is not one whole signed
// decimal or 0x hex number once the outer white space is trimmed gives 0, and so does any value
// outside 64 bits, as with 17 hex digits, while -9223372036854775808 is still accepted.
TEST(AppOps, ParseInt) {
  const struct {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"", 0},
      {"x1", 0},
      {"-12", -12},
      {"+7", 7},
      {"0x1F", 31},
      {"-0x10", -16},
      {"  42\n", 42},  // surrounding white space is ignored
      {"4 2", 0},
      {"1.5", 0},
      {"0x", 0},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", 0},  // outside 64 bits
      {"0x10000000000000000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MathOp::parseInt(c.text), c.value) << '"' << c.text << '"';
  // Both the empty optional and the null pointer overloads give 0 rather than throwing.
  EXPECT_EQ(MathOp::parseInt(std::optional<std::string>()), 0);
  EXPECT_EQ(MathOp::parseInt(static_cast<const char*>(nullptr)), 0);
}

TEST(AppOps, BitsRoundingAndSums) {
  // 5 is binary 101, so bit 0 is set and bit 1 is not; -1 has all 64 bits set, yet index 64
  // reports false instead of throwing, while a negative index throws.
  EXPECT_TRUE(MathOp::checkBit(5, 0));
  EXPECT_FALSE(MathOp::checkBit(5, 1));
  EXPECT_TRUE(MathOp::checkBit(-1, 63));
  EXPECT_FALSE(MathOp::checkBit(-1, 64));
  // bitLS(n) is 1 shifted left n places: at 63 it lands on the sign bit, giving the int64 minimum,
  // and at 64 it gives 0.
  EXPECT_EQ(MathOp::bitLS(0), 1);
  EXPECT_EQ(MathOp::bitLS(63), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(MathOp::bitLS(64), 0);
  EXPECT_THROW(MathOp::bitLS(-1), std::out_of_range);
  EXPECT_THROW(MathOp::checkBit(1, -1), std::out_of_range);
  EXPECT_EQ(MathOp::bitOr(4, 1), 5);

  // Each row gives four conversions of one double; -2.5 truncates toward zero to -2 but rounds
  // away from zero to -3, and 0.49 ceils to 1.
  const struct {
    double value;
    std::int64_t truncated, rounded, ceiled, floored;
  } cases[] = {
      {2.5, 2, 3, 3, 2},
      {-2.5, -2, -3, -2, -3},
      {-2.7, -2, -3, -2, -3},
      {0.49, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathOp::truncate(c.value), c.truncated) << c.value;
    EXPECT_EQ(MathOp::round(c.value), c.rounded) << c.value;
    EXPECT_EQ(MathOp::ceil(c.value), c.ceiled) << c.value;
    EXPECT_EQ(MathOp::floor(c.value), c.floored) << c.value;
  }
  // 1e30 lies far outside int64, so round throws range_error instead of returning a wrapped value.
  EXPECT_THROW(MathOp::round(1e30), std::range_error);

  // Only the sign of compareTo is checked, for integers, strings and doubles alike.
  EXPECT_LT(MathOp::compareTo(std::int64_t{1}, std::int64_t{2}), 0);
  EXPECT_EQ(MathOp::compareTo(std::string_view("b"), std::string_view("b")), 0);
  EXPECT_GT(MathOp::compareTo(2.0, 1.0), 0);

  const std::int64_t values[] = {1, 2, 3};
  EXPECT_EQ(ListOp::sum(values), 6);
  // An empty list throws invalid_argument rather than summing to 0.
  EXPECT_THROW(ListOp::sum({}), std::invalid_argument);
}

// The result is indexed like a JSON object; only an object at the top level is accepted, and
// arrays, scalars, null, cut-off text and empty text all throw DecodeError.
TEST(AppOps, DecodeJsonTakesOnlyObjects) {
  EXPECT_EQ(AppOp::decodeJson(R"({"a":1,"b":[2]})")["b"][0], 2);
  for (const char* text : {"[1,2]", "3", "\"x\"", "null", "{", ""}) {
    EXPECT_THROW(AppOp::decodeJson(text), DecodeError) << text;
  }
}

TEST(AppOps, TypeNames) {
  // An empty any gives an empty name; type names of library classes are implementation-defined, so
  // only a part of the string's name is checked.
  EXPECT_EQ(AppOp::type(std::any()), "");
  EXPECT_EQ(AppOp::type(std::any(1)), "int");
  EXPECT_EQ(AppOp::type(std::any(std::string("x"))).find("basic_string") != std::string::npos, true);
}

// The SOF0 marker's sampling factors of every component (high nibble horizontal, low vertical).
std::vector<int> jpegSampling(const QByteArray& bytes) {
  // The scan starts past the two start-of-image bytes; SOF0 holds FF C0, two length bytes, a
  // precision byte, two height bytes and two width bytes, so the component count sits at i + 9 and
  // each component's id, sampling and table bytes start at i + 10 + 3c, putting the sampling byte
  // at i + 11 + 3c.
  for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) == 0xFF && static_cast<unsigned char>(bytes[i + 1]) == 0xC0) {
      const int components = static_cast<unsigned char>(bytes[i + 9]);
      std::vector<int> out;
      for (int c = 0; c < components; ++c) out.push_back(static_cast<unsigned char>(bytes[i + 11 + 3 * c]));
      return out;
    }
  }
  // A file without an SOF0 marker gives an empty list, which fails the comparison below.
  return {};
}

TEST(AppOps, CaptureImageWritesExactlyTheAskedSize) {
  testApp<QApplication>();
  const auto folder = freshTestFolder();
  QLabel view("card");
  view.resize(100, 60);
  view.setStyleSheet("background: red; color: white;");

  const struct {
    const char* file;
    bool png;
    QSize size;
  } cases[] = {
      {"twice.png", true, {200, 120}},  // pixel ratio 2
      {"odd.png", true, {150, 50}},     // other aspect: drawn at 50/60 then stretched by nearest pixels
      {"card.jpg", false, {300, 180}},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromStdString((folder / c.file).string());
    QFuture<bool> done = AppOp::captureImage(&view, path, c.png, c.size);
    // qWaitFor keeps the event loop running while it waits, for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 5000));
    ASSERT_TRUE(done.result()) << c.file;
    const QImage written(path);
    EXPECT_EQ(written.size(), c.size) << c.file;
    if (!c.png) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // 0x11 means one horizontal by one vertical for each of the three components: no component
      // is stored at reduced resolution.
      EXPECT_EQ(jpegSampling(file.readAll()), (std::vector<int>{0x11, 0x11, 0x11}));
    }
  }
}

TEST(AppOps, CaptureImageFailsForAViewThatIsGone) {
  testApp<QApplication>();
  std::vector<std::string> lines;
  // A temporary console sink collects every line written while the capture runs.
  ConsoleSink previous = setConsoleSink([&](std::string_view line) { lines.emplace_back(line); });
  auto* view = new QLabel("gone");
  view->resize(10, 10);
  QFuture<bool> done = AppOp::captureImage(view, "/nonexistent/never.png", true, {10, 10});
  // The view is deleted before any event is processed, so the capture finds it gone and must
  // report false and log its failure.
  delete view;
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 5000));
  setConsoleSink(previous);
  EXPECT_FALSE(done.result());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "toPng failed! context empty"), lines.end());
}

TEST(AppOps, OpenUrlOpensOnlyWebAddresses) {
  auto launcher = std::make_shared<RecordingLauncher>();
  // The recording launcher stands in for the real one; only the http and https addresses reach it,
  // each of the other five leaving a warning, and it is uninstalled before the checks so later
  // tests do not see it.
  UrlLauncher::install(launcher);
  std::vector<std::string> warnings;
  LogSubscription sub = Logger::listen([&](const LogRecord& r) {
    if (r.level == LogLevel::WARNING) warnings.push_back(r.message);
  });
  for (const char* url : {"https://example.org/a?b=1", "http://example.org", "file:///etc/passwd",
                          "javascript:alert(1)", "app://home/", "mailto:a@b.c", "not a url"}) {
    AppOp::openUrl(url);
  }
  UrlLauncher::install(nullptr);
  ASSERT_EQ(launcher->launched.size(), 2U);
  EXPECT_EQ(launcher->launched[0].toString().toStdString(), "https://example.org/a?b=1");
  EXPECT_EQ(warnings.size(), 5U);
  EXPECT_EQ(warnings.front(), "Could not launch file:///etc/passwd");
}

TEST(AppOps, AFailedBrowserOpenLeavesOneWarning) {
  // An opener that, like the desktop's, reports every browser it cannot find and then fails;
  // one that succeeds quietly. Their output reaches neither the terminal nor the log line by line.
  testApp<QApplication>();
  const auto folder = freshTestFolder();
  // Each script first writes its process id, by which the test sees when the opener has ended.
  auto script = [&](const char* name, const std::string& body) {
    const auto path = folder / name;
    // Each script is a shell script that first writes its own process id to a file beside it and
    // then runs its body; owner_all makes it executable.
    std::ofstream(path) << "#!/bin/sh\necho $$ > '" << path.string() << ".pid'\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return QString::fromStdString(path.string());
  };
  std::string failing;
  // Sixteen "not found" lines come before the final line on stderr, yet the expected warning
  // carries only that final line and the exit code.
  for (int i = 1; i <= 16; ++i)
    failing += "echo \"opener: 882: browser" + std::to_string(i) + ": not found\" >&2\n";
  failing += "echo \"opener: no method available for opening '$1'\" >&2\nexit 3\n";
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> warnings;
  } cases[] = {
      {"failing",
       failing,
       {"Could not open https://example.org/a in a browser (exit 3): opener: no method available for opening "
        "'https://example.org/a'"}},
      {"opening", "echo opened\nexit 0\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    LogSubscription sub = Logger::listen([&](const LogRecord& r) { lines.push_back(r.message); });
    {
      // The launcher is destroyed at the end of this block, before its opener has ended.
      DesktopUrlLauncher launcher(script(c.name, c.body));
      launcher.launch(QUrl("https://example.org/a"));
    }
    // The opener outlives its launcher; a failure is reported when it ends. The program reaps the
    // opener and answers in the same step, so once the process is gone the answer has come.
    std::string pid;
    // Waiting for the pid file proves the opener has started; the pid read here names the process
    // to watch.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          std::ifstream in(folder / (std::string(c.name) + ".pid"));
          return static_cast<bool>(in >> pid);
        },
        20000));
    // Once /proc holds no entry for that pid the opener has been reaped, and settle lets the
    // queued answer reach the log before the lines are compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists("/proc/" + pid); }, 20000));
    settle();
    EXPECT_EQ(lines, c.warnings);
  }
}

}  // namespace
