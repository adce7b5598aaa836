/*
 * Builds the drawer's settings page as a DrawerList inside a DrawerSubPage; the list gets its rows
 * from buildSettingsMenu, and the callback handed to the frame rebuilds that list. The rows read
 * the stored on-top and back-side settings and the three language codes each time they are built,
 * so a rebuild shows the current values. Each language row opens a choose dialog holding a
 * LanguageSheet, and only an index that is at least 0 and within the offered language array
 * reaches settings_ops. The on-top and back-side rows call the settings_ops toggles directly.
 */
#include "features/pages/drawer/page_drawer_setting.h"

#include <QtCore/QMargins>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/localization_keys.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/drawer_parts.h"
#include "features/pages/drawer/drawer_sub_page.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/drawer/setting_item.h"
#include "features/pages/drawer/settings_ops.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"

namespace {

// The drawer's settings page.
struct DrawerSettingsStyle {
  int titlePx = tok::textTitle;  // above the menu's group titles, below a page frame's title
  // Top 16 and bottom 6, set on the settings title through setContentsMargins in
  // buildSettingsMenu.
  QMargins titlePadding{0, 16, 0, 6};
  int messageTextPx = tok::textBody;  // the data-set language sheet's comment
  int messageMinPx = tok::textTiny;
};
constexpr DrawerSettingsStyle kDrawerSettingsStyle{};

}  // namespace

using drawer_parts::loc;

namespace {

// The display name LocalizationKeys gives for a language code, converted from std::string.
QString languageName(std::string_view code) {
  return QString::fromStdString(LocalizationKeys::getLanguageName(code));
}

// Maps the codes to display names in the array's order, so an index chosen from these names also
// indexes the array.
template <std::size_t N>
std::vector<QString> languageNames(const std::array<std::string_view, N>& codes) {
  std::vector<QString> names;
  for (std::string_view code : codes) names.push_back(languageName(code));
  return names;
}

// Opens the sheet and hands a chosen index (not cancel, not dismissed) to `chosen`.
void openSheet(const QString& title, std::function<QWidget*()> message, std::vector<QString> actions,
               std::function<void(int)> chosen) {
  // message() runs inside the factory, so the message widget is created only when the dialog
  // builds its sheet.
  AppOp::showChooseDialog([title, message = std::move(message), actions = std::move(actions)] {
    return new LanguageSheet(title, message(), actions);
  }).then(qApp, [chosen = std::move(chosen)](std::optional<int> index) {
    // An empty optional or a negative index means no choice; an index of 0 or more reaches chosen,
    // which must still check the upper bound itself.
    if (index && *index >= 0) chosen(*index);
  });
}

// The centred, dim comment under the data-set sheets' title; its font starts at the body size and
// may go down to the tiny size.
QWidget* dataSetMessage() {
  AutoSizeText::Options o;
  o.style.color = palette::dimTextOnDark;
  o.style.size = kDrawerSettingsStyle.messageTextPx;
  o.minFontSize = kDrawerSettingsStyle.messageMinPx;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  return new AutoSizeText(
      loc("loc_common_change_dataset_comment",
          "您可以随时切换同一个数据集的不同语言版本。切换数据集语言并不会影响app的语言。"),
      o);
}

// Shared by the data-language and second-data-language sheets, which differ only in the
// settings_ops call they make.
QString dataSetTitle() {
  return loc("loc_common_change_dataset_title", "请选择数据集的语言");
}

}  // namespace

// The list's row builder is buildSettingsMenu, so every rebuild of the list reads the settings
// afresh.
PageDrawerSetting::PageDrawerSetting(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerSetting");
  list_ = new DrawerList([this] { return buildSettingsMenu(); }, false);
  frame_ = new DrawerSubPage(list_, [this] { list_->rebuild(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

void PageDrawerSetting::chooseAppLanguage() {
  // Starts on at every opening; the sheet's check line flips it.
  auto alsoData = std::make_shared<bool>(true);
  // alsoData is shared by the message widget and the choice callback, so the check line's state at
  // the moment of choosing decides; e.g. unchecked with index 1 changes only the app language, to
  // kAppLanguages[1].
  openSheet(
      loc("loc_common_change_app_language_title", "请选择App的语言"),
      [alsoData] { return new AlsoDataLanguageMessage(alsoData); },
      languageNames(drawer_settings::kAppLanguages),
      [alsoData](int index) {
        // Upper bound only; openSheet has already dropped negative indexes.
        if (index >= static_cast<int>(drawer_settings::kAppLanguages.size())) return;
        settings_ops::changeAppLanguage(std::string(drawer_settings::kAppLanguages[index]), *alsoData);
      });
}

void PageDrawerSetting::chooseDataLanguage() {
  // &dataSetMessage converts to the message factory, so each opening builds a new comment widget.
  openSheet(dataSetTitle(), &dataSetMessage, languageNames(drawer_settings::kDataLanguages), [](int index) {
    if (index >= static_cast<int>(drawer_settings::kDataLanguages.size())) return;
    settings_ops::changeDataLanguage(std::string(drawer_settings::kDataLanguages[index]));
  });
}

void PageDrawerSetting::chooseSecondDataLanguage() {
  openSheet(dataSetTitle(), &dataSetMessage, languageNames(drawer_settings::kDataLanguages), [](int index) {
    if (index >= static_cast<int>(drawer_settings::kDataLanguages.size())) return;
    // The second language goes through changeSecondDataLanguage, which restarts only when its
    // download succeeded.
    settings_ops::changeSecondDataLanguage(std::string(drawer_settings::kDataLanguages[index]));
  });
}

// The stored flags and the language codes are read here, when the list builds, not kept on the
// page.
std::vector<QWidget*> PageDrawerSetting::buildSettingsMenu() {
  const bool onTop = AppPersist::readBool("user_setting_always_on_top");
  // A stored 0 shows the left icon and the word for left; any other value shows the right icon and
  // word.
  const std::int64_t backSide = AppPersist::readInt("user_setting_back_position");
  auto* back =
      new SettingItem(SettingItem::rowIcon(backSide == 0 ? StandardIcon::joinLeft : StandardIcon::joinRight),
                      loc("loc_common_app_back_position", "返回按钮位置"),
                      backSide == 0 ? loc("loc_common_left", "左侧") : loc("loc_common_right", "右侧"),
                      &settings_ops::toggleBackPosition);
  back->setObjectName("backPositionRow");
  auto* top = new SettingItem(SettingItem::rowIcon(StandardIcon::verticalAlignTop),
                              loc("loc_common_app_always_on_top", "总在最上层显示"),
                              onTop ? loc("loc_common_on", "是") : loc("loc_common_off", "否"),
                              &settings_ops::toggleAlwaysOnTop);
  top->setObjectName("alwaysOnTopRow");
  // The three language rows show the names of the codes currently held in Dizezo's static fields.
  auto* second = new SettingItem(SettingItem::rowIcon(StandardIcon::looksTwo),
                                 loc("loc_common_change_second_dataset", "数据对照语言"),
                                 languageName(Dizezo::secondDataLang), &chooseSecondDataLanguage);
  second->setObjectName("secondDataLanguageRow");
  auto* data = new SettingItem(SettingItem::rowIcon(StandardIcon::fontDownload),
                               loc("loc_common_change_dataset", "数据集语言"), languageName(Dizezo::dataLang),
                               &chooseDataLanguage);
  data->setObjectName("dataLanguageRow");
  auto* app = new SettingItem(SettingItem::rowIcon(StandardIcon::textsms),
                              loc("loc_common_change_app_language", "App语言"), languageName(Dizezo::appLang),
                              &chooseAppLanguage);
  app->setObjectName("appLanguageRow");
  // A page of its own in a drawer that otherwise looks alike: titled, and read from the top (rows
  // laid from the bottom up left an empty drawer with no word of where the user is).
  QWidget* title = drawer_parts::groupTitle(loc("loc_common_settings", "设置"), kDrawerSettingsStyle.titlePx);
  title->setObjectName("settingsTitle");
  title->setContentsMargins(kDrawerSettingsStyle.titlePadding);
  // From the top: title, the app, data and second-data language rows, a separator, always on top,
  // back side, and a closing separator.
  return {title,
          app,
          data,
          second,
          shared_wiki_widgets::buildHorizonSeparator(),
          top,
          back,
          shared_wiki_widgets::buildHorizonSeparator()};
}

#include "moc_page_drawer_setting.cpp"
