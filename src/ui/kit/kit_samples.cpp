/*
 * Builds the kit's sample pages by name for screenshots: texts, game icons, every standard icon
 * and the listed asset images, plus the controls page and the layout pages built in their own
 * files. Most pages lay their views out on a translucent layer over the premium table background
 * of a StackBox; the standard icons page wraps its cells and scrolls instead, through
 * scrolledSamplePage. buildKitSample tries its own names first and hands any other name to
 * buildLayoutSample, so an unknown name gives nullptr.
 */
#include "ui/kit/kit_samples.h"

#include <QtCore/QFile>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/asset_paths.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_controls_sample.h"
#include "ui/kit/kit_layout_samples.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/kit/wiki_assets.h"
#include "ui/kit/wrap_box.h"

namespace {

// Two layers: the background image, then a translucent view holding `layout`, so the background
// shows between the sample views.
QWidget* page(QLayout* layout) {
  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableBGPremium());
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  content->setLayout(layout);
  stack->addLayer(content);
  return stack;
}

QWidget* sized(QWidget* w, int width, int height) {
  w->setFixedSize(width, height);
  return w;
}

// Eight apart, packed to the left by the closing stretch.
QHBoxLayout* row(std::initializer_list<QWidget*> views) {
  auto* layout = new QHBoxLayout();
  layout->setSpacing(8);
  for (QWidget* v : views) layout->addWidget(v);
  layout->addStretch();
  return layout;
}

QWidget* texts() {
  auto* column = new QVBoxLayout();
  column->setContentsMargins(12, 12, 12, 12);
  OutlinedText::Options big = shared_widgets::defaultOutline();
  big.style = AppTheme::cur().groupTitle;
  big.strokeColor = SharedColor::primaryColor;
  big.strokeWidth = 4;
  column->addLayout(row({shared_widgets::buildOutlinedText("Outlined text"),
                         shared_widgets::buildOutlinedText("Group title", big), SharedGame::buildTag("Tag"),
                         shared_widgets::buildSingleTag("Single tag"), SharedGame::buildBadge("3"),
                         SharedGame::buildBadge("")}));
  column->addWidget(SharedGame::buildMainButton("Main button", [] {}));
  column->addLayout(row({SharedGame::buildMainSubButton("Sub button", [] {}),
                         SharedGame::buildMainSubButton("A sub button that wraps", [] {}, 110),
                         SharedGame::buildTappableText("Tappable text")}));
  // Spacing 0 puts the three captioned radio buttons edge to edge; the middle one (i == 1) is
  // selected, and its caption uses the selected radio style.
  auto* segments = new QHBoxLayout();
  segments->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    auto* caption = new QLabel(QString("Seg %1").arg(i));
    const TextStyle style = AppStyleSetting::radioButton(i == 1);
    caption->setFont(style.font());
    caption->setStyleSheet("color:" + style.color->name(QColor::HexArgb));
    segments->addWidget(SharedGame::buildRadioButton(i, caption, i == 1, 70));
  }
  segments->addSpacing(10);
  // A fifth radio button, 10 apart from the others, with no caption and a width of 40.
  segments->addWidget(SharedGame::buildRadioButton(5, nullptr, false, 40));
  segments->addStretch();
  column->addLayout(segments);
  column->addWidget(SharedGame::buildRubyText(
      "<p style=\"font-size:14px\">HTML text with <b>bold</b>, <span style=\"color:#992046\">colour</span> "
      "and a "
      "<a href=\"app://wiki/\">link</a>.</p><p style=\"text-align:center;font-size:12\">centred line</p>"));
  column->addWidget(SharedGame::buildText("Auto-shrinking caption text that wraps at word boundaries"));
  column->addWidget(SharedGame::buildNone());
  column->addWidget(SharedGame::buildGroupTitle("Group title", nullptr));
  column->addWidget(shared_widgets::buildHorizontalDivider(new QLabel("divider")));
  column->addWidget(shared_widgets::buildSeparator());
  column->addStretch();
  return page(column);
}

QWidget* icons() {
  auto* column = new QVBoxLayout();
  column->setContentsMargins(12, 12, 12, 12);
  auto* weapons = new QHBoxLayout();
  for (int t = 0; t < 14; ++t)
    weapons->addWidget(sized(shared_wiki_widgets::buildWeaponIcon(t, t % 12), 36, 36));
  weapons->addStretch();
  column->addLayout(weapons);
  column->addLayout(row(
      {sized(shared_wiki_widgets::buildArmorIcon(0, 5, true), 40, 40),
       sized(shared_wiki_widgets::buildAmuletIcon(8), 36, 36),
       sized(shared_wiki_widgets::buildSetIcon(3), 36, 36), sized(SharedGame::buildElementIcon(0), 28, 28),
       sized(SharedGame::buildElementIcon(3), 28, 28), sized(SharedGame::buildArtianPartIcon(0, 10), 28, 28),
       shared_widgets::buildSexIcon(0), shared_widgets::buildSexIcon(1)}));
  auto* slotRow = new QHBoxLayout();
  // Slot levels 0 to 8, with the third value cycling 0 to 3.
  for (int level = 0; level <= 8; ++level)
    slotRow->addWidget(shared_widgets::buildFilledSlot(level, std::nullopt, level % 4));
  slotRow->addWidget(shared_wiki_widgets::buildSlots({3, 7, 0}));
  slotRow->addStretch();
  column->addLayout(slotRow);
  column->addWidget(SharedGame::buildGroupTitle("Panels", sized(shared_widgets::buildSlotIcon(2), 16, 16)));
  column->addWidget(SharedGame::buildGroupPanel(new QLabel("Group panel header"), new QLabel("body")));
  column->addWidget(SharedGame::buildSection(new QLabel("Section")));
  for (int shape : {1, 2, 3})
    column->addWidget(shared_widgets::buildGroupWidget(new QLabel(QString("shape %1").arg(shape)),
                                                       std::nullopt, true, shape));
  auto* presets = new QHBoxLayout();
  for (int id : {1, 5, 23, 40, 84})
    presets->addWidget(sized(shared_widgets::buildBuildIcon(id, 20 + id % 19), 32, 32));
  presets->addWidget(
      sized(shared_wiki_widgets::buildTitleIcon(shared_wiki_widgets::buildQuestIcon(1)), 56, 56));
  presets->addStretch();
  column->addLayout(presets);
  column->addStretch();
  return page(column);
}

QWidget* assets() {
  auto* grid = new QGridLayout();
  grid->setContentsMargins(8, 8, 8, 8);
  // The list is found relative to the assets root; when it cannot be opened, the names stay empty
  // and the page shows only its background.
  QFile list(AssetPaths::root() + "/../assetgen/kit_assets.list");
  QStringList names;
  if (list.open(QIODevice::ReadOnly))
    names = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
  int i = 0;
  for (const QString& name : names) {
    // JPEG entries are skipped without advancing `i`, so the grid has no holes.
    if (name.endsWith(".jpg")) continue;
    // Twenty images to a row: the 25th image shown (i == 24) goes to row 1, column 4.
    grid->addWidget(sized(SharedImage::getAssetImage(name), 32, 32), i / 20, i % 20);
    ++i;
  }
  return page(grid);
}

// Every standard icon at the sizes pages draw it, in the primary colour on parchment, then white on
// a primary square (the bands' and floating buttons' look) and crimson at 48. The cells wrap at the
// window's width and scroll, so a narrow window shows each one whole.
QWidget* standardIcons() {
  auto* cells = new WrapBox();
  for (int i = 0; i < kStandardIconCount; ++i) {
    const auto icon = static_cast<StandardIcon>(i);
    auto* cell = new QWidget();
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 1, 6, 1);
    line->setSpacing(4);
    // The icon's number, 18 wide so the icons line up from cell to cell.
    auto* name = new QLabel(QString::number(i));
    name->setFixedWidth(18);
    line->addWidget(name);
    const auto view = [icon](int size, const QColor& color) {
      auto* v = new StandardIconView(icon, size, color);
      v->setFixedSize(size, size);
      return v;
    };
    for (int size : {14, 16, 20, 24, 32})
      line->addWidget(view(size, SharedColor::primaryColor), 0, Qt::AlignCenter);
    BoxDecoration band;
    band.fill = SharedColor::primaryColor;
    band.radii = BoxDecoration::all(4);
    line->addWidget(new DecoratedBox(view(24, SharedColor::contrastColor), band, QMargins(4, 4, 4, 4)), 0,
                    Qt::AlignCenter);
    line->addWidget(view(48, SharedColor::primaryColorActive), 0, Qt::AlignCenter);
    // The cell is fixed at its natural size, so it is never squeezed below it when the cells wrap.
    cell->setFixedSize(cell->sizeHint());
    cells->add(cell);
  }
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(cells);
  // The stretch keeps the wrapped cells at the top when the page is taller than they are.
  column->addStretch(1);
  return scrolledSamplePage(content);
}

}  // namespace

// Stacks a scroll area over the premium table background. The area resizes `content` to its own
// width and never scrolls sideways, so content that wraps, such as the standard icons, wraps at
// the window's width and scrolls down.
QWidget* scrolledSamplePage(QWidget* content) {
  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableBGPremium());
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* scroller = new QScrollArea();
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Transparent backgrounds for the area and the view set into it, so the image underneath is not
  // painted over.
  scroller->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  scroller->setWidget(content);
  ThemedScrollBars::apply(scroller);
  stack->addLayer(scroller);
  return stack;
}

// The names buildKitSample answers to: its own five, then the layout pages' names.
QStringList kitSampleNames() {
  return QStringList{"kit.texts", "kit.icons", "kit.standard_icons", "kit.assets", "controls"} +
         layoutSampleNames();
}

QWidget* buildKitSample(const QString& name) {
  if (name == "kit.texts") return texts();
  if (name == "kit.icons") return icons();
  if (name == "kit.standard_icons") return standardIcons();
  if (name == "kit.assets") return assets();
  if (name == "controls") return buildControlsSample();
  return buildLayoutSample(name);
}
