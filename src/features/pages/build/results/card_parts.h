// The pieces a result card is built of, shared by the files that build its parts: `CardParts`
// adds painted pieces to the card's view and the layout leaves that place them; the helpers make
// the pictures and texts several parts use.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QBoxLayout>

#include <cstdint>
#include <functional>
#include <string>

#include "features/pages/build/results/card_layout_item.h"
#include "features/pages/build/results/result_card_view.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/theme_colors.h"

struct DataTDRow;

namespace result_card {

using Piece = ResultCardView::Piece;
using Hints = CardLayoutItem::Hints;

// What a layout sees of a view wrapped in a tap area or a tooltip: the view's hints, and room to
// grow (the wrapper has no maximum of its own).
Hints wrapped(const Hints& inner);

// `icon` in the middle of `background`, `inner` pixels square in a `frame`-pixel square.
QWidget* framed(QWidget* icon, QWidget* background, int frame, int inner);

// The theme colours the kit's frames and icons are drawn in: part of every picture's key.
QString themeKey();

// The picture of `icon()` framed as `framed` frames it.
QImage framedPicture(const QString& key, const std::function<QWidget*()>& icon, QWidget* (*background)(),
                     int frame, int inner);

// The option texts' translation of `key` (`def` when it has none).
QString keyText(const char* key, const char* def);

// A skill's name and a level, as "Haigil Bruca 3".
QString skillCaption(std::int64_t skillId, std::int64_t level);

// Opens `url` in the program; an empty one opens nothing.
void openUrl(const std::string& url);

// The picture of a skill's icon (a blank one for no row), a card cell square.
QImage skillIcon(const DataTDRow* row);

// A bold body text in `color`, left-aligned and centred from top to bottom.
OutlinedText::Options boldOptions(const QColor& color = SharedColor::primaryColor);

}  // namespace result_card

// The card being built: its view, pieces and the leaves that place them.
class CardParts {
 public:
  explicit CardParts(ResultCardView& view) : view_(view) {}

  using Piece = result_card::Piece;
  using Hints = result_card::Hints;

  int add(Piece piece) { return view_.addPiece(std::move(piece)); }
  Piece& operator[](int index) { return view_.piece(index); }
  ResultCardView& view() { return view_; }

  // A leaf whose rectangle becomes `piece`'s.
  CardLayoutItem* leaf(const Hints& hints, int piece);
  CardLayoutItem* leaf(const Hints& hints, std::function<void(const QRect&)> place);
  // A column in `parent` (no margins), whose rectangle becomes `piece`'s when one is given.
  QVBoxLayout* column(QBoxLayout& parent, int spacing, int piece = -1);
  // A piece showing `image` at its own size.
  int picture(const QImage& image, QString name = {});
  // A piece showing a kit picture at the size the piece gets (dividers, fold headers).
  int widePicture(const QString& key, std::function<QWidget*()> make);
  // An outlined text, and what a layout sees of it (as wide as it is given, as high as its line).
  int text(const QString& text, const OutlinedText::Options& o, QString name = {});
  static Hints textHints(const QString& text, const OutlinedText::Options& o);

 private:
  ResultCardView& view_;
};
