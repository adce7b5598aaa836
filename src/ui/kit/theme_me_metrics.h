// The sizes of the "me" tab's parts and of the account dialog, as style structs with their defaults.
//
// Like theme_metrics.h for the kit's controls: the saved builds', talismans' and decorations'
// lists, the starred page and the account dialog's forms, buttons and tabs read "a collection
// row's padding" or "a field card's width" from here instead of writing pixels where they lay
// themselves out. The defaults are the pages' usual look; the named instances in `st` are what
// they read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

// --- The "me" tab --------------------------------------------------------------------------

// The bar of three icon tabs above the collections, the current one underlined.
struct MeTabBarStyle {
  int cellWidth = 100;
  int height = 30;
  int icon = 24;      // in the middle of its cell
  int indicator = 2;  // the underline's height
};

// A collection page: a header (count, sort direction), the reorderable list of rows, a bottom
// bar of buttons or the search field.
struct CollectionPageStyle {
  int headerHeight = 40;
  QMargins headerPadding{10, 0, 10, 0};
  int headerGap = 5;
  int headerIcon = 24;    // the item icon before the count
  int sortArrowRim = 20;  // the sort direction's arrow in the primary colour, under
  int sortArrow = 16;     // the white one
  int emptyTextPx = 16;   // the prompt of an empty collection
  int minTextPx = 10;     // the prompt and a row's name shrink down to this
  int listSidePadding = 10;
  QMargins rowPadding{10, 5, 10, 5};
  int rowGap = 3;      // the row box leaves this gap below itself
  int iconFrame = 32;  // a row's icon on its frame
  int trailing = 20;   // a row's check box, drag handle or blank at its end
  QMargins bottomPadding{5, 5, 5, 5};
  int bottomGlyph = 24;  // a bottom button's icon
};

// A saved build's row.
struct SavedBuildRowStyle {
  int height = 42;
  int icon = 24;  // inside the row's icon frame
  int nameGap = 10;
  int nameTextPx = 14;
};

// A saved talisman's row: its icon, its name with the slots, the skills in a grid of cells.
struct SavedTalismanRowStyle {
  int iconPadding = 5;  // around the icon frame
  int icon = 20;        // inside the frame
  int nameTextPx = 16;
  QMargins slotsPadding{10, 0, 10, 0};
  int slot = 32;        // a slot's picture; the name's line is as high
  int skillLine = 18;   // a skill's icon (16) and a pixel above and below
  int skillCell = 150;  // the least width of a skill's cell
  int skillIcon = 16;
  int skillTextGap = 10;  // from the skill's icon to its text
  int skillOutline = 4;   // the room the text's outline takes
  int frameSlack = 2;     // the row box's frame, a pixel on each side
};

// A saved decoration's row: its icon, its name and the count of it the user holds.
struct SavedDecorationRowStyle {
  int height = 42;
  int icon = 20;                         // inside the row's icon frame
  int check = 16;                        // the selection check on the icon's corner
  QMargins checkOverhang{0, 0, -2, -2};  // it sticks out of the corner by this much
  int nameGap = 10;
  int nameTextPx = 14;
  int countTextPx = 14;
  qreal countStroke = 3;
  int countGap = 5;  // between the count and the drag handle
};

// The starred page: groups of starred wiki entries, a footer with the back and sort buttons.
struct StarsPageStyle {
  int headerBand = 35;  // left free for the page frame's title
  QMargins contentPadding{5, 5, 5, 5};
  QMargins footerPadding{5, 5, 5, 5};
  int footerGap = 5;
  int sortTextPx = 14;
  int sortIcon = 20;
  QSize sortButton{160, 44};
  int minTextPx = 8;
  int emptyTextPx = 16;
  int itemExtent = 200;                // the least width of an entry's cell in a group
  int captionHeight = 30;              // a group's bar in sort mode
  QMargins captionMargin{0, 2, 0, 2};  // above and below that bar
  QMargins captionPadding{5, 5, 5, 5};
  int captionTextPx = 14;
  int grip = 20;  // the bar's drag handle
};

// One starred entry: the icon on its frame, the name, the link and remove icons at the end.
struct StarItemStyle {
  int height = 40;
  int hintWidth = 200;  // the width it asks for; the grid gives it its cell
  int margin = 2;       // around the translucent box
  int frame = 36;       // the icon frame, a square
  int icon = 28;        // the entry's icon, centred on the frame
  int gap = 5;          // between the frame and the name, and the icons from the box's end
  int action = 20;      // the link and remove icons
  int nameMaxPx = 14;   // the name shrinks from this
  int nameMinPx = 8;    // down to this
};

// --- The account dialog ----------------------------------------------------------------------

// The white cards of the dialog's forms: fields of an icon, a line edit (and the eye of a
// password) over an error line, grey lines between them.
struct AccountFormStyle {
  QMargins fieldPadding{25, 10, 25, 10};  // of every field of the dialog
  int fieldGap = 2;                       // between a field's line and its error line
  int iconGap = 10;                       // between the icon, the edit and the eye
  int icon = 22;                          // a field's icon, unless the field says otherwise
  qreal hintPx = 16;                      // a field's hint, unless the field says otherwise
  int editTextPx = 16;
  int editMinHeight = 32;
  int hintInset = 2;  // the hint from the edit's text margin, and from its end
  int eyeGlyph = 15;
  int eyeBox = 24;
  int errorTextPx = 12;
  int cardWidth = 300;
  QMargins cardInset{2, 1, 2, 3};  // the painted card inside its view (its shadow's room)
  qreal cardRadius = 8;
  qreal shadowSpread = 1;  // the outer shadow is this much larger than the card
  qreal outerShadowDrop = 2;
  qreal innerShadowDrop = 1;
  QSize divider{250, 1};              // the grey line between fields
  QMargins formPadding{0, 23, 0, 0};  // above a form's first card
  int formGap = 12;                   // between a form's parts
};

// The dialog's pages around the forms: the header's round buttons, the sign-in extras, the
// comment above a form and the section dividers.
struct LoginPageStyle {
  QMargins headerPadding{30, 40, 30, 0};
  int circleButton = 40;                  // the back and close buttons
  int circleGlyph = 20;                   // centred in them
  qreal circleInset = 1;                  // the white face inside the button's square
  qreal circleShadowDrop = 1;             // the shadow under the face, this much lower
  QMargins dividerPadding{15, 0, 15, 0};  // a section divider's lines from the column's ends
  int buttonTextPx = 20;                  // a form's main button (sign in, sign up, bind, change, recover)
  int linkTextPx = 16;                    // "forgot password"
  int rememberHeight = 24;
  int rememberTextPx = 14;     // the remember caption, shrinking
  int rememberMinTextPx = 12;  // down to this when the row is narrow
  int rememberHalo = 1;        // the room the caption's halo takes at both ends
  QMargins rememberPadding{4, 0, 4, 0};
  int rememberGap = 8;  // between the check box and its caption
  int rememberWidth = 300;
  int bottomSpace = 20;  // below the sign-in page
  int commentTextPx = 16;
  QMargins commentPadding{50, 30, 50, 0};
  qreal recoveryHintPx = 17;  // the password recovery's one field: a larger, upright hint
};

// The account information page: the user's picture, name and id, rows of facts and bindings, the
// account's buttons.
struct AccountInfoStyle {
  int columnWidth = 360;
  QMargins userIconPadding{0, 10, 0, 20};
  int picture = 60;  // the user's picture, a circle
  int nameTextPx = 16;
  int nameIndent = 3;
  int uidTextPx = 9;
  qreal minTextPx = 6;                   // the page's texts shrink down to this
  QMargins dividerPadding{0, 10, 0, 0};  // above a section divider
  int dividerTextPx = 10;
  int rowHeight = 45;
  QMargins rowPadding{50, 5, 50, 5};
  int rowTextPx = 12;
  int rowBoldTextPx = 10;  // a row's value that is a state or an action
  int actionGap = 2;       // between an action's text and its chevron
  int chevron = 20;
  int buttonTextPx = 14;
  int buttonPadding = 5;  // around a button, on every side
  int buttonGap = 5;      // above each button
};

// The dialog's buttons: a link, a raised pill or an orange gradient with soft shadows.
struct AccountButtonStyle {
  QMargins boxInset{4, 3, 4, 6};  // the painted box inside the view (the shadows' room)
  int linkPadH = 16;              // a link's width beyond its text
  int linkPadV = 12;              // its height beyond the line
  int raisedMinWidth = 200;
  int raisedPadH = 32;
  int raisedHeight = 40;
  int gradientMinWidth = 240;
  int gradientPadH = 48;
  int gradientHeight = 52;
  int minWidth = 160;  // the narrowest a button shrinks to
  qreal gradientRadius = 5;
  qreal glowInnerRadius = 6;
  qreal glowInnerDrop = 2;
  qreal glowOuterRadius = 7;
  qreal glowOuterDrop = 4;
  qreal glowOuterSpread = 2;  // the outer glow is wider by this on both sides, and lower
  qreal raisedRadius = 3;
  qreal raisedShadowDrop = 2;
  qreal focusWidth = 1.5;  // the dotted focus ring
  qreal focusInset = 2;
  qreal focusRadius = 4;
};

// The sign-in and sign-up tabs: a band of two tabs with a white pill sliding behind the current
// one. The pill overhangs its tab area on both sides (see BubbleTabIndicator).
struct BubbleTabBarStyle {
  int bandWidth = 310;
  int height = 50;
  int tabInset = 10;  // a tab's area inside its share of the band, on each side
  int textPx = 12;
  qreal pillHeight = 40;
  qreal pillRadius = 100;  // never more than half the pill's height: the ends are round
  QMarginsF pillPadding{8, 2, 8, 2};
  QMarginsF pillInsets{5, 0, 5, 0};
};

// The service's dialogs over the account dialog (questions, messages, deleting the account).
struct AccountServiceDialogStyle {
  int maxPanelWidth = 400;
  int windowMarginH = 80;  // the panel is at most this much narrower than the window
  int windowMarginV = 48;  // and this much lower
  qreal panelRadius = 4;
  QMargins panelPadding{24, 20, 8, 8};
  int panelGap = 12;  // between the content and the buttons
  int buttonTextPx = 14;
  qreal buttonMinTextPx = 10;
  QSize buttonMinSize{64, 36};
  int htmlTextPx = 18;
  int deleteHeight = 260;  // the delete-account content
  QMargins deletePadding{20, 55, 20, 0};
  int warningTextPx = 14;  // the two warnings above the word to type
  qreal warningMinTextPx = 10;
  int cautionHeight = 45;
  int instructionHeight = 40;
  QMargins wordPadding{8, 4, 8, 4};  // around the word to type
  int warningIcon = 22;
  int wordTextPx = 16;
};

namespace st {
inline constexpr MeTabBarStyle meTabBar{};
inline constexpr CollectionPageStyle collectionPage{};
inline constexpr SavedBuildRowStyle savedBuildRow{};
inline constexpr SavedTalismanRowStyle savedTalismanRow{};
inline constexpr SavedDecorationRowStyle savedDecorationRow{};
inline constexpr StarsPageStyle starsPage{};
inline constexpr StarItemStyle starItem{};
inline constexpr AccountFormStyle accountForm{};
inline constexpr LoginPageStyle loginPage{};
inline constexpr AccountInfoStyle accountInfo{};
inline constexpr AccountButtonStyle accountButton{};
inline constexpr BubbleTabBarStyle bubbleTabBar{};
inline constexpr AccountServiceDialogStyle accountServiceDialog{};
}  // namespace st
