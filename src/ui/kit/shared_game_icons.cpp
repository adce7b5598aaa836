// SharedGame: element and artian-part icons, sections, group panels and group titles.
#include <QtCore/QMargins>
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

// SharedGame's group title: the outlined title between two ornaments, scaled down to fit.
struct GroupTitleStyle {
  int height = 42;
  QMargins padding{5, 10, 5, 10};
  int ornament = 20;       // the ornaments' height; their width keeps the picture's proportions
  int ornamentMargin = 5;  // on both sides of each ornament
  int balance = 24;        // room on both sides of the title, so it stays centred with or without an icon
  int icon = 16;           // the trailing icon's side
  int iconGap = 8;         // between the title and the trailing icon
  qreal stroke = 4;
};
constexpr GroupTitleStyle kGroupTitle{};

// SharedGame's group panel: a bevelled box, its header and body indented.
struct GroupPanelStyle {
  int headerIndent = 8;
  int bodyIndent = 16;
  qreal bevel = 1;
  QMargins padding{2, 2, 2, 2};
};
constexpr GroupPanelStyle kGroupPanel{};

// SharedGame's section: a translucent box with a thin border.
struct SectionStyle {
  qreal borderWidth = 0.6;
  QMargins padding{5, 5, 5, 5};
};
constexpr SectionStyle kSection{};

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

// A group title's ornament at the picture's own proportions, multiplied by primary.
QWidget* ornament(const char* name) {
  const GroupTitleStyle& st = kGroupTitle;
  WikiAssetImage* image = shared_wiki_widgets::getAssetImage(name, SharedColor::primaryColor);
  const QSize natural = image->image().size();
  const int width =
      natural.isEmpty() ? st.ornament : qRound(natural.width() * qreal(st.ornament) / natural.height());
  image->setFixedSize(width, st.ornament);
  QWidget* box = plainBox();
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(st.ornamentMargin, 0, st.ornamentMargin, 0);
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
  d.borderWidth = kSection.borderWidth;
  d.borderColor = SharedColor::primaryColor;
  auto* centred = new StackBox();
  if (child) centred->addLayer(child, Qt::AlignCenter);
  return new DecoratedBox(centred, d, kSection.padding);
}

QWidget* SharedGame::buildGroupPanel(QWidget* header, QWidget* body, const std::optional<QColor>& bgcolor) {
  const GroupPanelStyle& st = kGroupPanel;
  QWidget* column = plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  auto* headerRow = new QHBoxLayout();
  headerRow->setContentsMargins(st.headerIndent, 0, 0, 0);
  if (header) headerRow->addWidget(header, 1);
  layout->addLayout(headerRow);
  auto* bodyRow = new QHBoxLayout();
  bodyRow->setContentsMargins(st.bodyIndent, 0, 0, 0);
  if (body) bodyRow->addWidget(body, 1);
  layout->addLayout(bodyRow);
  BoxDecoration d;
  d.fill = bgcolor.value_or(withAlpha(SharedColor::contrastColor, 64));
  d.borderWidth = st.bevel;
  d.sideColors = std::array<QColor, 4>{palette::panelBevelLight, palette::panelBevelDark,
                                       palette::panelBevelDark, palette::panelBevelLight};
  auto* panel = new DecoratedBox(column, d, st.padding);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return panel;
}

QWidget* SharedGame::buildGroupTitle(const QString& title, QWidget* trailingIcon) {
  const GroupTitleStyle& st = kGroupTitle;
  QWidget* content = plainBox();
  auto* row = new QHBoxLayout(content);
  kit_detail::flush(row);
  row->setContentsMargins(st.padding);
  row->addWidget(ornament("ui/ui_group_decor_l"), 0, Qt::AlignVCenter);
  // The spacers on both sides are as wide, so the title stays centred with or without an icon.
  row->addWidget(spacer(st.balance, trailingIcon ? st.icon : 0), 0, Qt::AlignVCenter);
  OutlinedText::Options o;
  o.style = AppTheme::cur().groupTitle;
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st.stroke;
  row->addWidget(shared_widgets::buildOutlinedText(title, o), 0, Qt::AlignVCenter);
  if (trailingIcon) {
    row->addSpacing(st.iconGap);
    trailingIcon->setFixedSize(st.icon, st.icon);
    row->addWidget(trailingIcon, 0, Qt::AlignVCenter);
  } else {
    row->addWidget(spacer(st.balance, 0), 0, Qt::AlignVCenter);
  }
  row->addWidget(ornament("ui/ui_group_decor_r"), 0, Qt::AlignVCenter);
  auto* fit = new FitBox(content, FitBox::Mode::scaleDown);
  fit->setFixedHeight(st.height);
  fit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return fit;
}
