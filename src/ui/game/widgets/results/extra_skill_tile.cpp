#include "ui/game/widgets/results/extra_skill_tile.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/buildsim/records/extra_skill_code.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "ui/game/widgets/gear/mini_skill_point_line.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// An extra-skill tile: the icon on its frame, the name and level over the level line and count,
// and a check box when the tile has one, on a rounded tinted fill.
struct ExtraSkillTileStyle {
  QMargins margin{2, 2, 2, 2};   // around the fill
  QMargins padding{4, 4, 4, 4};  // inside it
  int gap = 4;                   // between the icon field, the texts and the check box
  qreal radius = 4;
  int iconField = 24;  // the stroke frame behind the icon
  int icon = 16;       // a skill's or a slot's
  int check = 12;
  int nameTextPx = tok::textBody;
  qreal nameStroke = 2.5;
  int nameGap = 4;    // between the name and the level
  int nameLines = 2;  // a long name wraps, at the same size, before it is cut short
  int lineGap = 2;    // between the name line and the level line
  int countGap = 2;   // between the level line and the count
  int countTextPx = tok::textSmall;
  int countWeight = 600;
  // A slot's size over its icon, at the field's bottom right.
  int slotLevelTextPx = 9;
  int slotLevelWeight = 800;
  qreal slotLevelStroke = tok::outline;
  QMargins slotLevelAt{0, 0, 1, 0};
};
constexpr ExtraSkillTileStyle kExtraSkillTileStyle{};

// What a tile of a code shows besides its pictures.
struct TileTexts {
  QString name;
  QString level;  // kept beside the name so a long name never hides it
  bool slot = false;
  const DataTDRow* row = nullptr;  // the skill's, for a skill the tables have
};

TileTexts textsOf(std::int64_t code) {
  const std::int64_t key = extra_skill::keyOf(code);
  TileTexts t;
  t.slot = extra_skill::isSlot(code);
  if (t.slot) {
    const auto k = static_cast<int>(extra_skill::slotKind(code));
    t.name = QString::fromStdString(Local::getEmptySlotName(k));
    t.level = QString::fromStdString(Local::getDecorSizeName(k));
  } else if ((t.row = summary_rows::skillRow(key))) {
    t.name = QString::fromStdString(Local::getSkillName(key));
    t.level = QString::number(extra_skill::levelOf(code));
  } else {
    t.name = QString::number(code);
  }
  return t;
}

OutlinedText::Options nameStyle() {
  OutlinedText::Options o;
  o.strokeWidth = kExtraSkillTileStyle.nameStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style =
      AppTheme::cur().label.withColor(SharedColor::contrastColor).withSize(kExtraSkillTileStyle.nameTextPx);
  return o;
}

OutlinedText::Options countStyle() {
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignRight | Qt::AlignBottom;
  o.style = TextStyle()
                .withColor(SharedColor::primaryColor)
                .withSize(kExtraSkillTileStyle.countTextPx)
                .withWeight(kExtraSkillTileStyle.countWeight);
  return o;
}

// The tile's frame around its texts: the box's margin and its row's padding on both sides, the
// icon field and the gap after it, and a check box and its gap when there is one.
constexpr int frameWidth(const ExtraSkillTileStyle& st) {
  return st.margin.left() + st.margin.right() + st.padding.left() + st.padding.right() + st.iconField +
         st.gap;
}
constexpr int checkWidth(const ExtraSkillTileStyle& st) {
  return st.check + st.gap;
}

}  // namespace

namespace extra_skill_tile {

int naturalWidth(std::int64_t code, const Options& options) {
  const ExtraSkillTileStyle& st = kExtraSkillTileStyle;
  const TileTexts t = textsOf(code);
  const OutlinedText::Options n = nameStyle();
  const QFont nameFont = OutlinedText::resolve(n).first;
  int names = OutlinedText::measure(t.name, n, nameFont).width();
  if (!t.level.isEmpty()) names += st.nameGap + OutlinedText::measure(t.level, n, nameFont).width();
  int line = MiniSkillPointLine::kMaxPips * MiniSkillPointLine::kPipWidth;
  if (!options.count.isEmpty()) {
    const OutlinedText::Options c = countStyle();
    line += st.countGap + OutlinedText::measure(options.count, c, OutlinedText::resolve(c).first).width();
  }
  return frameWidth(st) + std::max(names, line) + (options.checked ? checkWidth(st) : 0);
}

QWidget* build(std::int64_t code, std::int64_t wantedLevel, const Options& options) {
  const ExtraSkillTileStyle& st = kExtraSkillTileStyle;
  const std::int64_t level = extra_skill::levelOf(code);
  const TileTexts texts = textsOf(code);
  const bool slot = texts.slot;
  const QString& name = texts.name;
  const QString& levelText = texts.level;
  QWidget* icon = nullptr;
  std::int64_t capMin = 7, capMax = 7;
  if (slot) {
    icon = shared_widgets::buildSlotIcon(static_cast<int>(extra_skill::slotKind(code)), st.icon);
    wantedLevel = 0;
  } else if (texts.row) {
    icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*texts.row));
    icon->setFixedSize(st.icon, st.icon);
    capMin = SkillRow::levelCapMin(*texts.row);
    capMax = SkillRow::levelCapMax(*texts.row);
  }

  auto* iconField = new StackBox();
  iconField->addLayer(SharedGame::strokeIconBg());
  if (icon) iconField->addLayer(icon, Qt::AlignCenter);
  if (slot) {
    OutlinedText::Options o;
    // A thin dark outline keeps the white count readable on the light slot picture.
    o.strokeWidth = st.slotLevelStroke;
    o.strokeColor = SharedColor::primaryColor;
    o.style = TextStyle()
                  .withColor(SharedColor::contrastColor)
                  .withSize(st.slotLevelTextPx)
                  .withWeight(st.slotLevelWeight);
    o.alignment = Qt::AlignRight | Qt::AlignBottom;
    iconField->addLayer(new OutlinedText(QString::number(level), o), {}, st.slotLevelAt);
  }
  iconField->setFixedSize(st.iconField, st.iconField);

  const OutlinedText::Options labelStyle = nameStyle();
  // A name wider than the tile wraps to a second line at the same size (only a name longer than
  // two lines ends in "…"); the level stays whole beside its first line.
  OutlinedText::Options wrapping = labelStyle;
  wrapping.maxLines = st.nameLines;
  wrapping.alignment = Qt::AlignLeft | Qt::AlignTop;
  auto* label = new OutlinedText(name, wrapping);
  label->setObjectName("name");
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* nameRow = new QHBoxLayout();
  kit_detail::noMargins(nameRow);
  nameRow->setSpacing(st.nameGap);
  nameRow->addWidget(label, 1);
  if (!levelText.isEmpty()) {
    auto* levelLabel = new OutlinedText(levelText, labelStyle);
    levelLabel->setMinimumWidth(levelLabel->sizeHint().width());
    nameRow->addWidget(levelLabel, 0, Qt::AlignTop);
  }
  auto* text = new QVBoxLayout();
  kit_detail::noMargins(text);
  text->setSpacing(st.lineGap);
  text->addLayout(nameRow);
  const auto shown = static_cast<int>(std::min(level, capMin));
  auto* lineRow = new QHBoxLayout();
  kit_detail::noMargins(lineRow);
  lineRow->setSpacing(st.countGap);
  lineRow->addWidget(new MiniSkillPointLine(shown, static_cast<int>(wantedLevel), static_cast<int>(capMin),
                                            static_cast<int>(capMax)));
  lineRow->addStretch(1);
  if (!options.count.isEmpty()) {
    auto* count = new OutlinedText(options.count, countStyle());
    count->setObjectName("count");
    // A count is never shortened: it keeps its whole width beside the level line.
    count->setMinimumWidth(count->sizeHint().width());
    lineRow->addWidget(count);
  }
  text->addLayout(lineRow);

  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(st.padding);
  row->setSpacing(st.gap);
  row->addWidget(iconField, 0, Qt::AlignTop);
  row->addLayout(text, 1);
  if (options.checked) {
    auto* box = new SharedCheckBox(*options.checked);
    box->setFixedSize(st.check, st.check);
    row->addWidget(box);
  }

  BoxDecoration d;
  d.fill = options.background;
  d.radii = BoxDecoration::all(st.radius);
  return new DecoratedBox(content, d, {}, st.margin);
}

}  // namespace extra_skill_tile
