// The build card and the share dialog in a running shell over the default data set: the card
// rendered without a display (the fixtures, the empty build, slot 6, a custom talisman, custom
// backgrounds, ids the tables lack), the exported pictures read back by a QR reader, and the
// dialog's options, picture choice and share action.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QPromise>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/share_code/bit_operator.h"
#include "domain/gamedata/share_code/qrcoder.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "support/default_data_set.h"
#include "support/fixture_builds.h"
#include "support/pointer_input.h"
#include "support/small_file_system.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/game/widgets/build_card/build_card.h"
#include "ui/game/widgets/build_card/build_card_view.h"
#include "ui/game/widgets/build_card/card_background.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"
#include "ui/game/widgets/dialog_share/share_sheet.h"
#include "ui/game/widgets/share/qr/qr_reader.h"
#include "ui/game/widgets/share/share_link.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/shell/file_picker.h"
#include "ui/shell/toast_layer.h"
#include "ui/shell/url_launcher.h"
#include "ui/shell/view_registry.h"

namespace {

using Group = DialogShare::Group;

class RecordingSheet : public ShareSheet {
 public:
  struct Call {
    QString path, subject;
  };
  std::vector<Call> calls;
  void shareFile(const QString& path, const QString& subject) override { calls.push_back({path, subject}); }
};

// Answers the picture choice with `next` and the save dialog with `saveAs` (none: cancelled),
// recording where each save dialog would have opened. With `holdSaves` a save dialog stays open
// until the test answers it (`answerSave`).
class ScriptedCardPicker : public FilePicker {
 public:
  struct SaveAsk {
    QString suggested, extension;
  };
  std::optional<std::string> next;
  int asked = 0;
  std::optional<std::string> saveAs;
  std::vector<SaveAsk> saves;
  bool holdSaves = false;
  std::shared_ptr<QPromise<std::optional<std::string>>> openSave;
  QFuture<std::optional<std::string>> pickFile(const QStringList&, const QString&) override {
    ++asked;
    return QtFuture::makeReadyFuture(next);
  }
  QFuture<std::optional<std::string>> pickSavePath(const QString& suggested,
                                                   const QString& extension) override {
    saves.push_back({suggested, extension});
    if (!holdSaves) return QtFuture::makeReadyFuture(saveAs);
    openSave = std::make_shared<QPromise<std::optional<std::string>>>();
    openSave->start();
    return openSave->future();
  }
  void answerSave(std::optional<std::string> answer) {
    openSave->addResult(std::move(answer));
    openSave->finish();
    openSave.reset();
  }
};

constexpr std::int64_t kAuthor = 7654321;

class CardFixture : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    REQUIRE_DEFAULT_DATA_SET();
    start();
    registerShareDialog();
    // First use: the card and export settings at their defaults, every group open.
    for (const char* key : {"build_export_resolution_index", "build_time_limit", "build_with_custom_bg",
                            "build_with_logo", "build_with_revert_layout"}) {
      AppPersist::write(key, PreferenceValue(std::int64_t{0}));
    }
    AppPersist::write("build_export_png", PreferenceValue(true));
    for (const Group g : kGroups) persist::setBool(DialogShare::collapseKey(g), false);
    userData = std::make_shared<UserData>();
    UserData::setCurrent(userData);
    sheet = std::make_shared<RecordingSheet>();
    ShareSheet::install(sheet);
    picker = std::make_shared<ScriptedCardPicker>();
    FilePicker::install(picker);
    AppOp::captureWaitMs = 0;
    Dizezo::ptid = kAuthor;
    Dizezo::appLang = "en";
    std::filesystem::create_directories(ConfigManager::tmpFolder);
    // Codes carry an expiry from now: a fixed clock gives every card of a test the same one.
    UserBuild::setClock([] { return std::int64_t{1700000000}; });
  }
  void TearDown() override {
    ShareSheet::install(nullptr);
    FilePicker::install(nullptr);
    AppOp::captureWaitMs = 1000;
    Dizezo::ptid = 0;
    UserBuild::setClock(nullptr);
    UserData::setCurrent(nullptr);
    DialogFixture::TearDown();
  }

  static constexpr Group kGroups[] = {Group::resolution, Group::format, Group::timeLimit,
                                      Group::background, Group::logo,   Group::layout};

  DialogShare* openDialog(std::shared_ptr<UserBuild> build, bool useMainWeapon = true) {
    dialog_share::showDialogShare(std::move(build), recorder(), useMainWeapon);
    settle();
    return root()->findChild<DialogShare*>();
  }

  // Shares and waits until the dialog is no longer busy.
  void shareAndWait(DialogShare* dialog) {
    dialog->share();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
    settle();
  }

  std::vector<QString> toastTexts() const {
    std::vector<QString> out;
    for (ToastBanner* banner : ToastLayer::banners(window)) {
      for (QLabel* label : reinterpret_cast<QWidget*>(banner)->findChildren<QLabel*>("toastText")) {
        out.push_back(label->text());
      }
    }
    return out;
  }

  std::shared_ptr<UserData> userData;
  std::shared_ptr<RecordingSheet> sheet;
  std::shared_ptr<ScriptedCardPicker> picker;
};

BuildCardArgs argsOf(std::shared_ptr<const UserBuild> build) {
  BuildCardArgs args;
  args.build = std::move(build);
  return args;
}

QColor centreOfCard(const QImage& image) {
  // A point of the canvas no block covers: between the skills block and the gear block, below
  // the top band.
  return image.pixelColor(static_cast<int>(image.width() * 640.0 / 1280),
                          static_cast<int>(image.height() * 40.0 / 720));
}

// ---------------------------------------------------------------------------------------------
using BuildCardRender = CardFixture;

TEST_F(BuildCardRender, FixturesRenderWithoutADisplay) {
  for (const auto& [name, build] : SampleBuilds::all()) {
    SCOPED_TRACE(name);
    const BuildCard card(argsOf(build));
    const QImage image = card.render({1920, 1080});
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The canvas fills a 16:9 picture: no transparent corner.
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 255);
    EXPECT_TRUE(card.hasQrCode());
    // The QR code reads back as the card's share link.
    EXPECT_EQ(QrReader::readText(image), card.shareUrl());
  }
}

TEST_F(BuildCardRender, EmptyBuildAndTheSecondWeapon) {
  const BuildCard empty(argsOf(SampleBuilds::empty()));
  ASSERT_EQ(empty.tiles().size(), 7u);
  for (const build_card::GearTile& tile : empty.tiles()) EXPECT_EQ(tile.name, "[空位]");
  EXPECT_TRUE(empty.skills().empty());
  EXPECT_TRUE(empty.stats().elements.empty());
  EXPECT_EQ(empty.stats().attack, "0");
  EXPECT_FALSE(empty.stats().sharpness);

  // Slot 6 everywhere when the card shows the second weapon.
  const auto build = SampleBuilds::secondWeapon();
  BuildCardArgs args = argsOf(build);
  args.useMainWeapon = false;
  const BuildCard second(args);
  EXPECT_EQ(second.weaponSlot(), UserBuild::kSecondWeapon);
  EXPECT_EQ(second.tiles()[5].slot, UserBuild::kSecondWeapon);
  EXPECT_EQ(second.tiles()[5].weaponId, build->weapon(UserBuild::kSecondWeapon).gearId);
  EXPECT_NE(second.stats().attack, "0");
  const BuildCard main(argsOf(build));
  EXPECT_EQ(main.tiles()[5].kind, build_card::SlotKind::empty);
  EXPECT_EQ(main.stats().attack, "0");
}

TEST_F(BuildCardRender, CustomTalismanAndIdsTheTablesLack) {
  auto build = std::make_shared<UserBuild>();
  build->talisman().custom = true;
  build->talisman().gearId = 0;
  build->talisman().rarity = 5;
  build->armor(1).gearId = 987654321;
  build->armor(1).gems = {987654321, -123, 0};
  build->weapon(UserBuild::kMainWeapon).gearId = 987654321;
  const BuildCard card(argsOf(build));
  EXPECT_EQ(card.tiles()[6].kind, build_card::SlotKind::customTalisman);
  EXPECT_EQ(card.tiles()[1].icon.kind, build_card::TileIcon::Kind::missing);
  EXPECT_EQ(card.tiles()[5].icon.kind, build_card::TileIcon::Kind::missing);
  EXPECT_FALSE(card.render({960, 540}).isNull());
}

TEST_F(BuildCardRender, CustomBackgrounds) {
  const QString path = CardBackground::customPath();
  ASSERT_FALSE(path.isEmpty());
  QFile::remove(path);
  BuildCardArgs args = argsOf(SampleBuilds::empty());
  args.customBg = 1;
  // Chosen, but no file: the default wallpaper.
  const QImage wallpaper = BuildCard(argsOf(SampleBuilds::empty())).render({1280, 720});
  EXPECT_EQ(BuildCard(args).render({1280, 720}), wallpaper);

  // A JPEG stored as "custombg.png" shows (a solid colour under the card's veil).
  QImage solid(1280, 720, QImage::Format_RGB32);
  solid.fill(QColor(0, 200, 0));
  ASSERT_TRUE(solid.save(path, "JPG"));
  const QColor shown = centreOfCard(BuildCard(args).render({1280, 720}));
  EXPECT_GT(shown.green(), shown.red() + 60) << shown.name().toStdString();

  // Bytes that are no picture, or a picture beyond the reader's limit: the wallpaper.
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture at all");
  }
  EXPECT_EQ(BuildCard(args).render({1280, 720}), wallpaper);
  {
    // A PNG header claiming 100000 × 100000 pixels.
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    const char huge[8] = {0, 1, static_cast<char>(0x86), static_cast<char>(0xA0),
                          0, 1, static_cast<char>(0x86), static_cast<char>(0xA0)};
    bytes.replace(16, 8, QByteArray(huge, 8));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  EXPECT_EQ(BuildCard(args).render({1280, 720}), wallpaper);
  QFile::remove(path);
}

TEST_F(BuildCardRender, ViewCarriesTheQrLabelAndFollowsTheCardNotifier) {
  const QString path = CardBackground::customPath();
  QFile::remove(path);
  BuildCardArgs args = argsOf(SampleBuilds::full());
  args.size = {1280, 720};
  args.customBg = 1;
  BuildCardView view(args);
  QWidget* qr = view.findChild<QWidget*>("qrCode");
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(qr->accessibleName(), "qr code");
  EXPECT_TRUE(view.rect().contains(qr->geometry()));
  const QColor before = view.card().background().pixelColor(10, 10);
  QImage solid(64, 36, QImage::Format_RGB32);
  solid.fill(Qt::blue);
  ASSERT_TRUE(solid.save(path, "PNG"));
  userData->cardChanged.rebuild();
  settle();
  EXPECT_NE(view.card().background().pixelColor(10, 10), before);
  EXPECT_EQ(view.card().background().pixelColor(10, 10), QColor(Qt::blue));
  QFile::remove(path);
}

// ---------------------------------------------------------------------------------------------
using CardQrRoundTrip = CardFixture;

// The sampling factors of every component in a JPEG's start of frame.
std::vector<int> jpegSampling(const QByteArray& bytes) {
  for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) != 0xFF) continue;
    const auto marker = static_cast<unsigned char>(bytes[i + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      const int components = static_cast<unsigned char>(bytes[i + 9]);
      std::vector<int> out;
      for (int c = 0; c < components && i + 12 + 3 * c < bytes.size(); ++c) {
        out.push_back(static_cast<unsigned char>(bytes[i + 11 + 3 * c]));
      }
      return out;
    }
  }
  return {};
}

// Shares the full build at every width in the format (0 PNG, 1 JPEG) and reads each picture back.
void roundTrip(CardFixture& fixture, int format) {
  const auto build = SampleBuilds::full();
  DialogShare* dialog = fixture.openDialog(build);
  ASSERT_NE(dialog, nullptr);
  const QSize sizes[] = {{1920, 1080}, {1280, 720}, {1080, 607}, {960, 540}};
  auto& sheet = fixture.sheet;
  {
    dialog->choose(Group::format, format);
    for (int index = 0; index < 4; ++index) {
      SCOPED_TRACE("format " + std::to_string(format) + " width " + std::to_string(sizes[index].width()));
      dialog->choose(Group::resolution, index);
      settle();
      // One picture per second of the clock: each a file of its own.
      sheet->calls.clear();
      fixture.shareAndWait(dialog);
      ASSERT_EQ(sheet->calls.size(), 1u);
      const QString path = sheet->calls[0].path;
      const QString name = QFileInfo(path).fileName();
      EXPECT_TRUE(QRegularExpression(R"(^build-\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.)" +
                                     QString(format == 0 ? "png" : "jpg") + "$")
                      .match(name)
                      .hasMatch())
          << name.toStdString();
      EXPECT_EQ(QFileInfo(path).absolutePath(),
                QFileInfo(QString::fromStdString(ConfigManager::tmpFolder.string())).absoluteFilePath());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      const QImage image = QImage::fromData(bytes);
      ASSERT_EQ(image.size(), sizes[index]);
      // Corners: transparent in a PNG, black in a JPEG.
      const QColor corner = image.pixelColor(0, 0);
      if (format == 0) {
        EXPECT_EQ(corner.alpha(), 0);
      } else {
        EXPECT_LT(corner.red() + corner.green() + corner.blue(), 30);
        EXPECT_EQ(jpegSampling(bytes), (std::vector<int>{0x11, 0x11, 0x11}));
      }
      const std::optional<std::string> text = QrReader::readText(bytes);
      ASSERT_TRUE(text.has_value());
      const ShareCodeResult decoded = ShareLink::fromUrl(*text);
      ASSERT_EQ(decoded.status, ShareCodeResult::kOk);
      EXPECT_EQ(fixture_builds::slotDifferences(*build, *decoded.build, false), std::vector<std::string>{});
      EXPECT_EQ(decoded.build->authorId, kAuthor);
      EXPECT_NE(text->find("lang=en"), std::string::npos) << *text;
    }
  }
}

TEST_F(CardQrRoundTrip, PngAtEveryWidth) {
  roundTrip(*this, 0);
}

TEST_F(CardQrRoundTrip, JpegAtEveryWidth) {
  roundTrip(*this, 1);
}

// ---------------------------------------------------------------------------------------------
using ShareDialog = CardFixture;

TEST_F(ShareDialog, FirstUseAndWhatEachGroupWrites) {
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->choice(Group::resolution), 0);
  EXPECT_EQ(dialog->choice(Group::format), 0);
  EXPECT_EQ(dialog->choice(Group::timeLimit), 0);
  EXPECT_EQ(dialog->choice(Group::background), 0);
  EXPECT_EQ(dialog->choice(Group::logo), 0);
  EXPECT_EQ(dialog->choice(Group::layout), 0);
  ASSERT_NE(dialog->preview(), nullptr);
  EXPECT_EQ(dialog->preview()->card().args().size, QSize(1280, 720));

  int builds = 0;
  int cards = 0;
  const FlowSubscription a = userData->buildsChanged.controller().listen([&] { ++builds; });
  const FlowSubscription b = userData->cardChanged.controller().listen([&] { ++cards; });
  struct Case {
    Group group;
    int index;
    const char* key;
    PreferenceValue value;
    int builds, cards;
  };
  const Case cases[] = {
      {Group::resolution, 2, "build_export_resolution_index", PreferenceValue(std::int64_t{2}), 0, 0},
      {Group::format, 1, "build_export_png", PreferenceValue(false), 0, 0},
      {Group::timeLimit, 3, "build_time_limit", PreferenceValue(std::int64_t{3}), 1, 0},
      {Group::background, 1, "build_with_custom_bg", PreferenceValue(std::int64_t{1}), 0, 1},
      {Group::logo, 1, "build_with_logo", PreferenceValue(std::int64_t{1}), 1, 0},
      {Group::layout, 1, "build_with_revert_layout", PreferenceValue(std::int64_t{1}), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    builds = cards = 0;
    // Through a tap on the segment, as the user chooses.
    auto* group = dialog->findChild<SharedRadioGroup*>(
        QString("group_") +
        QString::fromLatin1(std::array{"resolution", "format", "timeLimit", "background", "logo",
                                       "layout"}[static_cast<std::size_t>(c.group)]));
    ASSERT_NE(group, nullptr);
    group->tap(c.index);
    settle();
    EXPECT_EQ(dialog->choice(c.group), c.index);
    EXPECT_EQ(AppPersist::read(c.key), c.value);
    EXPECT_EQ(builds, c.builds);
    EXPECT_EQ(cards, c.cards);
  }
  // The preview follows: logo and reversed layout.
  ASSERT_NE(dialog->preview(), nullptr);
  EXPECT_EQ(dialog->preview()->card().args().withLogo, 1);
  EXPECT_EQ(dialog->preview()->card().args().revertLayout, 1);
}

TEST_F(ShareDialog, StoredTimeLimitAndCollapsedGroups) {
  AppPersist::write("build_time_limit", PreferenceValue(std::int64_t{2}));
  persist::setBool(DialogShare::collapseKey(Group::logo), true);
  const std::int64_t now = 1700000000;
  UserBuild::setClock([now] { return now; });
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->choice(Group::timeLimit), 2);
  auto* timeLimit = dialog->findChild<SharedRadioGroup*>("group_timeLimit");
  ASSERT_NE(timeLimit, nullptr);
  EXPECT_EQ(timeLimit->selection(), std::vector<int>{2});
  // The code carries now + 31 days.
  const std::string url = dialog->preview()->card().shareUrl();
  const std::string code = url.substr(url.find("code=") + 5);
  BitOperator bits = BitOperator::fromString(code);
  bits.readBits(24 + 8 + 16);
  const std::string key = UserBuild::generateStaticKey();
  EXPECT_EQ(qrcoder::decryptInt(static_cast<std::int64_t>(bits.readBits(64)), key), kAuthor);
  EXPECT_EQ(qrcoder::decryptInt(static_cast<std::int64_t>(bits.readBits(64)), key), now + 31 * 86400);
  // The collapsed group shows no segments, and stays so in the next dialog.
  auto* logo = dialog->findChild<SharedRadioGroup*>("group_logo");
  EXPECT_TRUE(logo == nullptr || !logo->isVisibleTo(dialog));
  dialog->close();
  settle();
  DialogShare* again = openDialog(SampleBuilds::full());
  ASSERT_NE(again, nullptr);
  auto* logoAgain = again->findChild<SharedRadioGroup*>("group_logo");
  EXPECT_TRUE(logoAgain == nullptr || !logoAgain->isVisibleTo(again));
}

// Scrolled with the wheel, the options are drawn once, where they are: what the window shows is
// what drawing it afresh shows (no caption left behind where it was before the scroll).
TEST_F(ShareDialog, ScrolledOptionsAreDrawnWhereTheyAre) {
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  auto* scroll = dialog->findChild<QScrollArea*>("shareContent");
  ASSERT_NE(scroll, nullptr);
  QScrollBar* bar = scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QWidget* viewport = scroll->viewport();
  const QRect area(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
  for (int step = 0; step < 40 && bar->value() < bar->maximum(); ++step) {
    sendWheel(viewport, QRectF(viewport->rect()).center(), {0, -120});
    settle();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().copy(area);
    const QImage drawn = window->grab(area).toImage();
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QColor a = shown.pixelColor(x, y), b = drawn.pixelColor(x, y);
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >
            24)
          ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "after wheel step " << step << " at " << bar->value();
  }
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ShareDialog, PickingABackgroundPicture) {
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  const QString target = CardBackground::customPath();
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("old picture");
  }
  // Cancelled: nothing changes.
  picker->next.reset();
  dialog->chooseImage();
  settle();
  EXPECT_EQ(picker->asked, 1);
  EXPECT_EQ(dialog->choice(Group::background), 0);
  EXPECT_EQ(QFileInfo(target).size(), qint64(11));
  // A JPEG: the old file goes, the bytes are stored unchanged, the custom background is chosen.
  QImage solid(64, 36, QImage::Format_RGB32);
  solid.fill(QColor(200, 0, 0));
  const QString picked = QString::fromStdString((folder / "picked.jpg").string());
  ASSERT_TRUE(solid.save(picked, "JPG"));
  int cards = 0;
  const FlowSubscription s = userData->cardChanged.controller().listen([&] { ++cards; });
  picker->next = picked.toStdString();
  dialog->chooseImage();
  settle();
  QFile a(picked), b(target);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  EXPECT_EQ(dialog->choice(Group::background), 1);
  EXPECT_EQ(AppPersist::readInt("build_with_custom_bg"), 1);
  EXPECT_EQ(cards, 1);
  ASSERT_NE(dialog->preview(), nullptr);
  EXPECT_EQ(dialog->preview()->card().background().pixelColor(10, 10).red() > 150, true);
  QFile::remove(target);
}

TEST_F(ShareDialog, ShareHandsTheFileOnAndShowsTheOverlayMeanwhile) {
  std::vector<std::string> lines;
  const LogLevel level = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINEST);
  const LogSubscription logged = Logger::listen([&](const LogRecord& r) {
    if (r.level == LogLevel::FINER) lines.push_back(r.message);
  });
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->overlay()->isVisible());
  AppOp::captureWaitMs = 50;
  dialog->share();
  EXPECT_TRUE(dialog->busy());
  EXPECT_TRUE(dialog->overlay()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 10000));
  EXPECT_FALSE(dialog->overlay()->isVisible());
  ASSERT_EQ(sheet->calls.size(), 1u);
  EXPECT_EQ(sheet->calls[0].subject, "看看我的配装!");
  EXPECT_TRUE(QFileInfo::exists(sheet->calls[0].path));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "shared!"), lines.end());
  Logger::setRootLevel(level);
  // The dialog stays open; close ends it with cancel.
  EXPECT_NE(root()->findChild<DialogShare*>(), nullptr);
}

TEST_F(ShareDialog, FailedCaptureOrWriteSharesNothingAndSaysSo) {
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  // The temporary folder cannot take the file: a folder stands where it would go.
  ConfigManager::tmpFolder = folder / "no-such-folder" / "deeper";
  shareAndWait(dialog);
  EXPECT_TRUE(sheet->calls.empty());
  EXPECT_FALSE(dialog->overlay()->isVisible());
  const std::vector<QString> toasts = toastTexts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_TRUE(toasts.back().contains("build-")) << toasts.back().toStdString();
}

// The shared pictures in the temporary folder, by name.
std::vector<std::string> sharedPictures() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(ConfigManager::tmpFolder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("build-", 0) == 0) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A write that the disk cuts short leaves no part of the picture: the temporary folder is a small
// file system, too small for the card.
TEST_F(ShareDialog, AWriteCutShortByAFullDiskLeavesNoPicture) {
  SmallFileSystem disk(128 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  DialogShare* dialog = openDialog(SampleBuilds::full());
  ASSERT_NE(dialog, nullptr);
  ConfigManager::tmpFolder = disk.folder();
  shareAndWait(dialog);
  EXPECT_TRUE(sheet->calls.empty());
  const std::vector<QString> toasts = toastTexts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_TRUE(toasts.back().contains("build-")) << toasts.back().toStdString();
  EXPECT_EQ(sharedPictures(), std::vector<std::string>{});
}

class RecordingLauncher : public UrlLauncher {
 public:
  std::vector<QUrl> launched;
  bool canLaunch(const QUrl&) override { return true; }
  void launch(const QUrl& url) override { launched.push_back(url); }
};

// The desktop's share sheet: the card goes to the clipboard at once, and a save dialog opens in
// the user's pictures folder with the card's file name; the copy lands where the user chose, and
// the toast names that place (never the temporary folder). A cancelled dialog leaves the card on
// the clipboard and says so; a place that cannot take the file is named in a failure toast.
TEST_F(ShareDialog, TheDesktopShareSheetSavesThroughADialogAndCopies) {
  ShareSheet::install(nullptr);
  auto launcher = std::make_shared<RecordingLauncher>();
  UrlLauncher::install(launcher);
  const std::filesystem::path pictures = ConfigManager::picFolder;
  ASSERT_FALSE(pictures.empty());
  std::filesystem::create_directories(pictures);
  const QString chosen = QString::fromStdString((folder / "chosen" / "my card.png").string());
  std::filesystem::create_directories(folder / "chosen");
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    const char* toastHas;  // besides the place, when one was chosen
  };
  const Case cases[] = {
      {"saved", chosen.toStdString(), "图片已保存到"},
      {"cancelled", std::nullopt, "图片已复制到剪贴板"},
      {"unwritable", (folder / "missing" / "card.png").string(), "图片未能保存到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker->saves.clear();
    picker->saveAs = c.answer;
    QGuiApplication::clipboard()->clear();
    // The editor's share button asks the registry.
    ViewRegistry::showDialogShare(SampleBuilds::full(), true);
    settle();
    auto* dialog = root()->findChildren<DialogShare*>().constLast();
    ASSERT_NE(dialog, nullptr);
    shareAndWait(dialog);
    const QString temporary = dialog->lastExport();
    ASSERT_EQ(picker->saves.size(), 1u);
    EXPECT_EQ(picker->saves[0].suggested,
              QDir(QString::fromStdString(pictures.string())).filePath(QFileInfo(temporary).fileName()));
    EXPECT_EQ(picker->saves[0].extension, "png");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    const std::vector<QString> toasts = toastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_TRUE(toasts.back().contains(c.toastHas)) << toasts.back().toStdString();
    EXPECT_FALSE(toasts.back().contains(QString::fromStdString(ConfigManager::tmpFolder.string())))
        << toasts.back().toStdString();
    if (c.answer) {
      EXPECT_TRUE(toasts.back().contains(QString::fromStdString(*c.answer)));
    }
    if (std::string(c.name) == "saved") {
      EXPECT_EQ(QImage(chosen).size(), QSize(1920, 1080));
      QFile::remove(chosen);
      // The import of a build's picture opens where the card went.
      EXPECT_EQ(DesktopShareSheet::pictureFolder(), QFileInfo(chosen).absolutePath());
    }
    EXPECT_TRUE(launcher->launched.empty());  // no file manager opens
    topDialog()->close(std::nullopt);
    settle();
  }
  UrlLauncher::install(nullptr);
}

// The temporary folder holds the picture of the share under way and nothing more: the desktop
// share sheet removes it once its save dialog is answered, whatever the answer (three cancels, a
// save, a place that cannot take it), a picture that a quit left there goes at the next share, and
// the folder's other files stay. Only a save over the picture itself keeps it: the user chose it.
TEST_F(ShareDialog, TheTemporaryFolderHoldsOnlyThePictureOfTheShareUnderWay) {
  ShareSheet::install(nullptr);
  picker->holdSaves = true;
  const std::filesystem::path tmp = ConfigManager::tmpFolder;
  std::ofstream(tmp / "build-2024-01-02 03-04-05.png", std::ios::binary) << "a picture of an earlier run";
  std::ofstream(tmp / "app_logs_2024_01_02.txt") << "a log line\n";
  const QString chosen = QString::fromStdString((folder / "chosen" / "my card.png").string());
  std::filesystem::create_directories(folder / "chosen");
  const std::string overItself = "over itself";
  struct Case {
    const char* name;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt},
      {"cancelled again", std::nullopt},
      {"cancelled a third time", std::nullopt},
      {"saved", chosen.toStdString()},
      {"unwritable", (folder / "missing" / "card.png").string()},
      {"saved over itself", overItself},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewRegistry::showDialogShare(SampleBuilds::full(), true);
    settle();
    auto* dialog = root()->findChildren<DialogShare*>().constLast();
    ASSERT_NE(dialog, nullptr);
    shareAndWait(dialog);
    ASSERT_NE(picker->openSave, nullptr);
    // The save dialog is open: its picture, and only that, is there.
    const std::string own = QFileInfo(dialog->lastExport()).fileName().toStdString();
    EXPECT_EQ(sharedPictures(), std::vector<std::string>{own});
    const bool keeps = c.answer == overItself;
    const QString path = dialog->lastExport();
    picker->answerSave(keeps ? path.toStdString() : c.answer);
    if (keeps) {
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            const std::vector<QString> toasts = toastTexts();
            return std::any_of(toasts.begin(), toasts.end(),
                               [&](const QString& t) { return t.contains(path); });
          },
          10000));
      EXPECT_EQ(sharedPictures(), std::vector<std::string>{own});
    } else {
      EXPECT_TRUE(QTest::qWaitFor([] { return sharedPictures().empty(); }, 10000))
          << "left: " << (sharedPictures().empty() ? std::string() : sharedPictures().front());
    }
    topDialog()->close(std::nullopt);
    settle();
  }
  EXPECT_EQ(QImage(chosen).size(), QSize(1920, 1080));
  EXPECT_TRUE(std::filesystem::exists(tmp / "app_logs_2024_01_02.txt"));
}

}  // namespace
