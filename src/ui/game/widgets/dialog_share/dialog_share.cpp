/*
 * Runs the share dialog: a preview of the build card above six option groups, with an OK action
 * that renders the card to a picture and hands it to the share sheet. Choices are read from the
 * persisted settings and written back when changed. Each change fires the notifier its group names
 * and queues a rebuild of the whole column, since a card is fixed when made. Picking a picture
 * copies it to the custom background path. A capture runs as a future, with a busy overlay taking
 * presses until it ends.
 */
#include "ui/game/widgets/dialog_share/dialog_share.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <exception>
#include <span>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/file_helper.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "ui/frame/full_screen_widget.h"
#include "ui/game/widgets/build_card/build_card_view.h"
#include "ui/game/widgets/build_card/card_background.h"
#include "ui/game/widgets/dialog_share/share_sheet.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_to_width.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/spinners.h"

namespace {

// The share dialog: the card's preview over its option groups.
struct ShareDialogStyle {
  // The panel's largest size; placePanels bounds it by the dialog's size, so a 500 × 900 dialog
  // gives a 500 × 800 panel.
  QSize size{640, 800};
  // The scroll area's insets within the panel, so a full 640 × 800 panel leaves 600 × 685 for the
  // column.
  QMargins contentInsets{20, 60, 20, 55};
  int groupGap = 20;
  QMargins segmentsPadding{5, 5, 0, 5};
  QMargins imageButtonPadding{5, 3, 5, 3};
  int imageButtonWidth = 200;
  int shortSegment = 50;  // a resolution's or a format's
  int timeSegment = 80;
  int longSegment = 160;  // a yes-or-no choice's
};
constexpr ShareDialogStyle kShareDialogStyle{};

// The size the preview's card is made at, the card's 1280 × 720 canvas.
constexpr QSize kCardSize(1280, 720);
// The card with the hero card's margin of 8 on every side.
constexpr QSize kCapturedSize(1296, 736);
// A picked picture larger than this is not copied (the image reader would refuse it anyway).
constexpr qint64 kMaxSharePictureBytes = 256LL << 20;
// The start of a shared picture's file name in the temporary folder; the share's time follows.
const QString kSharePrefix = QStringLiteral("build-");

// The round chip with a zoom glyph laid over a picture preview.
struct ZoomChipStyle {
  QColor fill = palette::zoomChip;
  QColor glyph = palette::textOnDark;
  int glyphSize = 20;
  qreal radius = 8;
  // The 20-unit glyph with 10 units of padding on each side fills the side: 10 + 20 + 10 = 40.
  int side = 40;     // the chip is a square of this side
  int padding = 10;  // around the glyph
};
const ZoomChipStyle kShareZoomChip{};

// A translated text looked up by key, with `def` passed as its default.
QString shareText(const char* key, const char* def) {
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

// The user data notifier a choice fires; the card notifier is the one every BuildCardView listens
// to for its background.
enum class Notifier { none, builds, card };

// The fixed facts of one option group: its caption's key and default, the key of its collapsed
// state, the setting it writes, its segments' width and its notifier.
struct GroupInfo {
  const char* captionKey;
  const char* captionDefault;
  const char* collapseKey;
  const char* setting;
  int segmentWidth;
  Notifier notifier;
};

// Indexed by the Group's value, so the rows must follow the enum's order; here they run
// resolution, format, time limit, background, logo, layout.
const GroupInfo& info(DialogShare::Group group) {
  static const std::array<GroupInfo, 6> groups{{
      {"loc_qyrn_choose_resolution", "选择图片宽度(16:9)", "build_group_export_resolution",
       "build_export_resolution_index", kShareDialogStyle.shortSegment, Notifier::none},
      {"loc_qyrn_choose_image_format", "选择图片格式", "build_group_export_format", "build_export_png",
       kShareDialogStyle.shortSegment, Notifier::none},
      {"loc_qyrn_qr_time_limit", "二维码有效期", "build_group_with_time_limit", "build_time_limit",
       kShareDialogStyle.timeSegment, Notifier::builds},
      {"loc_qyrn_use_custom_background", "使用自定义背景图", "build_group_with_custom_bg",
       "build_with_custom_bg", kShareDialogStyle.longSegment, Notifier::card},
      {"loc_qyrn_use_logo", "添加游戏LOGO", "build_group_with_logo", "build_with_logo",
       kShareDialogStyle.longSegment, Notifier::builds},
      {"loc_qyrn_use_revert_layout", "使用反向布局", "build_group_with_revert_layout",
       "build_with_revert_layout", kShareDialogStyle.longSegment, Notifier::card},
  }};
  return groups[static_cast<std::size_t>(group)];
}

// The captions of a group's segments, whose positions are its choice indices. For format, 0 is PNG
// and 1 is JPG; for the two-way groups, 0 is the default.
std::vector<QString> segments(DialogShare::Group group) {
  using Group = DialogShare::Group;
  switch (group) {
    case Group::resolution: {
      std::vector<QString> out;
      // One caption per entry of kWidths, so a resolution choice is an index into kWidths.
      for (const int w : DialogShare::kWidths) out.push_back(QString::number(w));
      return out;
    }
    case Group::format:
      return {"PNG", "JPG"};
    case Group::timeLimit:
      return {shareText("loc_qyrn_qr_time_24_hours", "24小时"), shareText("loc_qyrn_qr_time_7_days", "7天"),
              shareText("loc_qyrn_qr_time_30_days", "30天"),
              shareText("loc_qyrn_qr_time_unlimited", "永久有效")};
    case Group::background:
      return {shareText("loc_qyrn_use_default", "使用默认"), shareText("loc_qyrn_use_custom", "自定义背景")};
    case Group::logo:
      return {shareText("loc_common_none", "无"), "LOGO"};
    case Group::layout:
      return {shareText("loc_qyrn_use_default", "使用默认"),
              shareText("loc_qyrn_use_revert_layout", "使用反向布局")};
  }
  // An empty list makes choose ignore every index.
  return {};
}

// The names go into object names such as "group_logo" and "detail_logo", in the info table's
// order.
const char* groupName(DialogShare::Group group) {
  static constexpr std::array<const char*, 6> names{"resolution", "format", "timeLimit",
                                                    "background", "logo",   "layout"};
  return names[static_cast<std::size_t>(group)];
}

// A segment's caption in the radio button style for its state, with no outline.
QWidget* segmentCaption(const QString& caption, bool selected) {
  OutlinedText::Options o;
  o.style = AppStyleSetting::radioButton(selected);
  o.strokeWidth = 0;
  return new OutlinedText(caption, o);
}

// The card scaled to the column's width, with the zoom mark over its top right corner.
class PreviewFrame : public QWidget {
 public:
  // Takes the fitted card as a child and lays the zoom chip over it. The height-for-width policy
  // lets the column give the preview the card's proportion at any width.
  explicit PreviewFrame(FitToWidth* fit) : fit_(fit) {
    setAttribute(Qt::WA_TranslucentBackground);
    fit_->setParent(this);
    BoxDecoration d;
    const ZoomChipStyle& chip = kShareZoomChip;
    d.fill = chip.fill;
    d.radii = BoxDecoration::all(chip.radius);
    zoom_ = new DecoratedBox(new StandardIconView(StandardIcon::zoomIn, chip.glyphSize, chip.glyph), d,
                             QMargins(chip.padding, chip.padding, chip.padding, chip.padding), {}, this);
    zoom_->setObjectName("zoomMark");
    zoom_->setFixedSize(chip.side, chip.side);
    // Presses go through the chip to the card beneath.
    zoom_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return fit_->heightForWidth(width); }
  // Half the captured width, 648, with its matching height.
  QSize sizeHint() const override {
    return {kCapturedSize.width() / 2, fit_->heightForWidth(kCapturedSize.width() / 2)};
  }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  // The fit fills the frame. The chip sits 20 units in from the top and right edges and is raised
  // to stay above the card.
  void resizeEvent(QResizeEvent*) override {
    fit_->setGeometry(rect());
    zoom_->move(width() - 20 - zoom_->width(), 20);
    zoom_->raise();
  }

 private:
  FitToWidth* fit_;
  QWidget* zoom_;
};

// Grey at 30 % with a circular progress indicator; takes every press while shown.
class BusyOverlay : public QWidget {
 public:
  explicit BusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName("shareBusy");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new CircularProgress(this), 0, Qt::AlignCenter);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::scrimLight); }
  // Accepting presses and releases keeps them from reaching the dialog beneath while a capture
  // runs.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

MainStyleDialog::Options frameOptions(DialogShare* dialog) {
  MainStyleDialog::Options o;
  o.width = kShareDialogStyle.size.width();
  o.height = kShareDialogStyle.size.height();
  o.title = shareText("loc_qyrn_make_build_card", "制作配装卡");
  o.cancelText = shareText("loc_common_close", "关闭");
  o.okText = shareText("loc_common_share", "分享");
  // OK calls share on this dialog.
  o.onOk = [dialog] { dialog->share(); };
  return o;
}

// Does nothing without current user data or for Notifier::none. Rebuilding the card notifier makes
// every listening card view read its background again.
void fire(Notifier notifier) {
  const std::shared_ptr<UserData> userData = UserData::current();
  if (!userData) return;
  if (notifier == Notifier::builds) userData->buildsChanged.rebuild();
  if (notifier == Notifier::card) userData->cardChanged.rebuild();
}

}  // namespace

// A null build is replaced by an empty one, so the preview always has a build to show.
DialogShare::DialogShare(std::shared_ptr<UserBuild> build, bool useMainWeapon, QWidget* parent)
    : MainStyleDialog(frameOptions(this), parent),
      build_(build ? std::move(build) : std::make_shared<UserBuild>()),
      useMainWeapon_(useMainWeapon) {
  setObjectName("shareDialog");
  // A stored index clamped to 0..last: a stored -2 gives 0, and a stored 9 with last 3 gives 3.
  const auto index = [](const char* key, int last) {
    return static_cast<int>(std::clamp<std::int64_t>(AppPersist::readInt(key), 0, last));
  };
  choices_[static_cast<std::size_t>(Group::resolution)] = index("build_export_resolution_index", 3);
  // The format is stored as whether PNG is chosen, so true maps to segment 0 and false to 1;
  // choose writes it back the same way.
  choices_[static_cast<std::size_t>(Group::format)] = AppPersist::readBool("build_export_png") ? 0 : 1;
  choices_[static_cast<std::size_t>(Group::timeLimit)] = index("build_time_limit", 3);
  // Any non-zero stored value selects the second segment.
  choices_[static_cast<std::size_t>(Group::background)] =
      AppPersist::readInt("build_with_custom_bg") != 0 ? 1 : 0;
  choices_[static_cast<std::size_t>(Group::logo)] = AppPersist::readInt("build_with_logo") != 0 ? 1 : 0;
  choices_[static_cast<std::size_t>(Group::layout)] =
      AppPersist::readInt("build_with_revert_layout") != 0 ? 1 : 0;

  // The scroll area gets its geometry in placePanels, and its column is replaced on each rebuild.
  scroll_ = new QScrollArea(panel());
  scroll_->setObjectName("shareContent");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAttribute(Qt::WA_TranslucentBackground);
  scroll_->viewport()->setAutoFillBackground(false);
  ThemedScrollBars::apply(scroll_);
  // A child of the whole dialog, so its geometry can cover the dialog's full rect.
  overlay_ = new BusyOverlay(this);
  // The first column is built at once, not through the queued rebuild.
  rebuildContent();
}

DialogShare::~DialogShare() = default;

const char* DialogShare::collapseKey(Group group) {
  return info(group).collapseKey;
}

int DialogShare::choice(Group group) const {
  return choices_[static_cast<std::size_t>(group)];
}

// The card view inside the current hero card; captureArea_ changes with each rebuild, so the
// pointer holds only until the next one.
BuildCardView* DialogShare::preview() const {
  return captureArea_ ? captureArea_->findChild<BuildCardView*>() : nullptr;
}

void DialogShare::placePanels() {
  // The frame keeps its size in a large window and shrinks with a small one.
  panel()->setFixedSize(kShareDialogStyle.size.boundedTo(size()));
  MainStyleDialog::placePanels();
  scroll_->setGeometry(panel()->rect().marginsRemoved(kShareDialogStyle.contentInsets));
  scroll_->raise();
  // Raised after the scroll area, so the overlay stays on top of it.
  overlay_->setGeometry(rect());
  overlay_->raise();
}

// Several requests before the queued call runs give one rebuild, as rebuildPending_ stays set
// until then.
void DialogShare::scheduleRebuild() {
  // Views of the old content may be inside the tap that asked for this: rebuild after it.
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        rebuildPending_ = false;
        rebuildContent();
      },
      Qt::QueuedConnection);
}

void DialogShare::rebuildContent() {
  // The scroll position is taken before the column is replaced and set again after, so a rebuild
  // keeps the groups where they were.
  const int scrolled = scroll_->verticalScrollBar()->value();
  auto* column = new QWidget();
  column->setObjectName("shareColumn");
  column->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(kShareDialogStyle.groupGap);
  layout->addWidget(buildPreview());
  for (const Group group :
       {Group::resolution, Group::format, Group::timeLimit, Group::background, Group::logo, Group::layout}) {
    layout->addWidget(buildGroup(group));
  }
  layout->addStretch(1);
  // takeWidget hands back the old column, which is deleted here with all its views, the old card
  // included.
  delete scroll_->takeWidget();
  scroll_->setWidget(column);
  // The scroll area fills the background of every widget it is given, which makes Qt count the
  // see-through column as opaque: scrolled, the options were drawn over their old pictures
  // without the panel under them being drawn again.
  column->setAutoFillBackground(false);
  column->show();
  scroll_->verticalScrollBar()->setValue(scrolled);
}

// The arguments take the current choices; a card reads them only when made, so each rebuild makes
// a new one.
QWidget* DialogShare::buildPreview() {
  BuildCardArgs args;
  args.build = build_;
  args.size = kCardSize;
  args.withLogo = choice(Group::logo);
  args.customBg = choice(Group::background);
  args.revertLayout = choice(Group::layout);
  args.useMainWeapon = useMainWeapon_;
  // The hero card wraps the card view with its margin. It is kept as captureArea_, the widget
  // share renders to a picture.
  QWidget* hero = full_screen_widget::buildHeroCard(this, [args] { return new BuildCardView(args); });
  captureArea_ = hero;
  // The hero card, of the 1296 × 736 captured size, scaled to the column's width.
  return new PreviewFrame(new FitToWidth(hero, kCapturedSize));
}

QWidget* DialogShare::buildGroup(Group group) {
  const GroupInfo& g = info(group);
  const std::vector<QString> captions = segments(group);
  const int width = g.segmentWidth;
  // The selection starts at the group's current choice.
  auto selection = std::make_shared<std::vector<int>>(std::vector<int>{choice(group)});
  auto* radio = new SharedRadioGroup(
      static_cast<int>(captions.size()),
      [captions, width](QWidget*, int index, int position, bool selected) {
        return SharedGame::buildRadioButton(
            position, segmentCaption(captions[static_cast<std::size_t>(index)], selected), selected, width);
      },
      selection, SharedRadioGroup::Rules{},
      [this, group](int index, const std::vector<int>&) { choose(group, index); });
  radio->setObjectName(QString("group_") + groupName(group));
  std::vector<QWidget*> children;
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(kShareDialogStyle.segmentsPadding);
  rowLayout->addWidget(radio);
  rowLayout->addStretch(1);
  children.push_back(row);
  // Only the background group gets a second row, with the button that picks a picture.
  if (group == Group::background) {
    QWidget* face = SharedGame::buildRadioButton(
        3, segmentCaption(shareText("loc_common_choose_an_image", "选择一张图片.."), false), false,
        kShareDialogStyle.imageButtonWidth);
    auto* button = new TapArea(face, [this] { chooseImage(); });
    button->setObjectName("chooseImage");
    auto* box = new QWidget();
    box->setAttribute(Qt::WA_TranslucentBackground);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(kShareDialogStyle.imageButtonPadding);
    boxLayout->addWidget(button);
    boxLayout->addStretch(1);
    children.push_back(box);
  }
  QWidget* detail = SharedGame::buildDetailGroup(shareText(g.captionKey, g.captionDefault), children,
                                                 g.collapseKey, [this](bool) { scheduleRebuild(); });
  detail->setObjectName(QString("detail_") + groupName(group));
  return detail;
}

void DialogShare::choose(Group group, int index) {
  const std::vector<QString> captions = segments(group);
  // Out-of-range or unchanged indices do nothing, so a tap on the chosen segment neither writes
  // nor rebuilds.
  if (index < 0 || index >= static_cast<int>(captions.size()) || index == choice(group)) return;
  choices_[static_cast<std::size_t>(group)] = index;
  const GroupInfo& g = info(group);
  // The format is stored as a bool (PNG or not), every other group as its index.
  if (group == Group::format) {
    AppPersist::write(g.setting, PreferenceValue(index == 0));
  } else {
    AppPersist::write(g.setting, PreferenceValue(static_cast<std::int64_t>(index)));
  }
  // The notifier fires first; the rebuild is queued and runs after the tap returns.
  fire(g.notifier);
  scheduleRebuild();
}

void DialogShare::chooseImage() {
  // Does nothing while a capture runs.
  if (busy_) return;
  static const QStringList kPictures{"png", "jpg", "jpeg", "webp", "bmp", "gif"};
  // Owned by the dialog and deleted once its result is read.
  auto* watcher = new QFutureWatcher<std::optional<std::string>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    std::optional<std::string> picked;
    // A pick that throws gives no picture and leaves the background as it was.
    try {
      picked = watcher->result();
    } catch (const std::exception&) {
    }
    if (!picked) return;
    const QString source = QString::fromStdString(*picked);
    QFile file(source);
    // A file over 256 MiB (256 << 20 bytes), or one that does not open, is not copied, and the
    // warning names the picked file.
    if (file.size() > kMaxSharePictureBytes || !file.open(QIODevice::ReadOnly)) return fail(source);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) return fail(source);
    // The old picture goes only once a new one has been read.
    const QString target = CardBackground::customPath();
    // Without a known support folder there is no place to keep the picture.
    if (target.isEmpty()) return fail(source);
    const std::filesystem::path path = target.toStdString();
    FileHelper::deleteFile(path);
    if (!FileHelper::saveFile(
            std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))), path)) {
      return fail(target);
    }
    // With the picture in place, the background group switches to the custom segment and stores
    // it. The card notifier makes open card views read their background again.
    choices_[static_cast<std::size_t>(Group::background)] = 1;
    AppPersist::write("build_with_custom_bg", PreferenceValue(std::int64_t{1}));
    scheduleRebuild();
    fire(Notifier::card);
  });
  watcher->setFuture(AppOp::pickFile(kPictures));
}

void DialogShare::share() {
  if (busy_) return;
  // The file name is the prefix, the local time as year-month-day hour-minute-second, and the
  // format's extension.
  const std::int64_t now = QDateTime::currentSecsSinceEpoch();
  const bool png = choice(Group::format) == 0;
  const QString name =
      kSharePrefix + AppOp::timestampToString(now, "yyyy-MM-dd HH-mm-ss") + (png ? ".png" : ".jpg");
  // Pictures left from earlier shares are removed before a new one is written.
  removeEndedShares();
  lastExport_ = QString::fromStdString((ConfigManager::tmpFolder / name.toStdString()).string());
  setBusy(true);
  const int w = kWidths[static_cast<std::size_t>(choice(Group::resolution))];
  // The height is the width times 0.5625 (9/16), truncated: 1280 gives 720 and 1920 gives 1080.
  const QSize target(w, static_cast<int>(w * 0.5625));
  auto* watcher = new QFutureWatcher<bool>(this);
  const QString path = lastExport_;
  // The path is captured by value, so the handler removes and reports this share's file even if
  // lastExport_ changes.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
    watcher->deleteLater();
    bool written = false;
    try {
      written = watcher->result();
    } catch (const std::exception&) {
      written = false;
    }
    // The overlay is hidden on both outcomes, before the warning or the share sheet.
    setBusy(false);
    if (!written) {
      // A write cut short (a full disk) leaves no part of the picture behind.
      QFile::remove(path);
      return fail(path);
    }
    ShareSheet::current().shareFile(path, shareText("loc_qyrn_share_subject", "看看我的配装!"));
    Dizezo::log().finer("shared!");
  });
  // Renders the hero card, margin included, at the target size and in the chosen format, to the
  // temporary path.
  watcher->setFuture(AppOp::captureImage(captureArea_, path, png, target));
}

void DialogShare::removeEndedShares() {
  // The share sheet removes a share's picture when the share ends; one whose end the program did
  // not see (it quit with the save dialog open, or crashed) is removed here. No share is under
  // way now: the save dialog is modal over the whole program, and a capture makes the dialog busy.
  const QDir folder(QString::fromStdString(ConfigManager::tmpFolder.string()));
  // Hidden files count too; only names with the prefix and a .png or .jpg ending are removed.
  for (const QString& file :
       folder.entryList({kSharePrefix + "*.png", kSharePrefix + "*.jpg"}, QDir::Files | QDir::Hidden)) {
    QFile::remove(folder.filePath(file));
  }
}

// The busy flag makes chooseImage and share return at once while set.
void DialogShare::setBusy(bool busy) {
  busy_ = busy;
  overlay_->setVisible(busy);
  if (busy) overlay_->raise();
}

// A warning naming the file that could not be read or written.
void DialogShare::fail(const QString& file) {
  SharedGame::showWarning(QString::fromStdString(Local::tr(
      "loc_qyrn_share_image_failed", {.args = FormatArgs{file.toStdString()}, .def = "图片未能保存：%s"})));
}

namespace dialog_share {

// The dialog is made without a parent and handed to the app's dialog host. The callback may be
// empty; otherwise it gets the dialog's action and data.
void showDialogShare(std::shared_ptr<UserBuild> build, AppOp::DialogCallback callback, bool useMainWeapon) {
  auto* dialog = new DialogShare(std::move(build), useMainWeapon);
  AppOp::showDialogWidget(dialog, [callback](int action, std::any data) {
    if (callback) callback(action, std::move(data));
  });
}

}  // namespace dialog_share

#include "moc_dialog_share.cpp"
