// SharedGame: element and artian-part icons, sections, group panels and group titles.
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"

namespace {

using kit_detail::plainBox;
using kit_detail::withAlpha;

constexpr int kElementIcon[10] = {0, 141, 142, 143, 144, 145, 146, 148, 150, 151};

struct ArtianPart {
  qint64 kind;
  int k;
};
constexpr ArtianPart kArtianParts[] = {{231850144, 0}, {13366026, 1}, {1391939200, 2}, {1888600576, 3}};

QWidget* spacer(int w, int h) {
  QWidget* s = plainBox();
  s->setFixedSize(w, h);
  return s;
}

// An ornament 20 high at the picture's own proportions, multiplied by primary, margins 5 across.
QWidget* ornament(const char* name) {
  WikiAssetImage* image = shared_wiki_widgets::getAssetImage(name, SharedColor::primaryColor);
  const QSize natural = image->image().size();
  const int width = natural.isEmpty() ? 20 : qRound(natural.width() * 20.0 / natural.height());
  image->setFixedSize(width, 20);
  QWidget* box = plainBox();
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(5, 0, 5, 0);
  layout->addWidget(image);
  return box;
}

}  // namespace

QString SharedGame::elementIconName(int element, bool isWeapon) {
  if (element < 0 || element > 9) return {};
  if (isWeapon && (element == 3 || element == 4)) element = 7 - element;
  if (element == 0) return "ui/icon_forbid";
  return "img_icon_misc/img_icon_misc_" + QString::number(kElementIcon[element]);
}

int SharedGame::artianPartIconNumber(qint64 partKind) {
  for (const ArtianPart& p : kArtianParts) {
    if (p.kind == partKind) return 163 + p.k;
  }
  return 163;
}

QWidget* SharedGame::buildElementIcon(int element, bool isWeapon) {
  const ImageFit fit = element == 0 ? ImageFit::fill : ImageFit::cover;
  return shared_wiki_widgets::getAssetImage(elementIconName(element, isWeapon), std::nullopt, fit);
}

QWidget* SharedGame::buildArtianPartIcon(qint64 partKind, int rarity) {
  return shared_wiki_widgets::getAssetImage(
      "img_icon_item/img_icon_item_" + QString::number(artianPartIconNumber(partKind)),
      shared_wiki_widgets::getRarityColor(rarity));
}

QWidget* SharedGame::buildSection(QWidget* child) {
  BoxDecoration d;
  d.fill = withAlpha(SharedColor::contrastColor, 96);
  d.borderWidth = 0.6;
  d.borderColor = SharedColor::primaryColor;
  auto* centred = new StackBox();
  if (child) centred->addLayer(child, Qt::AlignCenter);
  return new DecoratedBox(centred, d, QMargins(5, 5, 5, 5));
}

QWidget* SharedGame::buildGroupPanel(QWidget* header, QWidget* body, const std::optional<QColor>& bgcolor) {
  QWidget* column = plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  auto* headerRow = new QHBoxLayout();
  headerRow->setContentsMargins(8, 0, 0, 0);
  if (header) headerRow->addWidget(header, 1);
  layout->addLayout(headerRow);
  auto* bodyRow = new QHBoxLayout();
  bodyRow->setContentsMargins(16, 0, 0, 0);
  if (body) bodyRow->addWidget(body, 1);
  layout->addLayout(bodyRow);
  BoxDecoration d;
  d.fill = bgcolor.value_or(withAlpha(SharedColor::contrastColor, 64));
  d.borderWidth = 1;
  d.sideColors = std::array<QColor, 4>{palette::panelBevelLight, palette::panelBevelDark,
                                       palette::panelBevelDark, palette::panelBevelLight};
  auto* panel = new DecoratedBox(column, d, QMargins(2, 2, 2, 2));
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return panel;
}

QWidget* SharedGame::buildGroupTitle(const QString& title, QWidget* trailingIcon) {
  QWidget* content = plainBox();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(5, 10, 5, 10);
  row->setSpacing(0);
  row->addWidget(ornament("ui/ui_group_decor_l"), 0, Qt::AlignVCenter);
  // The spacers on both sides are 24 wide, so the title stays centred with or without an icon.
  row->addWidget(spacer(24, trailingIcon ? 16 : 0), 0, Qt::AlignVCenter);
  OutlinedText::Options o;
  o.style = AppTheme::cur().groupTitle;
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = 4;
  row->addWidget(shared_widgets::buildOutlinedText(title, o), 0, Qt::AlignVCenter);
  if (trailingIcon) {
    row->addSpacing(8);
    trailingIcon->setFixedSize(16, 16);
    row->addWidget(trailingIcon, 0, Qt::AlignVCenter);
  } else {
    row->addWidget(spacer(24, 0), 0, Qt::AlignVCenter);
  }
  row->addWidget(ornament("ui/ui_group_decor_r"), 0, Qt::AlignVCenter);
  auto* fit = new FitBox(content, FitBox::Mode::scaleDown);
  fit->setFixedHeight(42);
  fit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return fit;
}
