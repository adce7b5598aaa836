/*
 * Defines every colour the header declares, each as a constant-initialised QColor built from one
 * of the private tones below or from a packed 0xRRGGBB literal. The helpers split a packed value
 * into channels and attach an alpha. A role made with `opaque` has alpha 255; one made with
 * `withAlpha` or `rgba` carries the alpha written beside it, on the 0–255 scale. Several roles
 * share a value, yet each is its own object, so changing one never moves another.
 */
#include "ui/kit/theme_palette.h"

// Every value is a constant expression, so the roles are initialised before any code runs and the
// styles and views that read them during start-up see their final colours.

namespace palette {

namespace {

// Plain channel triple, each 0–255. It gives the constexpr helpers something to pass to QColor's
// integer constructor.
struct Rgb {
  int r, g, b;
};
// Splits a packed 0xRRGGBB value by shifting and masking one byte per channel. For example,
// 0x1565C0 gives r 0x15 = 21, g 0x65 = 101 and b 0xC0 = 192. Bits above the low 24 are masked
// away, so a packed alpha byte would be dropped; the alpha goes through `rgba` instead.
constexpr Rgb rgb(quint32 v) {
  return {static_cast<int>((v >> 16) & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
          static_cast<int>(v & 0xFFu)};
}
// Packed colour plus a separate alpha. For example, rgba(0x808080, 77) is grey 128, 128, 128 at
// alpha 77, about 30 %.
constexpr QColor rgba(quint32 v, int a) {
  const Rgb c = rgb(v);
  return QColor(c.r, c.g, c.b, a);
}
// A tone at the given alpha, 0 for transparent up to 255 for opaque.
constexpr QColor withAlpha(Rgb c, int a) {
  return QColor(c.r, c.g, c.b, a);
}
// QColor's three-channel constructor sets alpha 255, so the header's css() writes these roles as
// "#rrggbb" and not as rgba().
constexpr QColor opaque(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// The tones the tokens and roles are made of.
namespace tone {
constexpr Rgb white{0xFF, 0xFF, 0xFF};
constexpr Rgb black{0x00, 0x00, 0x00};
// The primary colour's tone. The tokens and the roles that use it (scrollTrack, artianRow) read
// this constexpr value, not the `primaryBrown` QColor.
constexpr Rgb primaryBrown{0x2E, 0x1C, 0x08};
constexpr Rgb crimson{0x99, 0x20, 0x46};
constexpr Rgb red{0xFF, 0x00, 0x00};
constexpr Rgb offWhite{0xFA, 0xFA, 0xFA};
constexpr Rgb dimGrey{0x64, 0x64, 0x64};
constexpr Rgb deepRed{0xC6, 0x28, 0x28};
constexpr Rgb frostGrey{0x9E, 0x9E, 0x9E};
}  // namespace tone

}  // namespace

// --- Tokens --------------------------------------------------------------------------------------
constinit const QColor white = opaque(tone::white);
// Roles are built from the tones and not from these token objects. A const QColor that is not
// constexpr cannot appear in another constant initialiser, so `constinit` would reject a role
// written as a copy of a token.
constinit const QColor black = opaque(tone::black);
constinit const QColor primaryBrown = opaque(tone::primaryBrown);
constinit const QColor crimson = opaque(tone::crimson);
constinit const QColor red = opaque(tone::red);
constinit const QColor offWhite = opaque(tone::offWhite);
constinit const QColor dimGrey = opaque(tone::dimGrey);
constinit const QColor deepRed = opaque(tone::deepRed);
constinit const QColor frostGrey = opaque(tone::frostGrey);

// --- Neutrals: text and strokes on the game's dark and light surfaces ---------------------------
constinit const QColor textOnDark = opaque(tone::white);
constinit const QColor textOnLight = opaque(tone::black);
constinit const QColor outlineDark = opaque(tone::black);
constinit const QColor outlineLight = opaque(tone::white);
// Alpha 200 is about 78 %, the same figure steppedBackInkAlpha uses for the primary ink.
constinit const QColor dimTextOnDark = withAlpha(tone::white, 200);
constinit const QColor hintOnDark = withAlpha(tone::white, 192);
constinit const QColor faintTextOnDark = withAlpha(tone::white, 150);
// 138 / 255 is about 0.54.
constinit const QColor secondaryTextOnLight = withAlpha(tone::black, 138);
// Black at alpha 0, fully transparent. The channels only matter if a reader raises the alpha.
constinit const QColor clear = withAlpha(tone::black, 0);
// A bare alpha, not a colour. Readers combine it with the primary ink themselves, so it follows
// whatever ink the theme assigns.
constinit const int steppedBackInkAlpha = 200;

// --- Scrims: the dark layers laid behind what floats over a page ---------------------------------
constinit const QColor scrimFullScreen = withAlpha(tone::black, 222);
constinit const QColor scrimQuitting = withAlpha(tone::black, 190);
constinit const QColor scrimDialog = withAlpha(tone::black, 138);
constinit const QColor scrimSheet = withAlpha(tone::black, 192);
// These two are bare alphas that readers apply to black. The drawer's 138 equals scrimDialog's
// alpha.
constinit const int scrimMenuAlpha = 64;
constinit const int scrimDrawerAlpha = 138;
constinit const QColor scrimPopup = withAlpha(tone::black, 51);
// Mid grey (128) at alpha 77, a light veil, not a dark scrim.
constinit const QColor scrimLight = rgba(0x808080, 77);

// --- Panels: the translucent boxes pages draw on -------------------------------------------------
constinit const QColor bubbleFill = withAlpha(tone::black, 192);
constinit const QColor bubbleBorder = withAlpha(tone::white, 128);
constinit const QColor tipText = opaque(tone::offWhite);
// 0xFF6666 splits into 255, 102, 102.
constinit const QColor tipWarning = opaque(rgb(0xFF6666));
constinit const QColor dialogPanel = opaque(rgb(0x646478));
// Alpha 238 is about 93 %, so the page behind the popup barely shows through.
constinit const QColor popupPanel = rgba(0x4A4A5A, 238);
constinit const QColor popupPanelLine = withAlpha(tone::black, 90);
constinit const QColor sheetPanel = rgba(0x505050, 192);
constinit const QColor pressedOverlay = withAlpha(tone::white, 30);
constinit const QColor zoomChip = withAlpha(tone::black, 128);
constinit const QColor glassLight = withAlpha(tone::white, 128);
constinit const QColor glassFaint = withAlpha(tone::white, 96);
constinit const QColor rowHighlight = withAlpha(tone::white, 40);
constinit const QColor rowLine = withAlpha(tone::white, 90);
constinit const QColor shadeChip = withAlpha(tone::black, 111);
constinit const QColor shadeCell = withAlpha(tone::black, 58);
constinit const QColor titleBorderFill = rgba(0xBBBBBB, 192);
constinit const QColor titleBorderLine = opaque(rgb(0xBBBBBB));
constinit const QColor panelBevelDark = opaque(rgb(0x616161));
constinit const QColor panelBevelLight = opaque(tone::white);
constinit const QColor dragGhost = opaque(rgb(0x505050));
constinit const QColor fallbackBand = opaque(rgb(0x808080));
constinit const QColor fallbackInk = opaque(rgb(0x3E2723));
constinit const QColor fallbackPanel = opaque(tone::white);
constinit const QColor fieldFill = opaque(tone::white);
constinit const QColor placeholderText = opaque(tone::dimGrey);
constinit const QColor inkRipple = opaque(tone::white);
// The ripple's starting alpha. inkRipple itself is opaque, so the alpha comes only from this
// value.
constinit const int inkRippleAlpha = 64;
constinit const QColor focusInner = withAlpha(tone::white, 220);
// Same packed value as slotArmour, written separately, so each of the two can change alone.
constinit const QColor selectionFill = opaque(rgb(0x1565C0));
constinit const QColor selectionText = opaque(tone::white);
constinit const QColor scrollThumb = withAlpha(tone::white, 192);
constinit const QColor scrollTrack = withAlpha(tone::primaryBrown, 110);
constinit const QColor lineGlowEdge = withAlpha(tone::white, 26);
constinit const QColor lineGlowCentre = opaque(tone::white);
constinit const QColor shadowSoft = withAlpha(tone::black, 80);
constinit const QColor shadowToast = withAlpha(tone::black, 110);
constinit const QColor windowBlack = opaque(tone::black);
constinit const QColor debugMissing = opaque(tone::red);

// --- Signals: colours that carry a meaning -------------------------------------------------------
constinit const QColor notice = opaque(rgb(0xF44336));
constinit const QColor toastInfo = opaque(rgb(0x2196F3));
// Blue 700: white reads on it at 4.6:1 (on blue 500 at 3.1:1); the toast layer's default is free.
constinit const QColor toastDefault = opaque(rgb(0x1976D2));
constinit const QColor toastWarning = opaque(rgb(0xFF5722));
constinit const QColor toastCopied = opaque(rgb(0x448AFF));
// The same tone feeds the `red` token and debugMissing, but danger is its own object.
constinit const QColor danger = opaque(tone::red);
constinit const QColor dangerWash = withAlpha(tone::red, 128);
constinit const QColor highlightOrange = opaque(rgb(0xFF9800));
constinit const QColor highlightGold = opaque(rgb(0xFFD479));
constinit const QColor starYellow = opaque(rgb(0xFFEB3B));
constinit const QColor starPale = opaque(rgb(0xFFDD55));
constinit const QColor starEmpty = opaque(rgb(0xC0C0C0));
constinit const QColor priceYellow = opaque(rgb(0xFFEE58));
constinit const QColor itemIconPale = opaque(rgb(0xDEDEDE));
constinit const QColor afflicted = opaque(rgb(0xEB5687));
constinit const QColor templateGreen = opaque(rgb(0x7DD545));
constinit const QColor skillMaxed = opaque(rgb(0xF79741));
// Alpha 204 is 80 %.
constinit const QColor skillExcluded = rgba(0xFF6161, 204);
constinit const QColor skillWarning = opaque(rgb(0xB71C1C));
constinit const QColor chosenTeal = opaque(rgb(0x00536A));
constinit const QColor watermarkGrey = rgba(0x888888, 68);
// Shares the dimGrey tone with placeholderText and the dimGrey token.
constinit const QColor unusableGrey = opaque(tone::dimGrey);
constinit const QColor questLow = opaque(rgb(0x30B5E8));
constinit const QColor questHigh = opaque(rgb(0xE87500));
constinit const QColor male = opaque(rgb(0x1E90FF));
constinit const QColor female = opaque(rgb(0xE73C4E));
constinit const QColor shimmerBase = opaque(rgb(0xE9D5BC));
constinit const QColor shimmerBand = opaque(rgb(0xC19E62));
constinit const QColor raised = opaque(rgb(0x1B5E20));
// Same 0xB71C1C value as skillWarning.
constinit const QColor lowered = opaque(rgb(0xB71C1C));
constinit const QColor raisedAmmo = opaque(rgb(0x1D781D));
constinit const QColor unloadableText = withAlpha(tone::black, 97);
// The weapon chip takes the deepRed tone; the armour chip's blue is a literal.
constinit const QColor slotWeapon = opaque(tone::deepRed);
constinit const QColor slotArmour = opaque(rgb(0x1565C0));
constinit const QColor weaponBoxTint = opaque(rgb(0xFFEBEE));
constinit const QColor armourBoxTint = opaque(rgb(0xE3F2FD));
constinit const QColor badgeGrey = opaque(rgb(0x757575));
constinit const QColor extraWanted = rgba(0xFFCDD2, 128);
constinit const QColor extraFound = rgba(0xC8E6C9, 128);
constinit const QColor mealActive = rgba(0x00BFFF, 128);
// The crimson tone, so it matches the `crimson` token until something replaces the active colour.
constinit const QColor activeFallback = opaque(tone::crimson);

// --- Gauges: skill points, sharpness, the name bar -----------------------------------------------
constinit const QColor pipReached = opaque(rgb(0x376BCD));
constinit const QColor pipUnreached = opaque(rgb(0x5C595F));
// Alpha 128, about half.
constinit const QColor pipFrame = rgba(0x343434, 128);
constinit const QColor miniWantedReached = opaque(rgb(0x00BFFF));
constinit const QColor miniWantedReachedBeyondCap = opaque(rgb(0x9932CC));
constinit const QColor miniMissing = opaque(rgb(0xFF6347));
constinit const QColor miniBeyondWish = opaque(rgb(0x7FFFD4));
constinit const QColor miniNone = opaque(rgb(0xAAAAAA));
constinit const QColor miniNoneBeyondCap = opaque(rgb(0x381065));
constinit const QColor gaugeBackground = withAlpha(tone::black, 192);
constinit const QColor gaugeFrame = opaque(rgb(0x56D5FF));
constinit const QColor gaugeMissing = opaque(rgb(0xA0A0A4));
constinit const QColor nameBar = opaque(rgb(0x6D6E70));

// --- The account pages' own light, frosted look ---------------------------------------------------
constinit const QColor accountField = opaque(tone::white);
constinit const QColor accountDivider = opaque(rgb(0xBDBDBD));
constinit const QColor accountHintText = withAlpha(tone::black, 160);
constinit const QColor accountPageText = opaque(rgb(0x5A4A42));
constinit const QColor accountTabAccent = opaque(rgb(0x69F0AE));
constinit const QColor accountButtonFrom = opaque(rgb(0xFFB74D));
constinit const QColor accountButtonTo = opaque(rgb(0xFF7043));
constinit const QColor accountButtonText = opaque(tone::black);
constinit const QColor accountFieldHint = opaque(rgb(0x757575));
constinit const QColor accountButtonGlowOuter = rgba(0xFF9800, 40);
constinit const QColor accountButtonGlowInner = rgba(0xFF5722, 50);
constinit const QColor accountShadow = withAlpha(tone::black, 50);
constinit const QColor accountShadowFaint = withAlpha(tone::black, 40);
constinit const QColor accountCardShadowOuter = withAlpha(tone::black, 20);
constinit const QColor accountCardShadowInner = withAlpha(tone::black, 30);
constinit const QColor frostedInk = opaque(rgb(0x3E2F28));
constinit const QColor frostedFallback = opaque(tone::frostGrey);
// frostGrey at alpha 77, about 30 % over the backdrop.
constinit const QColor frostedVeil = withAlpha(tone::frostGrey, 77);
constinit const QColor legibleHaloDark = withAlpha(tone::black, 70);
constinit const QColor legibleHaloLight = withAlpha(tone::white, 110);
constinit const QColor accountActionFill = opaque(rgb(0xFF6E40));
constinit const QColor accountActionText = opaque(tone::black);
constinit const QColor accountDangerFill = opaque(rgb(0xD32F2F));
constinit const QColor accountDangerText = opaque(tone::white);
constinit const QColor accountServicePanel = opaque(rgb(0x0A0A0A));
constinit const QColor accountServiceButtonText = opaque(rgb(0x80CBC4));
constinit const QColor accountServiceWarning = opaque(rgb(0xE53935));
constinit const QColor accountDeleteWord = opaque(rgb(0xD32F2F));

// --- Other pages ---------------------------------------------------------------------------------
constinit const QColor sheetText = opaque(tone::offWhite);
constinit const QColor pageWhite = opaque(tone::white);
constinit const QColor pictureMissing = withAlpha(tone::black, 40);
constinit const QColor versionText = opaque(rgb(0xCCCCCC));
constinit const QColor artianShared = opaque(rgb(0x74CF85));
constinit const QColor artianPlain = opaque(rgb(0x828282));
constinit const QColor artianGreyed = rgba(0x505050, 128);
constinit const QColor artianRow = withAlpha(tone::primaryBrown, 235);
constinit const QColor artianRowSelected = opaque(rgb(0x003A47));
constinit const QColor artianRowSelectedLine = opaque(rgb(0x00BFFF));
// Five entries, matching the header's bound of 5, in the order none (black), red, orange, white,
// green. Readers index them in that order.
constinit const QColor extractColours[5] = {opaque(tone::black), opaque(rgb(0xFC4359)), opaque(rgb(0xF7A944)),
                                            opaque(rgb(0xF5F5F5)), opaque(rgb(0x64E682))};
// A darkened orange, 0x70, 0x43, 0x00 in channels, used as text on the light pictures.
constinit const QColor accentInkOnLight = opaque(rgb(0x704300));
// A pale pink tint standing for the crimson active colour on dark sheets.
constinit const QColor activeInkOnDark = opaque(rgb(0xF8BBD0));

}  // namespace palette
