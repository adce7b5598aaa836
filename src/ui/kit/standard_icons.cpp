/*
 * Maps each StandardIcon to an SVG resource and a default palette role, and paints icons by
 * rendering that SVG into device-pixel images that are kept for reuse. A paint goes from
 * paintStandardIcon to iconPicture (the tinted image, cached per icon, pixel side, sub-pixel shift
 * and colour), then to iconMask (the untinted shape, cached per icon, side and shift), then to
 * iconRenderer (one SVG renderer per icon, loaded on first use). The two caches and the renderer
 * array are function-local statics shared by every paint; forgetStandardIconPictures empties both
 * caches but keeps the renderers. StandardIconView paints its one icon through the same path.
 */
#include "ui/kit/standard_icons.h"

#include <QtCore/QCache>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <array>
#include <cmath>
#include <memory>

#include "base/sdk/core/logger.h"
#include "ui/kit/image_tint.h"

namespace {

// clang-format off
constexpr std::array<StandardIconEntry, kStandardIconCount> kIcons{{
    {StandardIcon::menu,             ":/icons/menu.svg",               PaletteRole::contrast},
    {StandardIcon::starRounded,      ":/icons/star_rounded.svg",       PaletteRole::contrast},
    {StandardIcon::close,            ":/icons/close.svg",              PaletteRole::primary},
    {StandardIcon::backChevron,      ":/icons/back_chevron.svg",       PaletteRole::contrast},
    {StandardIcon::male,             ":/icons/male.svg",               PaletteRole::primary},
    {StandardIcon::female,           ":/icons/female.svg",             PaletteRole::primary},
    {StandardIcon::checkCircle,      ":/icons/check_circle.svg",       PaletteRole::primary},
    {StandardIcon::book,             ":/icons/book.svg",               PaletteRole::primary},
    {StandardIcon::arrowUp,          ":/icons/arrow_up.svg",           PaletteRole::primary},
    {StandardIcon::arrowDown,        ":/icons/arrow_down.svg",         PaletteRole::primary},
    {StandardIcon::arrowLeft,        ":/icons/arrow_left.svg",         PaletteRole::contrast},
    {StandardIcon::arrowRight,       ":/icons/arrow_right.svg",        PaletteRole::primary},
    {StandardIcon::clear,            ":/icons/clear.svg",              PaletteRole::primary},
    {StandardIcon::removeCircle,     ":/icons/remove_circle.svg",      PaletteRole::primary},
    {StandardIcon::pushPin,          ":/icons/push_pin.svg",           PaletteRole::primaryActive},
    {StandardIcon::syncAlt,          ":/icons/sync_alt.svg",           PaletteRole::primaryActive},
    {StandardIcon::refresh,          ":/icons/refresh.svg",            PaletteRole::primary},
    {StandardIcon::done,             ":/icons/done.svg",               PaletteRole::primary},
    {StandardIcon::error,            ":/icons/error.svg",              PaletteRole::primary},
    {StandardIcon::brokenImage,      ":/icons/broken_image.svg",       PaletteRole::contrast},
    {StandardIcon::envelope,         ":/icons/envelope.svg",           PaletteRole::primary},
    {StandardIcon::lock,             ":/icons/lock.svg",               PaletteRole::primary},
    {StandardIcon::person,           ":/icons/person.svg",             PaletteRole::primary},
    {StandardIcon::eye,              ":/icons/eye.svg",                PaletteRole::primary},
    {StandardIcon::eyeCrossed,       ":/icons/eye_crossed.svg",        PaletteRole::primary},
    {StandardIcon::warning,          ":/icons/warning.svg",            PaletteRole::primaryActive},
    {StandardIcon::chevronRight,     ":/icons/chevron_right.svg",      PaletteRole::primary},
    {StandardIcon::copy,             ":/icons/copy.svg",               PaletteRole::primary},
    {StandardIcon::dropDown,         ":/icons/drop_down.svg",          PaletteRole::primary},
    {StandardIcon::dropUp,           ":/icons/drop_up.svg",            PaletteRole::primary},
    {StandardIcon::listAlt,          ":/icons/list_alt.svg",           PaletteRole::primary},
    {StandardIcon::search,           ":/icons/search.svg",             PaletteRole::primary},
    {StandardIcon::info,             ":/icons/info.svg",               PaletteRole::primary},
    {StandardIcon::filterAlt,        ":/icons/filter_alt.svg",         PaletteRole::primary},
    {StandardIcon::accountTree,      ":/icons/account_tree.svg",       PaletteRole::primary},
    {StandardIcon::share,            ":/icons/share.svg",              PaletteRole::primary},
    {StandardIcon::save,             ":/icons/save.svg",               PaletteRole::primary},
    {StandardIcon::chat,             ":/icons/chat.svg",               PaletteRole::primary},
    {StandardIcon::zoomIn,           ":/icons/zoom_in.svg",            PaletteRole::primary},
    {StandardIcon::edit,             ":/icons/edit.svg",               PaletteRole::primary},
    // The drawer's rows.
    {StandardIcon::accountCircle,    ":/icons/account_circle.svg",     PaletteRole::primary},
    {StandardIcon::systemUpdate,     ":/icons/system_update.svg",      PaletteRole::primary},
    {StandardIcon::systemUpdateAlt,  ":/icons/system_update_alt.svg",  PaletteRole::primary},
    {StandardIcon::settings,         ":/icons/settings.svg",           PaletteRole::primary},
    {StandardIcon::questionAnswer,   ":/icons/question_answer.svg",    PaletteRole::primary},
    {StandardIcon::celebration,      ":/icons/celebration.svg",        PaletteRole::primary},
    {StandardIcon::developerMode,    ":/icons/developer_mode.svg",     PaletteRole::primaryActive},
    {StandardIcon::textsms,          ":/icons/textsms.svg",            PaletteRole::primary},
    {StandardIcon::fontDownload,     ":/icons/font_download.svg",      PaletteRole::primary},
    {StandardIcon::looksTwo,         ":/icons/looks_two.svg",          PaletteRole::primary},
    {StandardIcon::verticalAlignTop, ":/icons/vertical_align_top.svg", PaletteRole::primary},
    {StandardIcon::joinLeft,         ":/icons/join_left.svg",          PaletteRole::primary},
    {StandardIcon::joinRight,        ":/icons/join_right.svg",         PaletteRole::primary},
    {StandardIcon::queryStats,       ":/icons/query_stats.svg",        PaletteRole::primaryActive},
    {StandardIcon::powerOff,         ":/icons/power_off.svg",          PaletteRole::primaryActive},
    {StandardIcon::settingsRemote,   ":/icons/settings_remote.svg",    PaletteRole::primaryActive},
    {StandardIcon::dashboard,        ":/icons/dashboard.svg",          PaletteRole::primaryActive},
    {StandardIcon::alarmOn,          ":/icons/alarm_on.svg",           PaletteRole::primaryActive},
    {StandardIcon::palette,          ":/icons/palette.svg",            PaletteRole::primaryActive},
    {StandardIcon::trash,            ":/icons/trash.svg",              PaletteRole::primaryActive},
    {StandardIcon::layersClear,      ":/icons/layers_clear.svg",       PaletteRole::primaryActive},
    {StandardIcon::link,             ":/icons/link.svg",               PaletteRole::primary},
    // The collections' and editors' buttons.
    {StandardIcon::qrScanner,        ":/icons/qr_scanner.svg",         PaletteRole::primary},
    {StandardIcon::radioChecked,     ":/icons/radio_checked.svg",      PaletteRole::primary},
    {StandardIcon::noteAdd,          ":/icons/note_add.svg",           PaletteRole::primary},
    {StandardIcon::deleteOutline,    ":/icons/delete_outline.svg",     PaletteRole::primary},
    {StandardIcon::dragHandle,       ":/icons/drag_handle.svg",        PaletteRole::primary},
    {StandardIcon::sort,             ":/icons/sort.svg",               PaletteRole::primary},
    {StandardIcon::addLink,          ":/icons/add_link.svg",           PaletteRole::primary},
    {StandardIcon::locate,           ":/icons/locate.svg",             PaletteRole::primary},
    {StandardIcon::plusOne,          ":/icons/plus_one.svg",           PaletteRole::primary},
}};
// clang-format on

constexpr bool iconTableInEnumOrder() {
  // Checked at compile time: row i must name enum value i, because iconEntry indexes the table by
  // the enum's number instead of searching it.
  for (int i = 0; i < kStandardIconCount; ++i) {
    if (kIcons[i].icon != static_cast<StandardIcon>(i)) return false;
  }
  return true;
}
static_assert(iconTableInEnumOrder(), "the icon table has one line per icon, in the order of the enum");

// Costs in kilobytes, for the shapes and for the tinted pictures each. A page shows a few dozen
// icons of a few sizes and colours; 4 MB holds hundreds of them, and the big watermarks (160
// pixels, 100 KB each) too.
constexpr int kIconCacheKb = 4 * 1024;

// Indexes directly by the enum's value, so it holds only for values below kStandardIconCount,
// which the static_assert ties to the table's rows.
const StandardIconEntry& iconEntry(StandardIcon icon) {
  return kIcons[static_cast<std::size_t>(icon)];
}

// Each picture's file, read once. A picture that does not load paints nothing (logged once).
QSvgRenderer* iconRenderer(StandardIcon icon) {
  // One slot per icon, empty until first asked for. A renderer that failed to load stays in its
  // slot, so the file is read and the failure logged once, and later calls just return nullptr.
  static std::array<std::unique_ptr<QSvgRenderer>, kStandardIconCount> renderers;
  std::unique_ptr<QSvgRenderer>& slot = renderers[static_cast<std::size_t>(icon)];
  if (!slot) {
    slot = std::make_unique<QSvgRenderer>(QString::fromLatin1(iconEntry(icon).file));
    if (!slot->isValid())
      Logger::get("kit.icons").severe(std::string("icon picture missing: ") + iconEntry(icon).file);
  }
  return slot->isValid() ? slot.get() : nullptr;
}

// Where a picture starts inside its first device pixel, in quarters of a pixel. Icons are centred
// in boxes that often start half-way into a pixel; a picture made with that shift looks as the
// icon's shapes drawn there do.
constexpr int kIconShiftSteps = 4;

// Untinted shapes. Costs are counted in kilobytes here, so kIconCacheKb caps the cache at about 4
// MB, and QCache drops the least recently used images past that.
QCache<quint32, QImage>& iconMasks() {
  static QCache<quint32, QImage> masks(kIconCacheKb);
  return masks;
}

// Tinted pictures, in a second cache with the same budget. Dropping a picture does not drop its
// mask, so painting a kept shape in a colour again skips the SVG rendering.
QCache<quint64, QImage>& iconPictures() {
  static QCache<quint64, QImage> pictures(kIconCacheKb);
  return pictures;
}

// A picture's key: the icon in the low 8 bits, its shift in the next 4, its side above.
static_assert(kStandardIconCount <= 256, "an icon's number fits the picture key's 8 bits");
// Example: side 48, shift (2, 1) and icon 5 give (48 << 12) | (1 << 10) | (2 << 8) | 5. Each shift
// part has 2 bits, so it must be 0–3, which paintStandardIcon's wrap of 4 to 0 keeps; only the
// side's low 20 bits count.
quint32 shapeKey(StandardIcon icon, int side, QPoint shift) {
  return (quint32(side & 0xFFFFF) << 12) | (quint32(shift.y()) << 10) | (quint32(shift.x()) << 8) |
         quint32(icon);
}

// `icon`'s shape drawn `side` pixels square, shifted right and down by `shift` quarters of a pixel
// (one pixel larger then); made once per icon, size and shift, and tinted from there.
QImage iconMask(StandardIcon icon, int side, QPoint shift) {
  QCache<quint32, QImage>& masks = iconMasks();
  const quint32 key = shapeKey(icon, side, shift);
  // The cache keeps ownership of its stored image; the caller gets its own QImage copy, which
  // stays usable even if the cache later evicts the entry.
  if (const QImage* hit = masks.object(key)) return *hit;
  QSvgRenderer* svg = iconRenderer(icon);
  // A picture that did not load yields a null image, which every caller treats as nothing to
  // paint, and nothing is cached for it.
  if (svg == nullptr) return {};
  // A shifted shape spills into the next pixel on the right and bottom, so its image gets one
  // extra row and column. For example, side 24 with shift (2, 0) makes a 25 × 25 image whose shape
  // starts at x = 0.5.
  const int extent = shift.isNull() ? side : side + 1;
  QImage mask(extent, extent, QImage::Format_ARGB32_Premultiplied);
  // Starts fully transparent, so only the SVG's own coverage ends up in the mask.
  mask.fill(Qt::transparent);
  {
    // The painter is scoped so that it ends before the image is copied into the cache.
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    // The shift in quarters becomes pixels here: (2, 1) starts the shape at (0.5, 0.25).
    svg->render(&p, QRectF(QPointF(shift) / kIconShiftSteps, QSizeF(side, side)));
  }
  // The cost is in whole kilobytes, with a minimum of 1. A 24 × 24 ARGB32 mask is 2304 bytes, so
  // it costs 2; an image under 1 KB would otherwise cost 0 and never count toward the budget.
  masks.insert(key, new QImage(mask), qMax<int>(1, static_cast<int>(mask.sizeInBytes() / 1024)));
  return mask;
}

// The mask filled with `tint`; made once per icon, size, shift and colour.
QImage iconPicture(StandardIcon icon, int side, QPoint shift, QRgb tint) {
  QCache<quint64, QImage>& pictures = iconPictures();
  // The colour sits in the high 32 bits and the shape key in the low ones, so one shape in two
  // colours makes two pictures but shares a single mask.
  const quint64 key = (quint64(tint) << 32) | shapeKey(icon, side, shift);
  if (const QImage* hit = pictures.object(key)) return *hit;
  const QImage mask = iconMask(icon, side, shift);
  if (mask.isNull()) return {};
  // With TintMode::sourceIn, the result keeps the mask's coverage and takes the tint as its
  // colour.
  const QImage tinted = tintImage(mask, QColor::fromRgba(tint), TintMode::sourceIn);
  pictures.insert(key, new QImage(tinted), qMax<int>(1, static_cast<int>(tinted.sizeInBytes() / 1024)));
  return tinted;
}

}  // namespace

// The constant table itself, in enum order; the span stays valid for the whole program.
std::span<const StandardIconEntry> standardIconTable() {
  return kIcons;
}

QColor standardIconTint(StandardIcon icon) {
  // The role is resolved on each call, so a palette change shows from the next call on.
  return SharedColor::of(iconEntry(icon).tint);
}

void paintStandardIcon(QPainter& p, const QRectF& box, StandardIcon icon, const QColor& color) {
  // Icons are square: the box's shorter side sets the size, and the icon is centred along the
  // longer side.
  const qreal side = qMin(box.width(), box.height());
  if (side <= 0) return;
  // The picture is made in device pixels (the painter's scale and the device pixel ratio), so it
  // lands on the device one to one and stays sharp.
  const QTransform& device = p.deviceTransform();
  // The device's linear scale is the square root of its area factor. At 1:1 on a 2× screen the
  // matrix is (2, 2), the determinant is 4 and the scale is 2; any scaling set on the painter is
  // included too.
  const qreal scale = std::sqrt(std::abs(device.determinant()));
  // The picture's side in whole device pixels. For example, side 23.7 at scale 1.5 is 35.55, which
  // rounds to 36 pixels.
  const int pixels = qRound(side * scale);
  if (pixels <= 0) return;
  // An invalid colour paints black, as a pen of it did.
  const QRgb tint = color.isValid() ? color.rgba() : qRgb(0, 0, 0);
  // The logical size that maps exactly onto those whole pixels: 36 / 1.5 = 24. The target can
  // therefore be slightly larger or smaller than the box, and it is recentred on the box.
  const qreal shown = pixels / scale;
  const QRectF target(box.center().x() - shown / 2, box.center().y() - shown / 2, shown, shown);
  // Only a map with no rotation, shear or mirroring and with equal x and y scale can land image
  // pixels one to one. Because m22 must equal a positive m11, it is positive too.
  const bool upright =
      device.type() <= QTransform::TxScale && device.m11() > 0 && qFuzzyCompare(device.m11(), device.m22());
  if (!upright) {
    // Turned, mirrored or stretched: the pixels land between the device's.
    const QImage image = iconPicture(icon, pixels, {}, tint);
    if (image.isNull()) return;
    // Saving and restoring keeps the smooth-pixmap hint from leaking into the caller's painter.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    p.restore();
    return;
  }
  // The target's top-left in device pixels, split into its whole pixel and the quarter-pixel
  // offset within it. For example, x = 10.5 gives pixel 10 and shift 2.
  const QPointF corner = device.map(target.topLeft());
  QPoint whole(qFloor(corner.x()), qFloor(corner.y()));
  QPoint shift(qRound((corner.x() - whole.x()) * kIconShiftSteps),
               qRound((corner.y() - whole.y()) * kIconShiftSteps));
  // Four quarters are the next pixel.
  if (shift.x() == kIconShiftSteps) {
    whole.rx() += 1;
    shift.setX(0);
  }
  if (shift.y() == kIconShiftSteps) {
    whole.ry() += 1;
    shift.setY(0);
  }
  const QImage image = iconPicture(icon, pixels, shift, tint);
  if (image.isNull()) return;
  // The image is drawn at the whole device pixel, mapped back into the painter's coordinates, so
  // its pixels land one to one. The quarter-pixel part is already baked into the image.
  p.drawImage(device.inverted().mapRect(QRectF(whole, QSizeF(image.size()))), image);
}

void forgetStandardIconPictures() {
  // Only the caches are emptied. The loaded SVG renderers stay, so the next paint renders the
  // shapes again without reading the files again.
  iconMasks().clear();
  iconPictures().clear();
}

void paintStandardIcon(QPainter& p, const QRectF& box, StandardIcon icon) {
  // The role's colour is looked up on every paint.
  paintStandardIcon(p, box, icon, standardIconTint(icon));
}

StandardIconView::StandardIconView(StandardIcon icon, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

StandardIconView::StandardIconView(StandardIcon icon, int size, QWidget* parent)
    : StandardIconView(icon, size, standardIconTint(icon), parent) {}

void StandardIconView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The icon is at most size_ but shrinks to fit a smaller widget, and it is centred in the
  // widget.
  const qreal side = qMin<qreal>(qMin(width(), height()), size_);
  const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
  paintStandardIcon(p, box, icon_, color_);
}

#include "moc_standard_icons.cpp"
