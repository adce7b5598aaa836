// The look's fixed colours, each named by the role it plays where it is painted.
//
// SharedColor holds the nine colours the root view assigns and the developer page may change;
// everything else a view paints is a constant of this file, so a page names what it wants
// ("scrim behind a dialog", "text on a dark band") and the look is changed here, in one place.
// The values are constexpr: reading a role costs nothing and needs no assigned theme, which is
// why the fallbacks used before the palette is assigned live here too.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QColor>

namespace palette {

// A colour from a 0xAARRGGBB literal, usable in constant expressions (QColor::fromRgba is not).
constexpr QColor argb(quint32 v) {
  return QColor(static_cast<int>((v >> 16) & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                static_cast<int>(v & 0xFFu), static_cast<int>(v >> 24));
}
// `c` with alpha `a` (0–255), as a constant.
constexpr QColor alpha(int r, int g, int b, int a) {
  return QColor(r, g, b, a);
}

// `c` as a colour value of rich text and style sheets: "#rrggbb" when opaque, else
// "rgba(r, g, b, a)" with the alpha 0–255 as style sheets read it.
inline QString css(const QColor& c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// --- Neutrals: text and strokes on the game's dark and light surfaces ---------------------------
inline constexpr QColor textOnDark = argb(0xFFFFFFFF);              // captions on bands, buttons, dark panels
inline constexpr QColor textOnLight = argb(0xFF000000);             // text on white fields and light chips
inline constexpr QColor outlineDark = argb(0xFF000000);             // outlines of outlined text, hairlines
inline constexpr QColor outlineLight = argb(0xFFFFFFFF);            // the default outline of outlined text
inline constexpr QColor dimTextOnDark = alpha(255, 255, 255, 200);  // secondary text on dark panels
inline constexpr QColor hintOnDark = alpha(255, 255, 255, 192);     // placeholders, glyph hints
inline constexpr QColor faintTextOnDark = alpha(255, 255, 255, 150);  // unselected tab captions
inline constexpr QColor secondaryTextOnLight = alpha(0, 0, 0, 138);   // dark text at 54 %
inline constexpr QColor clear = QColor(0, 0, 0, 0);                   // an explicitly empty fill

// --- Scrims: the dark layers laid behind what floats over a page ---------------------------------
inline constexpr QColor scrimFullScreen = alpha(0, 0, 0, 222);  // a full-screen picture or page
inline constexpr QColor scrimQuitting = alpha(0, 0, 0, 190);    // the "saving before quit" cover
inline constexpr QColor scrimDialog = alpha(0, 0, 0, 138);      // behind a dialog; a darkened key
inline constexpr QColor scrimSheet = alpha(0, 0, 0, 192);       // behind a selector sheet
inline constexpr int scrimMenuAlpha = 64;                       // behind a drop-down menu (black)
inline constexpr int scrimDrawerAlpha = 138;                    // behind the open drawer (black)
inline constexpr QColor scrimPopup = alpha(0, 0, 0, 51);        // behind a choose popup
inline constexpr QColor scrimLight = alpha(128, 128, 128, 77);  // light grey veil over a preview

// --- Panels: the translucent boxes pages draw on -------------------------------------------------
inline constexpr QColor bubbleFill = alpha(0, 0, 0, 192);           // tooltips, gauges, bubbles
inline constexpr QColor bubbleBorder = alpha(255, 255, 255, 128);   // their thin light frame
inline constexpr QColor tipText = QColor(0xFA, 0xFA, 0xFA);         // paragraphs of a skill's tip
inline constexpr QColor tipWarning = QColor(0xFF, 0x66, 0x66);      // a tip's warning line
inline constexpr QColor dialogPanel = argb(0xFF646478);             // slate of dialogs and previews
inline constexpr QColor popupPanel = argb(0xEE4A4A5A);              // slate of choose popups
inline constexpr QColor popupPanelLine = alpha(0, 0, 0, 90);        // its frame
inline constexpr QColor sheetPanel = alpha(0x50, 0x50, 0x50, 192);  // grey of the sort sheet
inline constexpr QColor pressedOverlay = alpha(255, 255, 255, 30);  // over a pressed dialog button
inline constexpr QColor zoomChip = alpha(0, 0, 0, 128);             // behind a zoom glyph
inline constexpr QColor glassLight = alpha(255, 255, 255, 128);     // white glass over a picture
inline constexpr QColor glassFaint = alpha(255, 255, 255, 96);      // fainter white glass
inline constexpr QColor rowHighlight = alpha(255, 255, 255, 40);    // a hovered or marked row; rules
inline constexpr QColor rowLine = alpha(255, 255, 255, 90);         // a light line between rows
inline constexpr QColor shadeChip = alpha(0, 0, 0, 111);            // shaded chip behind a skill
inline constexpr QColor shadeCell = alpha(0, 0, 0, 58);             // shaded grid cell
inline constexpr QColor titleBorderFill = argb(0xC0BBBBBB);         // the grey title frame's fill
inline constexpr QColor titleBorderLine = argb(0xFFBBBBBB);         // and its line
inline constexpr QColor panelBevelDark = QColor(0x61, 0x61, 0x61);  // lower-right edge of a bevel
inline constexpr QColor panelBevelLight = argb(0xFFFFFFFF);         // upper-left edge of a bevel
inline constexpr QColor dragGhost = argb(0xFF505050);               // a dragged row's place
inline constexpr QColor fallbackBand = QColor(128, 128, 128);       // a band before the palette exists
inline constexpr QColor fallbackInk = QColor(0x3E, 0x27, 0x23);     // the theme's ink, before it exists
inline constexpr QColor fallbackPanel = argb(0xFFFFFFFF);           // its contrast panel, likewise
inline constexpr QColor fieldFill = argb(0xFFFFFFFF);               // a plain input field
inline constexpr QColor placeholderText = argb(0xFF646464);         // search field placeholder
inline constexpr QColor inkRipple = QColor(255, 255, 255);          // ink splash; alpha animates
inline constexpr int inkRippleAlpha = 64;
inline constexpr QColor focusInner = alpha(255, 255, 255, 220);  // inner line of a key focus ring
inline constexpr QColor scrollThumb = alpha(255, 255, 255, 192);
inline constexpr QColor scrollTrack = alpha(0x2E, 0x1C, 0x08, 110);  // primary brown, translucent
inline constexpr QColor lineGlowEdge = argb(0x1AFFFFFF);             // ends of a glowing rule
inline constexpr QColor lineGlowCentre = argb(0xFFFFFFFF);           // its bright middle
inline constexpr QColor shadowSoft = alpha(0, 0, 0, 80);             // a badge's drop shadow
inline constexpr QColor shadowToast = alpha(0, 0, 0, 110);           // a toast's drop shadow
inline constexpr QColor windowBlack = argb(0xFF000000);              // behind the whole window
inline constexpr QColor debugMissing = QColor(255, 0, 0);            // a sprite or view missing its picture

// --- Signals: colours that carry a meaning -------------------------------------------------------
inline constexpr QColor notice = argb(0xFFF44336);            // a badge's count
inline constexpr QColor toastInfo = argb(0xFF2196F3);         // an ordinary toast; busy spinners
inline constexpr QColor toastWarning = argb(0xFFFF5722);      // a warning toast
inline constexpr QColor toastCopied = argb(0xFF448AFF);       // "copied" toasts
inline constexpr QColor danger = QColor(255, 0, 0);           // stop buttons, failures (Qt::red)
inline constexpr QColor dangerWash = QColor(255, 0, 0, 128);  // a debug row that failed
inline constexpr QColor highlightOrange = argb(0xFFFF9800);   // values that stand out, full rates
inline constexpr QColor highlightGold = argb(0xFFFFD479);     // levels, rates below full, tree headers
inline constexpr QColor starYellow = argb(0xFFFFEB3B);        // stars of rarity and rates
inline constexpr QColor starPale = argb(0xFFFFDD55);          // stars of collection points
inline constexpr QColor starEmpty = argb(0xFFC0C0C0);         // stars not reached
inline constexpr QColor priceYellow = argb(0xFFFFEE58);       // prices in shops
inline constexpr QColor itemIconPale = argb(0xFFDEDEDE);      // a neutral item icon tint
inline constexpr QColor afflicted = argb(0xFFEB5687);         // pink of afflicted gear and custom builds
inline constexpr QColor templateGreen = argb(0xFF7DD545);     // a template's names and gems
inline constexpr QColor skillMaxed = argb(0xFFF79741);        // a count at its cap
inline constexpr QColor skillExcluded = argb(0xCCFF6161);     // an excluded skill
inline constexpr QColor skillWarning = argb(0xFFB71C1C);      // a skill's warning line
inline constexpr QColor chosenTeal = argb(0xFF00536A);        // a chosen tile, at an alpha
inline constexpr QColor watermarkGrey = argb(0x44888888);     // tile watermarks
inline constexpr QColor unusableGrey = argb(0xFF646464);      // a line that cannot be used
inline constexpr QColor questLow = argb(0xFF30B5E8);          // quests of levels 1–3
inline constexpr QColor questHigh = argb(0xFFE87500);         // higher quests
inline constexpr QColor male = QColor(0x1E, 0x90, 0xFF);
inline constexpr QColor female = QColor(0xE7, 0x3C, 0x4E);
inline constexpr QColor shimmerBase = argb(0xFFE9D5BC);  // a member title, and its moving band
inline constexpr QColor shimmerBand = argb(0xFFC19E62);
inline constexpr QColor raised = argb(0xFF2E7D32);                  // a value above its base
inline constexpr QColor lowered = argb(0xFFC62828);                 // a value below its base
inline constexpr QColor raisedAmmo = argb(0xFF1D781D);              // an ammo stat above its base
inline constexpr QColor unloadableText = alpha(0, 0, 0, 97);        // an ammo that cannot be loaded (38 %)
inline constexpr QColor slotWeapon = argb(0xFFC62828);              // the weapon's slot chip
inline constexpr QColor slotArmour = argb(0xFF1565C0);              // an armour's slot chip
inline constexpr QColor badgeGrey = argb(0xFF757575);               // a summary row's count badge
inline constexpr QColor extraWanted = argb(0x80FFCDD2);             // an extra skill's wanted wash
inline constexpr QColor extraFound = argb(0x80C8E6C9);              // and its found wash
inline constexpr QColor mealActive = alpha(0x00, 0xBF, 0xFF, 128);  // a chosen meal's wash
inline constexpr QColor activeFallback = QColor(0x99, 0x20, 0x46);  // crimson before the palette

// --- Gauges: skill points, sharpness, the name bar -----------------------------------------------
inline constexpr QColor pipReached = argb(0xFF376BCD);
inline constexpr QColor pipUnreached = argb(0xFF5C595F);
inline constexpr QColor pipFrame = argb(0x80343434);
inline constexpr QColor miniWantedReached = argb(0xFF00BFFF);
inline constexpr QColor miniWantedReachedBeyondCap = argb(0xFF9932CC);
inline constexpr QColor miniMissing = argb(0xFFFF6347);
inline constexpr QColor miniBeyondWish = argb(0xFF7FFFD4);
inline constexpr QColor miniNone = argb(0xFFAAAAAA);
inline constexpr QColor miniNoneBeyondCap = argb(0xFF381065);
inline constexpr QColor gaugeBackground = argb(0xC0000000);
inline constexpr QColor gaugeFrame = argb(0xFF56D5FF);
inline constexpr QColor gaugeMissing = QColor(160, 160, 164);  // Qt::gray: a sharpness step without a picture
inline constexpr QColor nameBar = argb(0xFF6D6E70);

// --- The account pages' own light, frosted look ---------------------------------------------------
inline constexpr QColor accountField = argb(0xFFFFFFFF);               // white fields, cards and pills
inline constexpr QColor accountDivider = QColor(0xBD, 0xBD, 0xBD);     // rules between fields
inline constexpr QColor accountHintText = alpha(0, 0, 0, 115);         // grey hints under the forms
inline constexpr QColor accountTabAccent = argb(0xFF69F0AE);           // green accent of the tab bubble
inline constexpr QColor accountButtonFrom = QColor(0xFF, 0xB7, 0x4D);  // the sign-in gradient, amber
inline constexpr QColor accountButtonTo = QColor(0xFF, 0x70, 0x43);    // to deep orange
inline constexpr QColor accountButtonText = argb(0xFF000000);          // the captions on that gradient
inline constexpr QColor accountButtonGlowOuter = alpha(0xFF, 0x98, 0x00, 40);  // its soft shadows
inline constexpr QColor accountButtonGlowInner = alpha(0xFF, 0x57, 0x22, 50);
inline constexpr QColor accountShadow = alpha(0, 0, 0, 50);           // under a raised button
inline constexpr QColor accountShadowFaint = alpha(0, 0, 0, 40);      // under a round channel button
inline constexpr QColor accountCardShadowOuter = alpha(0, 0, 0, 20);  // a field card's elevation
inline constexpr QColor accountCardShadowInner = alpha(0, 0, 0, 30);
inline constexpr QColor frostedInk = QColor(0x3E, 0x2F, 0x28);       // text on the frosted backdrop
inline constexpr QColor frostedFallback = QColor(0x9E, 0x9E, 0x9E);  // the backdrop before its blur
inline constexpr QColor frostedVeil = alpha(0x9E, 0x9E, 0x9E, 77);
inline constexpr QColor legibleHaloDark = alpha(0, 0, 0, 70);          // halo behind light text
inline constexpr QColor legibleHaloLight = alpha(255, 255, 255, 110);  // halo behind dark text; rules

// --- Other pages ---------------------------------------------------------------------------------
inline constexpr QColor sheetText = QColor(0xFA, 0xFA, 0xFA);     // body text of service sheets
inline constexpr QColor pageWhite = argb(0xFFFFFFFF);             // a news article's paper
inline constexpr QColor pictureMissing = alpha(0, 0, 0, 40);      // where a news picture failed
inline constexpr QColor versionText = argb(0xFFCCCCCC);           // the drawer's version line
inline constexpr QColor artianShared = QColor(0x74, 0xCF, 0x85);  // an artian bonus both parts share
inline constexpr QColor artianPlain = QColor(0x82, 0x82, 0x82);   // an artian bonus of one part
inline constexpr QColor artianGreyed = argb(0x80505050);          // an artian choice not available
// The artian editor's part and roll rows: dark, so that their white, green and grey lines (green:
// an element another part shares) read on their own fill, not only by their outline; the selected
// row dark teal with a line in the selection blue.
inline constexpr QColor artianRow = alpha(0x2E, 0x1C, 0x08, 235);
inline constexpr QColor artianRowSelected = argb(0xFF003A47);
inline constexpr QColor artianRowSelectedLine = argb(0xFF00BFFF);
// A monster part's extract: none (black), red, orange, white, green.
inline constexpr QColor extractColours[5] = {argb(0xFF000000), QColor(0xFC, 0x43, 0x59),
                                             QColor(0xF7, 0xA9, 0x44), QColor(0xF5, 0xF5, 0xF5),
                                             QColor(0x64, 0xE6, 0x82)};

}  // namespace palette
