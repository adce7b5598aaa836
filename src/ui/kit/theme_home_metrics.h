// The sizes of the home tab's parts and of the main drawer's pages, as style structs with their
// defaults.
//
// Like theme_metrics.h for the kit's controls: the news grid, the article, the event-quest view and
// the drawer's rows, sheets and developer dialogs read "a news card's padding" or "a setting row's
// icon" from here instead of writing pixels where they lay themselves out. The defaults are the
// pages' usual look; the named instances in `st` are what they read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>
#include <QtGui/QColor>

#include "ui/kit/theme_palette.h"

// --- Home ------------------------------------------------------------------------------------

// A tile of the news grid: its picture, category chip, title and date on a translucent background.
struct NewsCardStyle {
  int margin = 2;   // around the tile's background
  int padding = 5;  // inside it, around the texts
  int chipPadding = 5;
  int gap = 3;  // between the texts
  int backgroundAlpha = 96;
  qreal titleMinSize = 6;  // the title shrinks down to this text size
};

// A news picture: rounded corners, and a mark on a grey box when it cannot be shown.
struct NewsPictureStyle {
  qreal cornerRadius = 5;
  int errorIconSize = 32;
  QColor errorBackground = palette::pictureMissing;
};

// The home tab's bar of text tabs, the current one underlined.
struct HomeTabBarStyle {
  int height = 46;
  int hintWidth = 200;  // the width the bar asks for; it takes what it is given
  int indicator = 2;    // the underline's height
  int unselectedAlpha = 96;
};

// A news article's page: its picture, category, title and body in a column.
struct NewsArticleStyle {
  int maxWidth = 720;   // the article's column
  int pictureXs = 280;  // the picture's height in the narrowest windows
  int picture = 360;    // and in the others
  int ruleHeight = 5;
  int ruleSpace = 20;  // above and below the rule
  QMargins body{10, 5, 10, 20};
  int gap = 6;  // between the column's parts
};

// The indeterminate progress line along the top of the event-quest view. The colours are the
// theme's of the moment, given by the view that shows it.
struct ThinProgressBarStyle {
  int height = 3;
  int periodMs = 1500;  // one run of the segment across
  qreal segment = 0.3;  // the running part's share of the width
  QColor track;         // behind the segment
  QColor bar;
};

// The event-quest view's hint (install the web runtime, or open the page in the browser).
struct WebviewHintStyle {
  QMargins padding{20, 20, 20, 20};  // around the hint, centred in the tab
};

// The event-quest view's dialogs (a page's permission request, a link into the program).
struct WebviewDialogStyle {
  int width = 320;  // the usual width; a longer title widens it
  int height = 220;
  int maxWidth = 560;     // the widest the panel grows for its title
  int windowMargin = 20;  // and it stays this much narrower than the window
  int titleMargin = 24;   // the room the title keeps at both sides, and the message too
  int messageTop = 64;    // the message sits below the title band
  int messageBottom = 8;  // and this much above the button row
};

// --- Main drawer ---------------------------------------------------------------------------

// A row of the drawer's menus: icon and title at the start, value, badge and chevron at the end.
struct SettingRowStyle {
  int padding = 15;  // around the row, on every side
  int icon = 20;
  int textPx = 12;
  int minTextPx = 8;                  // a long text shrinks down to this before it is cut
  QMargins titlePadding{5, 0, 5, 0};  // beside the title, between it and the icon
  QMargins badgePadding{5, 0, 5, 0};  // beside a badge, between the value and the chevron
};

// The drawer's first page: the account header above the menu's groups.
struct DrawerRootStyle {
  int groupTitlePx = 12;
  QMargins headerPadding{0, 40, 0, 0};  // above the user's picture
  int memberTitlePx = 16;               // a signed-in user's nickname
  int offlineNamePx = 14;               // "not signed in" where the nickname would be
  int uidTextPx = 10;
  int uidPadding = 5;    // around the user id, on every side
  int spinnerSide = 16;  // the badge of a download in progress
  qreal spinnerLineWidth = 6;
  int spinnerPeriodMs = 1800;
};

// The frame of the drawer's sub-pages: the content above the back button.
struct DrawerSubPageStyle {
  QMargins padding{5, 0, 10, 10};
};

// The drawer's settings page.
struct DrawerSettingsStyle {
  int titlePx = 16;  // above the menu's group titles, below a page frame's title
  QMargins titlePadding{0, 16, 0, 6};
  int messageTextPx = 12;  // the data-set language sheet's comment
  int messageMinPx = 8;
};

// The drawer's about page.
struct DrawerAboutStyle {
  QMargins padding{20, 50, 20, 50};  // around the text
};

// The drawer's special-thanks page: a title, then sections of names, some with a link.
struct SpecialThanksStyle {
  int titlePx = 16;
  QMargins titlePadding{20, 20, 20, 20};
  int sectionTitlePx = 10;
  QMargins namePadding{10, 3, 10, 3};  // around a name's line
  int nameGap = 2;                     // between a name and its link icon
  int nameTextPx = 12;
  int linkIcon = 16;
};

// The bottom sheet that asks for a language: title, message, one button per choice, cancel.
struct LanguageSheetStyle {
  QMargins padding{12, 12, 12, 4};
  int spacing = 6;  // between the title, the message and the choices
  int titlePx = 14;
  int actionHeight = 40;  // a choice's or cancel's button
  int actionTextPx = 15;
  int rule = 1;  // the faint line above each button
  int minTextPx = 8;
  int messageHeight = 100;  // the app-language message with its check line
  int messageGap = 4;       // between that message and the check line
  int messageTextPx = 12;
  int checkGap = 2;  // between the check box and its label
  int checkBox = 12;
  int checkTextPx = 12;
};

// The developer page's colour dialogs: the game's colour swatches, the theme's colour tiles and
// the colour picker.
struct DeveloperDialogStyle {
  int width = 320;  // the panel's least size
  int height = 320;
  int contentTop = 58;  // below the title (24 px, 20 from the top), so that the two never touch
  int swatch = 28;      // a game colour's square
  int swatchesWidth = 300;
  QSize tileLine{100, 28};  // one line of a theme colour's tile (its name, its value)
  QSize tile{100, 56};      // the two lines
  int tilesWidth = 306;
  int tileMargin = 1;         // around a swatch or a tile
  int pickerSideRoom = 40;    // the panel's width beyond the picker's
  int pickerBottomRoom = 20;  // below the picker
};

namespace st {
inline constexpr NewsCardStyle newsCard{};
inline const NewsPictureStyle newsPicture{};
inline constexpr HomeTabBarStyle homeTabBar{};
inline constexpr NewsArticleStyle newsArticle{};
inline constexpr WebviewHintStyle webviewHint{};
inline constexpr WebviewDialogStyle webviewDialog{};
inline constexpr SettingRowStyle settingRow{};
inline constexpr DrawerRootStyle drawerRoot{};
inline constexpr DrawerSubPageStyle drawerSubPage{};
inline constexpr DrawerSettingsStyle drawerSettings{};
inline constexpr DrawerAboutStyle drawerAbout{};
inline constexpr SpecialThanksStyle specialThanks{};
inline constexpr LanguageSheetStyle languageSheet{};
inline constexpr DeveloperDialogStyle developerDialog{};
}  // namespace st
