/*
 * Builds the shared pieces of the option cards: the main-style button and the gear line, an icon
 * box beside a name. faceOf picks a line's icon and name from the gear kind, the id and
 * GearItemOptions, reading game tables through Cache and the user's own talismans through
 * Cache::ud. buildOptionGearItem lays these out, turning a tap on the icon into removeCallback and
 * a tap on the name into the select callback. mainStyleButton measures its caption against the
 * card's button width and falls back to a two-line WrappedCaption when one line gets cut off.
 */
#include "features/pages/build/options/build_options.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "features/pages/build/options/option_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"

namespace build_options {

namespace {

QWidget* fixed(QWidget* view, int w, int h) {
  // Sets a fixed size and hands back the same view, so sizing can be written inline.
  view->setFixedSize(w, h);
  return view;
}

// The empty-slot picture of a gear kind (the weapon type's for a weapon).
QWidget* emptyPicture(int gearKind, int weaponType) {
  // Kinds 5 and 6 take the empty picture of the weapon type; every other kind takes its own empty
  // gear picture.
  const QString name = gearKind == 6 || gearKind == 5
                           ? shared_wiki_widgets::getEmptyWeaponImageName(weaponType)
                           : shared_wiki_widgets::getEmptyGearImageName(gearKind == 7 ? 7 : gearKind);
  return shared_wiki_widgets::getAssetImage(name);
}

struct Face {
  QWidget* icon = nullptr;  // none: an empty box
  QString name;
  // Set only by the template cases; buildOptionGearItem turns such a name green.
  bool isTemplate = false;
};

// The icon and the name of a line, by the first case that applies.
Face faceOf(int gearKind, std::int64_t id, const GearItemOptions& options) {
  const auto tr = [](const char* key, const char* def) {
    return QString::fromStdString(Local::tr(key, {.def = def}));
  };
  // Id 0 comes before every other case: the empty picture and the empty-slot caption, whether or
  // not templateSlots is set.
  if (id == 0) return {emptyPicture(gearKind, options.weaponType), tr("loc_qyrn_empty_slot", "[空位]")};
  // Any other id with templateSlots present gives the template face, so callers pass a non-zero id
  // such as −1 to reach it. Kind 6 names the weapon type; all other kinds share the armour
  // template name.
  if (options.templateSlots) {
    if (gearKind == 6) {
      const std::string type = Local::getWeaponTypeName(options.weaponType);
      return {emptyPicture(6, options.weaponType),
              QString::fromStdString(Local::tr("loc_qyrn_weapontype_template",
                                               {.args = FormatArgs{type}, .def = "%s 武器通用模板"})),
              true};
    }
    return {emptyPicture(gearKind, 0), tr("loc_qyrn_armor_templates", "防具通用模板"), true};
  }
  if (gearKind == 5 || gearKind == 6) {
    // The weapons table is read only for a positive id that maps to a known weapon type. Otherwise
    // a positive id shows the empty weapon picture with no name, and a negative one shows no icon.
    const bool typed = weaponTypeIndexOfId(id) >= 0 && weaponTypeIndexOfId(id) < kWeaponTypeCount;
    if (DataTDRow* row = id > 0 && typed ? Cache::getTableRowByIDSafely("weapons", id) : nullptr) {
      // The icon and the name take the type and rarity from the row, not from options.weaponType.
      const auto type = static_cast<int>(WeaponRow::weaponType(*row));
      return {shared_wiki_widgets::buildWeaponIcon(type, static_cast<int>(WeaponRow::rarity(*row))),
              QString::fromStdString(Local::getWeaponName(id, type))};
    }
    return {id > 0 ? emptyPicture(6, options.weaponType) : nullptr, {}};
  }
  if (gearKind == 7) {
    // A negative id stands for the user's own talisman −id. Without user data, or without such a
    // talisman, the face is empty: no icon and no name.
    if (id < 0) {
      const std::shared_ptr<UserTalisman> talisman = Cache::ud ? Cache::ud->getTalisman(-id) : nullptr;
      if (!talisman) return {};
      return {shared_wiki_widgets::buildAmuletIcon(static_cast<int>(talisman->rarity)),
              QString::fromStdString(Local::getTalismanNameBySkills(*talisman))};
    }
    // A positive id is read from the amuletdata table. An unknown id gets the empty talisman
    // picture and no name.
    if (DataTDRow* row = Cache::getTableRowByIDSafely("amuletdata", id)) {
      return {shared_wiki_widgets::buildAmuletIcon(static_cast<int>(AmuletRow::rarity(*row))),
              QString::fromStdString(Local::getAmuletName(id))};
    }
    return {emptyPicture(7, 0), {}};
  }
  // All other kinds read armordata. A negative id gives an empty face, and an unknown id gives the
  // empty picture of its kind, with negative kinds drawn as kind 0.
  if (id < 0) return {};
  if (DataTDRow* row = Cache::getTableRowByIDSafely("armordata", id)) {
    return {shared_wiki_widgets::buildArmorIcon(gearKind, static_cast<int>(ArmorRow::rarity(*row))),
            QString::fromStdString(Local::getArmorName(id))};
  }
  return {emptyPicture(gearKind < 0 ? 0 : gearKind, 0), {}};
}

// A caption wrapped at a width of its own: it asks for that width and the height of its lines
// there, as a box layout asks a view for one size.
class WrappedCaption : public AutoSizeText {
 public:
  WrappedCaption(const QString& text, const Options& options, int width)
      : AutoSizeText(text, options), width_(width) {}
  // Reports its set width and the height its text needs at that width, so the box layout reserves
  // exactly that room: e.g. width 120 with two lines gives 120 by the two-line height.
  QSize sizeHint() const override { return {width_, heightForWidth(width_)}; }

 private:
  int width_;
};

QWidget* templateSlotIcon(int slotLevel) {
  // A slot picture on the stroked background, sized as in the gear line, for the template slots
  // that follow the name.
  auto* box = new StackBox();
  box->addLayer(SharedGame::strokeIconBg());
  box->addLayer(fixed(shared_wiki_widgets::getAssetImage(shared_wiki_widgets::slotImageName(slotLevel)),
                      st::optionGear.slotIcon, st::optionGear.slotIcon),
                Qt::AlignCenter);
  return fixed(box, st::optionGear.slotFrame, st::optionGear.slotFrame);
}

}  // namespace

QWidget* mainStyleButton(std::function<void()> onPressed, const QString& label) {
  AutoSizeText::Options text;
  text.style = AppTheme::cur().button;
  text.maxLines = 1;
  text.minFontSize = st::optionCard.captionMinTextPx;
  text.alignment = Qt::AlignCenter;
  text.textAlign = TextAlign::center;
  auto* caption = new AutoSizeText(label, text);
  // What the button puts around its caption.
  const int chrome = MainStylePushButton({}, new QWidget()).sizeHint().width();
  const int room = st::optionCard.buttonMaxWidth - chrome;
  int maxWidth = st::optionCard.buttonMaxWidth;
  // For example, with buttonMaxWidth 200 and a chrome of 40, the caption must fit in 160 pixels.
  if (caption->shownBlock(QSize(room, QWIDGETSIZE_MAX), false).truncated) {
    // Too long for one line even at the least size: two lines at the full size, the button as
    // wide as they need.
    QFont font = caption->textFont();
    // The wrapped caption starts from the full starting size, not the shrunk one.
    font.setPixelSize(caption->startPixelSize());
    // The one-line caption has not been handed to any widget yet, so it is deleted here before its
    // replacement is made.
    delete caption;
    text.maxLines = 2;
    // Its fixed width comes from leastWrapWidth for two lines in that font.
    caption = new WrappedCaption(label, text, leastWrapWidth(label, font, text.maxLines));
    // The limit only grows: e.g. a wrapped caption 180 wide with a chrome of 40 lifts 200 to 220,
    // while one 150 wide keeps 200.
    maxWidth = std::max(maxWidth, caption->sizeHint().width() + chrome);
  }
  caption->setObjectName("buttonCaption");
  auto* button = new MainStylePushButton(std::move(onPressed), caption);
  button->setMaximumWidth(maxWidth);
  return button;
}

QWidget* buildMainStyleButton(std::function<void()> onPressed, const QString& label) {
  QWidget* button = mainStyleButton(std::move(onPressed), label);
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st::optionCard.buttonMargin);
  layout->addStretch(1);
  // A stretch of 100 against 1 on each side gives nearly all spare width to the button, up to its
  // maximum. Beyond that the two side stretches split the rest and centre it.
  layout->addWidget(button, 100);
  layout->addStretch(1);
  return row;
}

QWidget* buildOptionGearItem(int gearKind, std::int64_t id, SelectCallback selectCallback,
                             const GearItemOptions& options) {
  const OptionGearStyle& st = st::optionGear;
  const Face face = faceOf(gearKind, id, options);

  auto* iconBox = new StackBox();
  iconBox->addLayer(SharedGame::strokeIconBg());
  if (face.icon) iconBox->addLayer(fixed(face.icon, st.icon, st.icon), Qt::AlignCenter);
  // Every non-zero id gets the ticked check box, including negative ids and the −1 of a template
  // line. Only the empty slot has none.
  if (id != 0)
    iconBox->addLayer(fixed(new SharedCheckBox(true), st.check, st.check), Qt::AlignRight | Qt::AlignBottom);
  fixed(iconBox, st.frame, st.frame);
  auto* iconTap = new TapArea(iconBox, options.removeCallback);
  iconTap->setObjectName("gearRemove");

  OutlinedText::Options nameStyle;
  nameStyle.strokeWidth = st.nameStroke;
  nameStyle.strokeColor = SharedColor::primaryColor;
  nameStyle.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // Template faces draw the name in the template green, all others in the contrast colour, each
  // outlined in the primary colour.
  nameStyle.style =
      AppTheme::cur().label.withColor(face.isTemplate ? palette::templateGreen : SharedColor::contrastColor);
  auto* name = new OutlinedText(face.name, nameStyle);
  name->setObjectName("gearName");
  auto* nameRow = new QWidget();
  nameRow->setAttribute(Qt::WA_TranslucentBackground);
  auto* nameLayout = new QHBoxLayout(nameRow);
  kit_detail::noMargins(nameLayout);
  nameLayout->setSpacing(st.slotsGap);
  nameLayout->addWidget(name);
  // Template lines follow the name with one slot picture per slot level.
  if (options.templateSlots) {
    for (const int level : *options.templateSlots) nameLayout->addWidget(templateSlotIcon(level));
  }
  nameLayout->addStretch(1);
  nameRow->setFixedHeight(st.frame);
  // The name tap hands the line's id to the callback as the mark, or no mark for an empty line.
  // Without a callback it does nothing.
  auto* nameTap = new TapArea(nameRow, [selectCallback = std::move(selectCallback), id] {
    if (!selectCallback) return;
    selectCallback(id != 0 ? std::optional<std::int64_t>(id) : std::nullopt);
  });
  nameTap->setObjectName("gearSelect");

  auto* line = new QWidget();
  line->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(st.nameGap);
  layout->addWidget(iconTap);
  // The name area takes all spare width, so the icon box keeps its fixed frame size at the left.
  layout->addWidget(nameTap, 1);
  return line;
}

}  // namespace build_options
