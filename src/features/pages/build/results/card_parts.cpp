/*
 * Makes the pictures, texts and captions that result cards share, and lets CardParts turn them
 * into painted pieces on a ResultCardView paired with CardLayoutItem leaves. A caller adds a
 * piece, then builds a leaf or column bound to its index; when a Qt layout assigns that leaf a
 * rectangle, it is written back into the piece, and the piece's paint closure later draws into it.
 * Pictures go through card_pictures, keyed by name and size, and for framed ones also by the theme
 * colours.
 */
#include "features/pages/build/results/card_parts.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <utility>

#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "features/pages/build/options/option_texts.h"
#include "features/pages/build/results/card_pictures.h"
#include "features/pages/build/results/result_card_style.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace result_card {

Hints wrapped(const Hints& inner) {
  // Preferred on both axes carries GrowFlag, so the unbounded maximum stays and the wrapper can
  // grow, while the inner minimum is kept as the explicit minimum.
  return CardLayoutItem::ofView(inner.hint, inner.minimum,
                                QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred), inner.minimum);
}

QWidget* framed(QWidget* icon, QWidget* background, int frame, int inner) {
  auto* box = new StackBox();
  box->addLayer(background);
  // A null icon leaves only the background inside the frame.
  if (icon) {
    icon->setFixedSize(inner, inner);
    box->addLayer(icon, Qt::AlignCenter);
  }
  box->setFixedSize(frame, frame);
  return box;
}

QString themeKey() {
  // The four colours as hex rgba joined by dots; any theme change gives new keys, so pictures
  // drawn in old colours are not reused.
  return QStringLiteral("%1.%2.%3.%4")
      .arg(SharedColor::backgroundColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColorActive.rgba(), 0, 16)
      .arg(SharedColor::contrastColor.rgba(), 0, 16);
}

QImage framedPicture(const QString& key, const std::function<QWidget*()>& icon, QWidget* (*background)(),
                     int frame, int inner) {
  // The widgets are built only when the cache misses, and synchronously within this call, so
  // capturing by reference is enough.
  return card_pictures::picture(key + "|" + themeKey(), QSize(frame, frame),
                                [&] { return framed(icon(), background(), frame, inner); });
}

QString keyText(const char* key, const char* def) {
  return option_texts::tr(key, def);
}

QString skillCaption(std::int64_t skillId, std::int64_t level) {
  return QString::fromStdString(Local::getSkillName(skillId)) + " " + QString::number(level);
}

void openUrl(const std::string& url) {
  if (!url.empty()) Nav::navigate(url);
}

QImage skillIcon(const DataTDRow* row) {
  // A null row shares one key; otherwise the asset name, tint kind and tint value all enter the
  // key, so differently tinted icons get separate pictures.
  QString key = QStringLiteral("skill|none");
  if (row) {
    const AssetImageRef ref = SkillRow::icon(*row);
    key = QStringLiteral("skill|%1|%2|%3")
              .arg(QString::fromStdString(ref.name))
              .arg(static_cast<int>(ref.tint.kind))
              .arg(ref.tint.value);
  }
  return card_pictures::picture(key, QSize(st::resultCard.cell, st::resultCard.cell), [row]() -> QWidget* {
    return row ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*row))
               : shared_wiki_widgets::getAssetImage(QString());
  });
}

OutlinedText::Options boldOptions(const QColor& color) {
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().body.withColor(color).withWeight(700);
  return o;
}

}  // namespace result_card

CardLayoutItem* CardParts::leaf(const Hints& hints, int piece) {
  // The leaf keeps the view's address and the piece index and looks the piece up each time it is
  // placed, so the view must outlive the leaf.
  return new CardLayoutItem(hints, [v = &view_, piece](const QRect& r) { v->piece(piece).rect = r; });
}

CardLayoutItem* CardParts::leaf(const Hints& hints, std::function<void(const QRect&)> place) {
  return new CardLayoutItem(hints, std::move(place));
}

QVBoxLayout* CardParts::column(QBoxLayout& parent, int spacing, int piece) {
  auto* column = new QVBoxLayout();
  kit_detail::noMargins(column);
  column->setSpacing(spacing);
  parent.addLayout(column);
  // A negative piece leaves the column unbound to any piece.
  if (piece >= 0) view_.bindToLayout(piece, column);
  return column;
}

int CardParts::picture(const QImage& image, QString name) {
  Piece p;
  p.name = std::move(name);
  // Draws at the rectangle's top-left at the image's own size; the rectangle's size is not used.
  p.paint = [image](QPainter& painter, const QRect& r) { painter.drawImage(r.topLeft(), image); };
  return add(std::move(p));
}

int CardParts::widePicture(const QString& key, std::function<QWidget*()> make) {
  Piece p;
  p.paint = [key, make = std::move(make)](QPainter& painter, const QRect& r) {
    // The picture is fetched at each paint at the rectangle's current size, so a card laid out at
    // a new width makes and caches a picture for that width.
    painter.drawImage(r.topLeft(), card_pictures::picture(key, r.size(), make));
  };
  return add(std::move(p));
}

int CardParts::text(const QString& text, const OutlinedText::Options& o, QString name) {
  // Font and fill are resolved once when the piece is made and reused by every paint.
  const auto [font, fill] = OutlinedText::resolve(o);
  Piece p;
  p.name = std::move(name);
  p.text = text;
  p.paint = [text, o, font = font, fill = fill](QPainter& painter, const QRect& r) {
    OutlinedText::paint(painter, r, text, o, font, fill);
  };
  return add(std::move(p));
}

CardParts::Hints CardParts::textHints(const QString& text, const OutlinedText::Options& o) {
  const QFont font = OutlinedText::resolve(o).first;
  // Ignored width gives a zero hint and minimum width, so the text takes whatever width it is
  // given; the minimum height is one line rounded up, a font 16.2 high giving 17.
  return CardLayoutItem::ofView(OutlinedText::measure(text, o, font),
                                QSize(0, static_cast<int>(std::ceil(QFontMetricsF(font).height()))),
                                QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred));
}
