/*
 * Checks that the shared game widget builders produce the expected image layers, sizes, tints, fit
 * modes and box decorations. Each test builds a widget through shared_widgets or SharedGame, walks
 * its ImageView or DecoratedBox children, and compares source names and decoration fields with
 * fixed expectations. The KitTest fixture supplies helpers such as shown(). The wetstone test
 * first installs fake game data through KitGameData::install, because that icon reads its tint
 * from the installed colour list.
 */
#include <gtest/gtest.h>

#include "kit_test_support.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/wiki_assets.h"

namespace {

using GameIcons = KitTest;

// Each case pairs a level and gem count with the full expected layer list. The slot image number
// is not the level: level 6 uses slot2 and level 8 uses slot4. With a gem count of 0 the filled
// and jewel layers are left out.
TEST_F(GameIcons, FilledSlotLayers) {
  struct Case {
    int level, gem;
    std::vector<QString> layers;
  };
  const Case cases[] = {
      {0, 0, {"gameui/icon_slot0"}},
      {3,
       2,
       {"gameui/icon_slot3", "gameui/icon_slot3_filled2", "gameui/icon_jewel_filled2",
        "img_icon_item/img_icon_item_121"}},
      {6, 0, {"gameui/icon_slot2", "img_icon_item/img_icon_item_128"}},
      {8,
       4,
       {"gameui/icon_slot4", "gameui/icon_slot4_filled4", "gameui/icon_jewel_filled4",
        "img_icon_item/img_icon_item_128"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::unique_ptr<QWidget> slot(shared_widgets::buildFilledSlot(c.level, QColor(Qt::red), c.gem));
    std::vector<QString> names;
    // Names are collected in findChildren order, so the expected list fixes the layer order as
    // well as the set.
    for (const ImageView* v : slot->findChildren<ImageView*>()) names.push_back(v->sourceName());
    EXPECT_EQ(names, c.layers);
    EXPECT_EQ(slot->size(), QSize(32, 32));
    // The slot layers take the colour; the badge is drawn as it is.
    for (const ImageView* v : slot->findChildren<ImageView*>()) {
      // A tint is present exactly on the gameui layers. The img_icon_item badge has none, even
      // though red is passed in.
      EXPECT_EQ(v->tint().has_value(), v->sourceName().startsWith("gameui/"));
    }
    // Level 0 has no badge, so back() would be the slot image itself; the badge check only runs
    // for higher levels.
    if (c.level > 0) {
      auto* box = static_cast<LayerBox*>(slot.get());
      const QRectF badge = box->nominalRectOf(slot->findChildren<ImageView*>().back());
      // The 16-wide badge starting at x 18 ends at 34, which is 2 past the 32-wide slot.
      EXPECT_EQ(badge, QRectF(18, 3, 16, 16)) << "3 from the top, 2 beyond the right edge";
    }
  }
  // The plain slot icon is a single ImageView rather than a layer box, so it can be cast directly
  // and is sized 14 × 14.
  std::unique_ptr<QWidget> small(shared_widgets::buildSlotIcon(8));
  EXPECT_EQ(static_cast<ImageView*>(small.get())->sourceName(), "gameui/icon_slot4");
  EXPECT_EQ(small->size(), QSize(14, 14));
  // An empty slot with no colour, sized 20, still holds two image layers.
  std::unique_ptr<QWidget> empty(shared_widgets::buildEmptySlotIcon(5, std::nullopt, 20));
  EXPECT_EQ(empty->findChildren<ImageView*>().size(), 2u);
  EXPECT_EQ(empty->size(), QSize(20, 20));
}

// Each case maps an element number and weapon flag to one misc image. Element 0 gives the forbid
// icon drawn with fill; every other element uses cover. None of these images is tinted.
TEST_F(GameIcons, ElementArtianAndSexIcons) {
  struct Case {
    int element;
    bool weapon;
    const char* name;
  };
  const Case cases[] = {{0, false, "ui/icon_forbid"},
                        {3, true, "img_icon_misc/img_icon_misc_144"},
                        {3, false, "img_icon_misc/img_icon_misc_143"},
                        {4, true, "img_icon_misc/img_icon_misc_143"},
                        {7, false, "img_icon_misc/img_icon_misc_148"},
                        {9, true, "img_icon_misc/img_icon_misc_151"}};
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> icon(SharedGame::buildElementIcon(c.element, c.weapon));
    auto* view = static_cast<ImageView*>(icon.get());
    EXPECT_EQ(view->sourceName(), c.name);
    EXPECT_FALSE(view->tint());
    EXPECT_EQ(view->fit(), c.element == 0 ? ImageFit::fill : ImageFit::cover);
  }

  EXPECT_EQ(SharedGame::artianPartIconNumber(12345), 163);
  EXPECT_EQ(SharedGame::artianPartIconNumber(13366026), 164);
  EXPECT_EQ(SharedGame::artianPartIconNumber(1888600576), 166);
  // Unlike the element icons, the part icon comes back tinted.
  std::unique_ptr<QWidget> part(SharedGame::buildArtianPartIcon(99, 9));
  EXPECT_EQ(static_cast<ImageView*>(part.get())->sourceName(), "img_icon_item/img_icon_item_163");
  EXPECT_EQ(static_cast<ImageView*>(part.get())->tint()->rgba(), 0xFF2EC9E6u);

  // Value 2 yields a bare widget with no children instead of a StandardIconView.
  std::unique_ptr<QWidget> none(shared_widgets::buildSexIcon(2));
  EXPECT_FALSE(dynamic_cast<StandardIconView*>(none.get()));
  EXPECT_TRUE(none->findChildren<QWidget*>().isEmpty());
  std::unique_ptr<QWidget> male(shared_widgets::buildSexIcon(0));
  auto* m = dynamic_cast<StandardIconView*>(male.get());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->icon(), StandardIcon::male);
  EXPECT_EQ(m->color().rgb(), QColor(0x1E, 0x90, 0xFF).rgb());
  auto* f = dynamic_cast<StandardIconView*>(std::unique_ptr<QWidget>(shared_widgets::buildSexIcon(1)).get());
  ASSERT_TRUE(f);
}

// The fake data lists five colours, and the icon takes index 4. So "#4080c0" shows up as the
// opaque tint 0xFF4080C0.
TEST_F(GameIcons, WetstoneTakesGameColourFour) {
  auto data = std::make_shared<FakeGameData>();
  data->colours = {"#000", "#111", "#222", "#333", "#4080c0"};
  KitGameData::install(data);
  std::unique_ptr<QWidget> stone(shared_widgets::buildWetstoneIcon());
  auto* view = static_cast<ImageView*>(stone.get());
  EXPECT_EQ(view->sourceName(), "items/item_icon_6");
  EXPECT_EQ(view->tint()->rgba(), 0xFF4080C0u);
}

TEST_F(GameIcons, GroupTitleIsCentredTheSameWithAndWithoutAnIcon) {
  // Shows the title in a 600 × 42 window and returns where its centre is painted, along with the
  // window's middle (300).
  auto centreOfTitle = [](QWidget* trailing) {
    auto window = shown(SharedGame::buildGroupTitle("Title text", trailing), QSize(600, 42));
    auto* fit = static_cast<FitBox*>(window.get());
    OutlinedText* title = fit->findChild<OutlinedText*>();
    const QPoint inContent = title->mapTo(fit->child(), title->rect().center());
    // Where the title's centre is painted: content offset and scale of the box.
    const qreal x = (fit->width() - fit->child()->width() * fit->scale()) / 2 + inContent.x() * fit->scale();
    return std::pair<qreal, qreal>(x, fit->width() / 2.0);
  };
  auto* icon = new QWidget();
  const auto [withIcon, middle] = centreOfTitle(icon);
  const auto [without, middle2] = centreOfTitle(nullptr);
  // Adding a trailing icon must not move the title by more than one pixel, and the title must sit
  // at the window's middle.
  EXPECT_NEAR(withIcon, without, 1.0);
  EXPECT_NEAR(without, middle, 1.0);
  EXPECT_EQ(middle, middle2);
}

TEST_F(GameIcons, PanelsAndBoxes) {
  struct Case {
    int shape;
    std::array<qreal, 4> radii;
    int gap;
  };
  // Shapes 0 to 3 give all-round, first-two-round, square and last-two-round corners. The height
  // gap between window and box is 10 for shapes 0 and 3 and 3 for shapes 1 and 2.
  const Case cases[] = {
      {0, {10, 10, 10, 10}, 10}, {1, {10, 10, 0, 0}, 3}, {2, {0, 0, 0, 0}, 3}, {3, {0, 0, 10, 10}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    auto* child = new QWidget();
    child->setFixedHeight(20);
    auto window = shown(shared_widgets::buildGroupWidget(child, std::nullopt, true, c.shape), QSize(100, 60));
    auto* box = window->findChild<DecoratedBox*>();
    EXPECT_EQ(box->decoration().radii, c.radii);
    EXPECT_EQ(box->decoration().fill.rgba(), 0x60FFFFFFu);
    EXPECT_EQ(window->sizeHint().height() - box->sizeHint().height(), c.gap);
  }
  std::unique_ptr<QWidget> section(SharedGame::buildSection(new QWidget()));
  auto* s = static_cast<DecoratedBox*>(section.get());
  // A section is framed by a thin 0.6-wide border.
  EXPECT_EQ(s->decoration().borderWidth, 0.6);
  EXPECT_EQ(s->decoration().borderColor.rgba(), 0xFF2E1C08u);

  std::unique_ptr<QWidget> panel(SharedGame::buildGroupPanel(new QWidget(), new QWidget()));
  auto* p = static_cast<DecoratedBox*>(panel.get());
  // A group panel colours its sides separately: the first side white, the second grey.
  ASSERT_TRUE(p->decoration().sideColors);
  EXPECT_EQ((*p->decoration().sideColors)[0], QColor(Qt::white));
  EXPECT_EQ((*p->decoration().sideColors)[1], QColor(0x61, 0x61, 0x61));
  EXPECT_EQ(p->decoration().fill.rgba(), 0x40FFFFFFu);
}

}  // namespace
