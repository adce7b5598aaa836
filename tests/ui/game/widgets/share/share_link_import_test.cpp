// The share link and the picture import in a running shell: links drawn as QR codes into PNG and
// JPEG files, picked, read and opened in the (stub) build editor, and every way an import ends
// in a notice instead.
#include <sys/stat.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <build_settings.h>

#include "base/sdk/core/config_manager.h"
#include "domain/gamedata/share_code/bit_operator.h"
#include "domain/gamedata/share_code/qrcoder.h"
#include "share_test_set.h"
#include "support/fixture_builds.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/game/widgets/dialog_share/share_sheet.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/game/widgets/share/qr/qr_reader.h"
#include "ui/game/widgets/share/qr_code_painter.h"
#include "ui/game/widgets/share/share_link.h"
#include "ui/game/widgets/share/share_samples.h"
#include "ui/shell/file_picker.h"
#include "ui/shell/ui_samples.h"

namespace {

using fixture_builds::slotDifferences;

// Answers every pick with the next scripted path (none: cancelled), recording the extensions.
class ScriptedImagePicker : public FilePicker {
 public:
  std::optional<std::string> next;
  std::vector<QStringList> asked;
  std::vector<QString> folders;  // where each pick's dialog opened
  QFuture<std::optional<std::string>> pickFile(const QStringList& extensions,
                                               const QString& folder) override {
    asked.push_back(extensions);
    folders.push_back(folder);
    return QtFuture::makeReadyFuture(next);
  }
  QFuture<std::optional<std::string>> pickSavePath(const QString&, const QString&) override {
    return QtFuture::makeReadyFuture(std::optional<std::string>());
  }
};

// A code of `version` for `game`, everything after the header zero; with `badMisc` a version 6
// whose scrambled author fails its check byte.
std::string headerOnlyCode(std::uint64_t version, std::uint64_t game = 217, bool badMisc = false) {
  BitOperator bits(1497);
  bits.writeBits(0x515952, 24);
  bits.writeBits(game, 8);
  bits.writeBits(version, 16);
  if (badMisc) {
    bits.writeBits(static_cast<std::uint64_t>(qrcoder::encryptInt(5, UserBuild::generateStaticKey()) ^ 1),
                   64);
  }
  return bits.toBase64(0);
}

std::string linkOf(const std::string& code) {
  return std::string(build_settings::shareSiteBase) + "/build/?lang=en&code=" + code;
}

class ShareLinkImport : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    start();
    picker = std::make_shared<ScriptedImagePicker>();
    FilePicker::install(picker);
    Dizezo::appLang = "en";
    Dizezo::ptid = 0;
    UserBuild::setClock([] { return std::int64_t{1700000000}; });
  }
  void TearDown() override {
    FilePicker::install(nullptr);
    UserBuild::setClock(nullptr);
    Dizezo::ptid = 0;
    DialogFixture::TearDown();
  }

  // Picks `path` (none: cancels) and lets the import run to its end.
  void importPicked(std::optional<std::string> path) {
    picker->next = std::move(path);
    auto done = dialog_scan_qr::scanBuild(root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 5000));
    settle();
  }

  // The title and message of the notice on top, or nothing.
  std::optional<std::pair<QString, QString>> notice() const {
    DialogRoute* route = topDialog();
    if (!route) return std::nullopt;
    auto* title = route->findChild<QLabel*>("dialogTitle");
    auto* message = route->findChild<QLabel*>("messageText");
    if (!title || !message) return std::nullopt;
    return std::make_pair(title->text(), message->text());
  }

  void closeNotice() {
    if (DialogRoute* route = topDialog()) route->close(std::nullopt);
    settle();
  }

  // The QR code of `text` drawn black on white into a file of that format.
  std::string writeQr(const std::string& text, const char* format) {
    auto code = QrCode::encode(text);
    EXPECT_TRUE(code);
    QImage image(640, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QrCodePainter(std::move(*code)).paint(painter, QRectF(20, 20, 600, 600));
    painter.end();
    const std::string path = (folder / ("qr_" + std::to_string(++files_) + "." + format)).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), format, 95));
    return path;
  }

  std::shared_ptr<ScriptedImagePicker> picker;

 private:
  int files_ = 0;
};

TEST_F(ShareLinkImport, LinksCarryTheSignedInAuthorAndReadBack) {
  if (!loadShareTestSet()) return;
  const auto build = SampleBuilds::full();
  const std::string signedOut = ShareLink::generateShareUrl(*build);
  EXPECT_EQ(signedOut.rfind(std::string(build_settings::shareSiteBase) + "/build/?lang=en&code=", 0), 0u);
  const ShareCodeResult read = ShareLink::fromUrl(signedOut);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.build->authorId, 0);
  Dizezo::ptid = 4321;
  EXPECT_EQ(ShareLink::fromUrl(ShareLink::generateShareUrl(*build)).build->authorId, 4321);

  for (const char* unrelated : {"https://example.com/page?id=3", "not a link at all",
                                "http://x:port/?code=", "https://share.example/build/?lang=en&code=%ZZ"}) {
    EXPECT_EQ(ShareLink::fromUrl(unrelated).status, -1) << unrelated;
  }
  // Characters outside the URI set are percent-encoded; the link's own parts stay.
  EXPECT_EQ(ShareLink::encodeFullUri("https://a.b/build/?lang=中&code=Ab-_="),
            "https://a.b/build/?lang=%E4%B8%AD&code=Ab-_=");
}

TEST_F(ShareLinkImport, APictureOfALinkOpensItsBuildInTheEditor) {
  if (!loadShareTestSet()) return;
  Dizezo::ptid = 4321;
  for (const auto& [name, build] : SampleBuilds::all()) {
    for (const char* format : {"png", "jpg"}) {
      SCOPED_TRACE(name + " " + format);
      StubSubPageRecord::clear();
      importPicked(writeQr(ShareLink::generateShareUrl(*build), format));
      ASSERT_FALSE(notice()) << notice()->second.toStdString();
      ASSERT_TRUE(StubSubPageRecord::editBuild);
      EXPECT_EQ(StubSubPageRecord::editBuild->id, 0);
      const ShareCodeResult opened = UserBuild::decode(StubSubPageRecord::editBuild->code.value_or(""));
      ASSERT_EQ(opened.status, 0);
      UserBuild expected(*build);
      expected.authorId = 4321;
      EXPECT_EQ(slotDifferences(expected, *opened.build), std::vector<std::string>{});
    }
  }
  EXPECT_EQ(picker->asked.back(), (QStringList{"jpg", "png", "jpeg"}));
}

TEST_F(ShareLinkImport, ACancelledPickerDoesNothing) {
  importPicked(std::nullopt);
  EXPECT_EQ(picker->asked.size(), 1u);
  EXPECT_FALSE(notice());
  EXPECT_FALSE(StubSubPageRecord::editBuild);
}

// The file dialog opens where sharing saves a card (the pictures folder, else the documents or
// home folder), then in the folder of the picture picked last, for as long as that folder exists.
TEST_F(ShareLinkImport, TheFileDialogOpensWhereCardsAreSavedThenWhereTheLastPictureWas) {
  namespace fs = std::filesystem;
  const auto text = [](const fs::path& path) { return QString::fromStdString(path.string()); };
  fs::create_directories(ConfigManager::picFolder);
  importPicked(std::nullopt);
  EXPECT_EQ(picker->folders.back(), text(ConfigManager::picFolder));
  EXPECT_EQ(picker->folders.back(), DesktopShareSheet::defaultFolder());

  // A picture picked elsewhere: the next dialog opens there, also in a new process (the folder is
  // a preference).
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(elsewhere);
  importPicked((elsewhere / "none.png").string());
  closeNotice();
  importPicked(std::nullopt);
  EXPECT_EQ(picker->folders.back(), text(elsewhere));
  EXPECT_EQ(preferences->getString("build_picture_folder"), elsewhere.string());

  // That folder gone, and no pictures or documents folder: the home folder.
  fs::remove_all(elsewhere);
  fs::remove_all(ConfigManager::picFolder);
  fs::remove_all(ConfigManager::docFolder);
  importPicked(std::nullopt);
  EXPECT_EQ(picker->folders.back(), QDir::homePath());
}

TEST_F(ShareLinkImport, CodesThatCannotOpenShowTheirNotice) {
  const QString title = "无法读取";
  const QString unreadable = "配装数据错误，无法读取！";
  const struct {
    const char* name;
    std::string text;
    QString message;
  } cases[] = {
      {"a newer version", linkOf(headerOnlyCode(7)),
       "读取的数据是由更高版本[7]生成的，请更新客户端/数据到最新版本喔!"},
      {"another game", linkOf(headerOnlyCode(6, 31)), "读取的数据不是这个游戏的卡片喔!"},
      {"a failed check byte", linkOf(headerOnlyCode(6, 217, true)), unreadable},
      {"an unrelated link", "https://example.com/?q=1", unreadable},
      {"a link without a code", std::string(build_settings::shareSiteBase) + "/build/?lang=en", unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StubSubPageRecord::clear();
    dialog_scan_qr::handleBuildUrl(c.text, root());
    settle();
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->first, title);
    EXPECT_EQ(notice()->second, c.message);
    EXPECT_FALSE(StubSubPageRecord::editBuild);
    closeNotice();
  }
  // The same through a picture.
  importPicked(writeQr(linkOf(headerOnlyCode(7)), "png"));
  ASSERT_TRUE(notice());
  EXPECT_TRUE(notice()->second.contains("[7]"));
  closeNotice();
}

TEST_F(ShareLinkImport, FilesWithoutACodeShowTheUnreadableNotice) {
  QImage blank(300, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  const std::string noCode = (folder / "blank.png").string();
  ASSERT_TRUE(blank.save(QString::fromStdString(noCode)));
  const std::string textFile = (folder / "notes.png").string();
  {
    QFile file(QString::fromStdString(textFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text, not a picture\n");
  }
  for (const std::string& path : {noCode, textFile, (folder / "missing.png").string()}) {
    SCOPED_TRACE(path);
    importPicked(path);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->second, "配装数据错误，无法读取！");
    EXPECT_FALSE(StubSubPageRecord::editBuild);
    closeNotice();
  }
}

// A 4 KB picture of 5790 × 5790 took 2.5 s and 182 MB on the interface thread to end in "no code".
// Dimensions no QR picture needs are refused from the picture's header, and the user is told so.
TEST_F(ShareLinkImport, PicturesOfDimensionsNoCodeNeedsAreRefusedUnread) {
  const struct {
    int width, height;
    bool refused;
  } cases[] = {{5790, 5790, true}, {QrReader::kMaxSide + 1, 100, true}, {3000, 2000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    QImage picture(c.width, c.height, QImage::Format_Mono);
    picture.fill(1);
    const std::string path = (folder / ("large_" + std::to_string(c.width) + ".png")).string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    EXPECT_LT(std::filesystem::file_size(path), 1u << 20);
    importPicked(path);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->second.contains(QString("%1 × %2").arg(c.width).arg(c.height)), c.refused)
        << notice()->second.toStdString();
    EXPECT_EQ(notice()->second == "配装数据错误，无法读取！", !c.refused);
    EXPECT_FALSE(StubSubPageRecord::editBuild);
    closeNotice();
  }
}

// The picture is read off the interface thread: here it arrives through a pipe whose writer waits
// until the window has answered a timer while the import was reading. Read on the interface
// thread, the window would stand still until the writer gave up.
TEST_F(ShareLinkImport, TheWindowAnswersWhileAPictureIsRead) {
  if (!loadShareTestSet()) return;
  QFile source(QString::fromStdString(writeQr(ShareLink::generateShareUrl(*SampleBuilds::full()), "png")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray png = source.readAll();
  const std::filesystem::path pipe = folder / "arriving.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  std::mutex tickMutex;
  std::condition_variable ticked;
  int ticks = 0;
  std::atomic<bool> answeredWhileReading{false};
  std::thread writer([&] {
    {
      // Three timer ticks, or the time-out when the window stands still.
      std::unique_lock lock(tickMutex);
      answeredWhileReading = ticked.wait_for(lock, std::chrono::seconds(20), [&] { return ticks >= 3; });
    }
    std::ofstream out(pipe, std::ios::binary);
    out.write(png.constData(), png.size());
  });
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    {
      std::lock_guard lock(tickMutex);
      ++ticks;
    }
    ticked.notify_all();
  });
  timer.start(10);
  StubSubPageRecord::clear();
  picker->next = pipe.string();
  auto done = dialog_scan_qr::scanBuild(root());
  const bool finished = QTest::qWaitFor([&] { return done.isFinished(); }, 20000);
  writer.join();
  ASSERT_TRUE(finished);
  settle();
  EXPECT_TRUE(answeredWhileReading);
  EXPECT_FALSE(notice());
  EXPECT_TRUE(StubSubPageRecord::editBuild);
}

TEST_F(ShareLinkImport, ThePainterLeavesTheBackgroundAndTheReaderSeesThroughIt) {
  // Transparent everywhere but the dark modules; a picture saved so still reads.
  const std::string link = linkOf(headerOnlyCode(6));
  auto code = QrCode::encode(link);
  ASSERT_TRUE(code);
  EXPECT_GE(code->version(), 1);
  const QImage image = QrCodePainter(*code).toImage(400);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(QrReader::readText(image), link);
  // An icon over the centre leaves the code readable.
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  QrCodePainter::Style style;
  style.icon = icon;
  EXPECT_EQ(QrReader::readText(QrCodePainter(*code, style).toImage(400)), link);
}

// The screenshot sample shows the full sample build's link as a code a camera can read.
TEST(ShareSamples, TheQrSampleShowsAReadableLink) {
  testApp<QApplication>();
  if (!std::filesystem::exists(std::filesystem::path(OLLARO_BUILD_ROOT) / "assets" / "data" / "bundle.bd"))
    GTEST_SKIP() << "no installed data set: build the dataset_default target";
  addShareSamples();
  std::unique_ptr<QWidget> view(UiSamples::build("share.qr"));
  ASSERT_TRUE(view);
  view->resize(440, 800);
  view->show();
  settle();
  const std::optional<std::string> text = QrReader::readText(view->grab().toImage());
  ASSERT_TRUE(text);
  const ShareCodeResult read = ShareLink::fromUrl(*text);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.build->talisman().skills.size(), 3u);
}

}  // namespace
