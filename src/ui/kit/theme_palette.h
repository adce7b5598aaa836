// The look's fixed colours, each named by the role it plays where it is painted.
//
// SharedColor holds the nine colours the root view assigns and the developer page may change;
// everything else a view paints is a role of this file, so a page names what it wants ("scrim
// behind a dialog", "text on a dark band"). The values live in theme_palette.cpp, made from a few
// named tokens, so changing a colour recompiles that one file; the roles are constant-initialised
// there, so they can be read at any time, before any theme is assigned and during start-up.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QColor>

namespace palette {

// `c` as a colour value of rich text and style sheets: "#rrggbb" when opaque, else
// "rgba(r, g, b, a)" with the alpha 0–255 as style sheets read it.
inline QString css(const QColor& c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// --- Tokens: the values the roles are made of -----------------------------------------------------
extern const QColor white;         // text and glyphs on dark, fields, paper
extern const QColor black;         // text on light, outlines, scrims
extern const QColor primaryBrown;  // the theme's primary colour: text, frames, caption tint
extern const QColor crimson;       // the theme's active colour: highlights, links
extern const QColor red;           // failures and missing pictures
extern const QColor offWhite;      // body text of tips and sheets
extern const QColor dimGrey;       // placeholders and lines that cannot be used
extern const QColor deepRed;       // values below their base, the weapon's slot
extern const QColor frostGrey;     // the frosted backdrop

// --- Neutrals: text and strokes on the game's dark and light surfaces ---------------------------
extern const QColor textOnDark;            // captions on bands, buttons, dark panels
extern const QColor textOnLight;           // text on white fields and light chips
extern const QColor outlineDark;           // outlines of outlined text, hairlines
extern const QColor outlineLight;          // the default outline of outlined text
extern const QColor dimTextOnDark;         // secondary text on dark panels
extern const QColor hintOnDark;            // placeholders, glyph hints
extern const QColor faintTextOnDark;       // unselected tab captions
extern const QColor secondaryTextOnLight;  // dark text at 54 %
extern const QColor clear;                 // an explicitly empty fill
// The alpha of the primary ink for captions that step back on the light pages: unselected tabs and
// segments, an empty field's placeholder. At 78 % it reads at 5:1 and more on the page's picture
// (at 38 % or half strength it read at 2.2:1 to 3:1); the weight or an underline tells the
// selected caption.
extern const int steppedBackInkAlpha;

// --- Scrims: the dark layers laid behind what floats over a page ---------------------------------
extern const QColor scrimFullScreen;  // a full-screen picture or page
extern const QColor scrimQuitting;    // the "saving before quit" cover
extern const QColor scrimDialog;      // behind a dialog; a darkened key
extern const QColor scrimSheet;       // behind a selector sheet
extern const int scrimMenuAlpha;      // behind a drop-down menu (black)
extern const int scrimDrawerAlpha;    // behind the open drawer (black)
extern const QColor scrimPopup;       // behind a choose popup
extern const QColor scrimLight;       // light grey veil over a preview

// --- Panels: the translucent boxes pages draw on -------------------------------------------------
extern const QColor bubbleFill;       // tooltips, gauges, bubbles
extern const QColor bubbleBorder;     // their thin light frame
extern const QColor tipText;          // paragraphs of a skill's tip
extern const QColor tipWarning;       // a tip's warning line
extern const QColor dialogPanel;      // slate of dialogs and previews
extern const QColor popupPanel;       // slate of choose popups
extern const QColor popupPanelLine;   // its frame
extern const QColor sheetPanel;       // grey of the sort sheet
extern const QColor pressedOverlay;   // over a pressed dialog button
extern const QColor zoomChip;         // behind a zoom glyph
extern const QColor glassLight;       // white glass over a picture
extern const QColor glassFaint;       // fainter white glass
extern const QColor rowHighlight;     // a hovered or marked row; rules
extern const QColor rowLine;          // a light line between rows
extern const QColor shadeChip;        // shaded chip behind a skill
extern const QColor shadeCell;        // shaded grid cell
extern const QColor titleBorderFill;  // the grey title frame's fill
extern const QColor titleBorderLine;  // and its line
extern const QColor panelBevelDark;   // lower-right edge of a bevel
extern const QColor panelBevelLight;  // upper-left edge of a bevel
extern const QColor dragGhost;        // a dragged row's place
extern const QColor fallbackBand;     // a band before the palette exists
extern const QColor fallbackInk;      // the theme's ink, before it exists
extern const QColor fallbackPanel;    // its contrast panel, likewise
extern const QColor fieldFill;        // a plain input field
extern const QColor placeholderText;  // search field placeholder
extern const QColor inkRipple;        // ink splash; alpha animates
extern const int inkRippleAlpha;
extern const QColor focusInner;  // inner line of a key focus ring
// Text selected in a field: white on a deep blue (5.7:1). The platform's own pair (white on the
// Fusion style's blue) read at 3.7:1.
extern const QColor selectionFill;
extern const QColor selectionText;
extern const QColor scrollThumb;
extern const QColor scrollTrack;     // primary brown, translucent
extern const QColor lineGlowEdge;    // ends of a glowing rule
extern const QColor lineGlowCentre;  // its bright middle
extern const QColor shadowSoft;      // a badge's drop shadow
extern const QColor shadowToast;     // a toast's drop shadow
extern const QColor windowBlack;     // behind the whole window
extern const QColor debugMissing;    // a sprite or view missing its picture

// --- Signals: colours that carry a meaning -------------------------------------------------------
extern const QColor notice;           // a badge's count
extern const QColor toastInfo;        // busy spinners
extern const QColor toastDefault;     // a toast shown without a colour of its own
extern const QColor toastWarning;     // a warning toast
extern const QColor toastCopied;      // "copied" and "newest version" toasts
extern const QColor danger;           // stop buttons, failures (Qt::red)
extern const QColor dangerWash;       // a debug row that failed
extern const QColor highlightOrange;  // values that stand out, full rates
extern const QColor highlightGold;    // levels, rates below full, tree headers
extern const QColor starYellow;       // stars of rarity and rates
extern const QColor starPale;         // stars of collection points
extern const QColor starEmpty;        // stars not reached
extern const QColor priceYellow;      // prices in shops
extern const QColor itemIconPale;     // a neutral item icon tint
extern const QColor afflicted;        // pink of afflicted gear and custom builds
extern const QColor templateGreen;    // a template's names and gems
extern const QColor skillMaxed;       // a count at its cap
extern const QColor skillExcluded;    // an excluded skill
extern const QColor skillWarning;     // a skill's warning line
extern const QColor chosenTeal;       // a chosen tile, at an alpha
extern const QColor watermarkGrey;    // tile watermarks
extern const QColor unusableGrey;     // a line that cannot be used
extern const QColor questLow;         // quests of levels 1–3
extern const QColor questHigh;        // higher quests
extern const QColor male;
extern const QColor female;
extern const QColor shimmerBase;  // a member title, and its moving band
extern const QColor shimmerBand;
extern const QColor raised;          // a value above its base (green 900: 5:1 on the light cells)
extern const QColor lowered;         // a value below its base (red 900)
extern const QColor raisedAmmo;      // an ammo stat above its base
extern const QColor unloadableText;  // an ammo that cannot be loaded (38 %)
extern const QColor slotWeapon;      // the weapon's slot chip
extern const QColor slotArmour;      // an armour's slot chip
extern const QColor weaponBoxTint;   // a result card's weapon skills and decorations box
extern const QColor armourBoxTint;   // and its armour one
extern const QColor badgeGrey;       // a summary row's count badge
extern const QColor extraWanted;     // an extra skill's wanted wash
extern const QColor extraFound;      // and its found wash
extern const QColor mealActive;      // a chosen meal's wash
extern const QColor activeFallback;  // crimson before the palette

// --- Gauges: skill points, sharpness, the name bar -----------------------------------------------
extern const QColor pipReached;
extern const QColor pipUnreached;
extern const QColor pipFrame;
extern const QColor miniWantedReached;
extern const QColor miniWantedReachedBeyondCap;
extern const QColor miniMissing;
extern const QColor miniBeyondWish;
extern const QColor miniNone;
extern const QColor miniNoneBeyondCap;
extern const QColor gaugeBackground;
extern const QColor gaugeFrame;
extern const QColor gaugeMissing;  // Qt::gray: a sharpness step without a picture
extern const QColor nameBar;

// --- The account pages' own light, frosted look ---------------------------------------------------
extern const QColor accountField;            // white fields, cards and pills
extern const QColor accountDivider;          // rules between fields
extern const QColor accountHintText;         // the account's id under the nickname
extern const QColor accountPageText;         // the account information page's text, dark brown
extern const QColor accountTabAccent;        // green accent of the tab bubble
extern const QColor accountButtonFrom;       // the sign-in gradient, amber
extern const QColor accountButtonTo;         // to deep orange
extern const QColor accountButtonText;       // the captions on that gradient
extern const QColor accountFieldHint;        // a form field's hint, grey 600 (4.6:1 on the field)
extern const QColor accountButtonGlowOuter;  // its soft shadows
extern const QColor accountButtonGlowInner;
extern const QColor accountShadow;           // under a raised button
extern const QColor accountShadowFaint;      // under a round channel button
extern const QColor accountCardShadowOuter;  // a field card's elevation
extern const QColor accountCardShadowInner;
extern const QColor frostedInk;       // text on the frosted backdrop
extern const QColor frostedFallback;  // the backdrop before its blur
extern const QColor frostedVeil;
extern const QColor legibleHaloDark;   // halo behind light text
extern const QColor legibleHaloLight;  // halo behind dark text; rules
// The raised buttons of the account functions: deep orange (change password, sign out) with black
// captions, as on the gradient (white read at 2.8:1), and red 700 (delete) with white ones.
extern const QColor accountActionFill;
extern const QColor accountActionText;
extern const QColor accountDangerFill;
extern const QColor accountDangerText;
// The account dialog's own small dialogs (questions, notices, deleting the account): a near-black
// panel, on which the red 600 of their warnings reads at 4.7:1 (on a grey 800 panel, 2.4:1) and
// their light texts better still; teal captions for their buttons; the word to type for deleting
// in red 700 on its white field (red 600 read at 4.2:1 there).
extern const QColor accountServicePanel;
extern const QColor accountServiceButtonText;
extern const QColor accountServiceWarning;
extern const QColor accountDeleteWord;

// --- Other pages ---------------------------------------------------------------------------------
extern const QColor sheetText;       // body text of service sheets
extern const QColor pageWhite;       // a news article's paper
extern const QColor pictureMissing;  // where a news picture failed
extern const QColor versionText;     // the drawer's version line
extern const QColor artianShared;    // an artian bonus both parts share
extern const QColor artianPlain;     // an artian bonus of one part
extern const QColor artianGreyed;    // an artian choice not available
// The artian editor's part and roll rows: dark, so that their white, green and grey lines (green:
// an element another part shares) read on their own fill, not only by their outline; the selected
// row dark teal with a line in the selection blue.
extern const QColor artianRow;
extern const QColor artianRowSelected;
extern const QColor artianRowSelectedLine;
// A monster part's extract: none (black), red, orange, white, green.
extern const QColor extractColours[5];
// The accent (orange) as a text on the light pictures of the pages and the drawer: the orange
// darkened until it reads at 4.5:1 where the drawer's picture is darkest (the accent itself reads
// at 1.2:1 there).
extern const QColor accentInkOnLight;
// The active colour (crimson) as a text on the dark sheets (the language sheet's check line): a
// pale tint of it that reads at 4.5:1 and more on the popup panel over any page (crimson lightened
// as far as the sheet's label was read at 2.7:1 to 2.9:1 there).
extern const QColor activeInkOnDark;

}  // namespace palette
