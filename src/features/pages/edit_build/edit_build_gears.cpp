#include "features/pages/edit_build/edit_build_gears.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_build/gear_rows.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "features/pages/edit_build/gear_details_layout.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "ui/dialogs/dialogs.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/global_state.h"
#include "ui/shell/nav.h"
#include "ui/shell/view_registry.h"

namespace {

// A gear row of the build editor: the framed icon and the name line, below them, indented, the
// attributes, the decorations and an artian weapon's bar.
struct EditGearStyle {
  int frame = 32;
  int icon = 24;
  int check = 12;                    // the check mark on a filled slot's icon, and after a checked decoration
  QMargins namePadding{4, 0, 0, 0};  // the name line's
  int nameGap = 4;                   // between the name and its glyphs
  int nameLineHeight = 32;           // with a name of one line; a name that wraps makes it taller
  int nameLines = 2;                 // a gear or decoration name wider than its room wraps to these
  qreal nameStroke = tok::thickOutline;
  int glyph = 24;  // the talisman warning and the detail book
  int indent = 25;
  int belowGap = 6;  // between the attributes and the decorations
  int lineGap = 2;   // between the name line and what is below it, and between decorations
  int decorationIcon = 24;
  int decorationGap = 4;     // between a decoration's icon and its name
  int artianBarWidth = 128;  // the bar is half as high
  QMargins boxPadding{2, 2, 2, 2};
  QMargins boxMargin{1, 1, 1, 1};
  int rowGap = 2;  // between the gear rows
  // The switch between the main and the second weapon.
  int switchWidth = 135;  // a segment's
  int switchHeight = 36;
  qreal switchStroke = 0;  // the captions are not outlined
  QMargins switchPadding{0, 4, 0, 4};
};
constexpr EditGearStyle kEditGearStyle{};

}  // namespace

namespace edit_build {
namespace {

QColor nameColour(NameColour colour) {
  switch (colour) {
    case NameColour::templ:
      return palette::templateGreen;
    case NameColour::customArmour: {
      const QColor pink = SharedGame::afflictedColor().toHsl();
      return QColor::fromHslF(pink.hslHueF(), pink.hslSaturationF(),
                              std::min(1.0f, pink.lightnessF() + 0.2f));
    }
    case NameColour::contrast:
      break;
  }
  return kit_detail::validOr(SharedColor::contrastColor, palette::textOnDark);
}

QWidget* gearPicture(const GearRow& row) {
  using namespace shared_wiki_widgets;
  if (row.missingRow) return getAssetImage(QString());
  const bool weapon = row.weaponType >= 0;
  const int slot = static_cast<int>(row.slot);
  if (weapon) {
    return row.state == GearState::gear ? buildWeaponIcon(row.weaponType, row.rarity)
                                        : getAssetImage(getEmptyWeaponImageName(row.weaponType));
  }
  if (row.slot == UserBuild::kTalisman) {
    return row.state == GearState::empty ? getAssetImage(getEmptyGearImageName(slot))
                                         : buildAmuletIcon(row.rarity);
  }
  if (row.state != GearState::gear) return getAssetImage(getEmptyGearImageName(slot));
  return buildArmorIcon(slot, row.rarity, row.custom);
}

// The gear's picture on its frame, with the check mark of a filled slot; a tap removes the gear.
QWidget* gearIcon(PageSubEditBuild& page, const GearRow& row) {
  const EditGearStyle& st = kEditGearStyle;
  auto* box = new StackBox();
  box->setFixedSize(st.frame, st.frame);
  box->addBackground(SharedGame::strokeIconBg());
  QWidget* picture = gearPicture(row);
  picture->setFixedSize(st.icon, st.icon);
  box->addLayer(picture, Qt::AlignCenter);
  if (row.state != GearState::empty)
    box->addLayer(buildCheckMark(st.check), Qt::AlignRight | Qt::AlignBottom);
  const std::size_t slot = row.slot;
  auto* tap = new TapArea(box, [&page, slot] {
    UserBuild& build = *page.curBuild();
    if (slot == UserBuild::kMainWeapon || slot == UserBuild::kSecondWeapon) {
      build.weapon(slot).changeGear(0);
    } else if (slot == UserBuild::kTalisman) {
      build.talisman().changeGear(0);
    } else {
      build.armor(slot).reset();
    }
    page.buildChanged();
  });
  tap->setObjectName("gearIcon");
  return tap;
}

// A gear or decoration name: wider than its room, it wraps to a second line at the same size.
OutlinedText* outlined(const QString& text, const QColor& colour) {
  OutlinedText::Options options;
  options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  options.maxLines = kEditGearStyle.nameLines;
  options.strokeWidth = kEditGearStyle.nameStroke;
  options.strokeColor = SharedColor::primaryColor;
  options.style = AppTheme::cur().name.withColor(colour);
  auto* view = new OutlinedText(text, options);
  view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return view;
}

void confirmTalismanCopy(const std::string& url) {
  dialogs::showConfirm(text("loc_qyrn_talisman_not_exist_title", "您没有这个护石喔！"),
                       text("loc_qyrn_talisman_not_exist_info", "是否要将这个护石复制到我的护石里呢？"),
                       [url](int action) {
                         if (action == 1) Nav::navigate(url);
                       });
}

// The name, the talisman warning and the book of the detail link; a tap opens the chooser.
QWidget* nameLine(const GearRow& row) {
  const EditGearStyle& st = kEditGearStyle;
  auto* line = new QWidget();
  line->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(st.namePadding);
  layout->setSpacing(st.nameGap);
  OutlinedText* name = outlined(QString::fromStdString(row.name), nameColour(row.colour));
  name->setObjectName("gearName");
  layout->addWidget(name, 1);
  if (row.talismanWarning) {
    auto* warning =
        new TapArea(new StandardIconView(StandardIcon::warning, st.glyph, SharedColor::primaryColorActive),
                    [url = row.talismanCopyUrl] { confirmTalismanCopy(url); });
    warning->setObjectName("talismanWarning");
    layout->addWidget(warning);
  }
  if (row.detailLink) {
    QColor ink = SharedColor::primaryColor;
    ink.setAlpha(192);
    auto* book = new TapArea(new StandardIconView(StandardIcon::book, st.glyph, ink),
                             [url = *row.detailLink] { Nav::navigate(url); });
    book->setObjectName("gearBook");
    layout->addWidget(book);
  }
  auto* tap = new TapArea(line, [url = row.nameLineUrl] { Nav::navigate(url); });
  tap->setObjectName("gearNameLine");
  tap->setMinimumHeight(st.nameLineHeight);
  return tap;
}

std::optional<QColor> decorationColour(const DecorationRow& d) {
  if (d.kind == DecorationKind::templ) return palette::templateGreen;
  if (d.gameColour) return shared_widgets::getGameColorById(static_cast<int>(*d.gameColour));
  return std::nullopt;
}

// The narrowest width in which `name` shows whole in the lines a name may take (the kit's least
// wrap width), measured once per font and name: the same names come back on every rebuild.
// Interface thread only.
int leastNameWidth(const QString& name, const QFont& font) {
  static QHash<QString, int> known;
  const QString key = font.key() + QChar(0x1f) + name;
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  if (known.size() >= 1024) known.clear();
  const int width = leastWrapWidth(name, font, kEditGearStyle.nameLines);
  known.insert(key, width);
  return width;
}

// `text` with its trailing level ("Attack Boost 3") kept on the line of the word before it: a name
// that wraps never leaves its level alone on the second line.
QString levelKeptWithName(QString text) {
  const qsizetype at = trailingFigureAt(text);
  if (at > 0 && text[at - 1] == QLatin1Char(' ')) text[at - 1] = QChar::Nbsp;
  return text;
}

// One decoration: its slot's icon, its name and the check of a filled slot. `leastWidth` is set
// to the narrowest row in which the name shows whole.
QWidget* decorationRow(PageSubEditBuild& page, std::size_t slot, const DecorationRow& d, int& leastWidth) {
  const EditGearStyle& st = kEditGearStyle;
  auto* row = new QWidget();
  row->setObjectName("decoration_" + QString::number(d.index));
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::noMargins(layout);
  layout->setSpacing(kEditGearStyle.decorationGap);
  const int index = d.index;
  auto* icon = new TapArea(shared_widgets::buildFilledSlot(d.sizeCode, decorationColour(d), d.gemSize,
                                                           kEditGearStyle.decorationIcon),
                           [&page, slot, index] {
                             page.curBuild()->gears.at(slot)->gems.at(static_cast<std::size_t>(index)) = 0;
                             page.buildChanged();
                           });
  icon->setObjectName("decorationSlot");
  layout->addWidget(icon);
  const QColor ink =
      d.kind == DecorationKind::templ ? palette::templateGreen : nameColour(NameColour::contrast);
  OutlinedText* text = outlined(levelKeptWithName(QString::fromStdString(d.text)), ink);
  auto* name = new TapArea(text, [url = d.pickerUrl] { Nav::navigate(url); });
  name->setObjectName("decorationText");
  name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(name, 1);
  leastWidth = st.decorationIcon + st.decorationGap + leastNameWidth(text->text(), text->font());
  if (d.checked) {
    QWidget* check = buildCheckMark(st.check);
    check->setObjectName("decorationCheck");
    layout->addWidget(check);
    leastWidth += st.decorationGap + st.check;
  }
  return row;
}

// The artian bar of an artian weapon; a tap opens the artian editor on that slot.
QWidget* artianBar(PageSubEditBuild& page, const GearRow& row) {
  if (!ViewRegistry::artianBarSplit) return nullptr;
  UserWeaponData& weapon = page.curBuild()->weapon(row.slot);
  QWidget* bar = ViewRegistry::artianBarSplit(weapon.gearId, weapon.artianIds, nullptr);
  auto* fit = new FitBox(bar, FitBox::Mode::contain);
  fit->setFixedWidth(kEditGearStyle.artianBarWidth);
  fit->setFixedHeight(kEditGearStyle.artianBarWidth / 2);
  auto* tap = new TapArea(fit, [url = row.artianBarUrl] { Nav::navigate(url); });
  tap->setObjectName("artianBar");
  return tap;
}

// The attribute column the gear's data entry builds, or null.
QWidget* attributes(const UserBuild& build, const GearRow& row) {
  if (row.attributeEntry.empty()) return nullptr;
  const std::shared_ptr<DataEntry> entry = DataEntry::of(row.attributeEntry);
  if (!entry) return nullptr;
  const UserDataProtocol& gear = *build.gears.at(row.slot);
  try {
    if (row.attributeEntry == "customamulet") {
      UserTalisman talisman;
      talisman.fromGear(build.talisman());
      return entry->buildAttributes(talisman, entry->attributes(talisman));
    }
    const DataTDRow* table = Cache::getTableRowByIDSafely(row.attributeEntry, gear.gearId);
    if (table == nullptr) return nullptr;
    std::shared_ptr<const DataTDRow> combined;
    if (row.artian) combined = combineArtianDatarow(build.weapon(row.slot).artianIds, *table);
    const DataTDRow& shown = combined ? *combined : *table;
    return entry->buildAttributes(shown, entry->attributes(shown));
  } catch (const std::exception& e) {
    Logger::get("BuildEditor").warning(std::string("gear attributes: ") + e.what());
    return nullptr;
  }
}

}  // namespace

QWidget* buildWeaponSwitch(PageSubEditBuild& page) {
  auto selection = std::make_shared<std::vector<int>>(std::vector<int>{page.useMainWeapon() ? 0 : 1});
  const QString captions[] = {text("loc_qyrn_use_main_weapon", "主武器"),
                              text("loc_qyrn_use_sub_weapon", "副武器")};
  auto* group = new SharedRadioGroup(
      2,
      [captions](QWidget*, int index, int position, bool selected) {
        auto* caption = new OutlinedText(captions[index], [&] {
          OutlinedText::Options o;
          o.style = AppStyleSetting::radioButton(selected);
          o.strokeWidth = kEditGearStyle.switchStroke;
          return o;
        }());
        RadioButtonOptions options;
        options.height = kEditGearStyle.switchHeight;
        return SharedGame::buildRadioButton(position, caption, selected, kEditGearStyle.switchWidth, options);
      },
      selection, SharedRadioGroup::Rules{},
      [&page](int index, const std::vector<int>&) { page.setUseMainWeapon(index == 0); });
  group->setObjectName("weaponSwitch");
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kEditGearStyle.switchPadding);
  layout->addStretch(1);
  layout->addWidget(group);
  layout->addStretch(1);
  return row;
}

QWidget* buildGear(PageSubEditBuild& page, std::size_t slot) {
  const UserBuild& build = *page.curBuild();
  const int emptyType = static_cast<int>(AppPersist::readInt("wiki_list_weapon_type"));
  const std::shared_ptr<UserData> userData = UserData::current();
  const GearRow row =
      gearRow(build, slot,
              {emptyType, [userData](std::int64_t id) { return userData && userData->getTalisman(id); }});

  const EditGearStyle& st = kEditGearStyle;
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(content);
  kit_detail::noMargins(column);
  column->setSpacing(st.lineGap);
  auto* top = new QHBoxLayout();
  kit_detail::flush(top);
  top->addWidget(gearIcon(page, row));
  top->addWidget(nameLine(row), 1);
  column->addLayout(top);

  // Below the name line, indented: the attributes, the decorations, the artian bar; side by side
  // while the decorations keep the width their names need to show whole, else under each other.
  QWidget* attributeView = page.showAttributes() ? attributes(build, row) : nullptr;
  QWidget* bar = row.artian ? artianBar(page, row) : nullptr;
  if (attributeView || bar || !row.decorations.empty()) {
    auto* below = new GearDetailsLayout(st.belowGap);
    below->setContentsMargins(st.indent, 0, 0, 0);
    auto* decorations = new QWidget();
    decorations->setObjectName("gearDecorations");
    decorations->setAttribute(Qt::WA_TranslucentBackground);
    auto* list = new QVBoxLayout(decorations);
    kit_detail::noMargins(list);
    list->setSpacing(st.lineGap);
    int leastWidth = 0;
    // With the attributes shown the bar heads the decorations, else it stands on their right.
    if (bar && attributeView) {
      list->addWidget(bar);
      leastWidth = st.artianBarWidth;
    }
    for (const DecorationRow& d : row.decorations) {
      int least = 0;
      list->addWidget(decorationRow(page, slot, d, least));
      leastWidth = std::max(leastWidth, least);
    }
    list->addStretch(1);
    if (attributeView) {
      attributeView->setObjectName("gearAttributes");
      below->addFixed(attributeView);
    }
    below->addWidening(decorations, leastWidth);
    if (bar && !attributeView) below->addFixed(bar);
    column->addLayout(below);
  }

  BoxDecoration d;
  d.fill = palette::glassFaint;
  auto* box = new DecoratedBox(content, d, st.boxPadding, st.boxMargin);
  auto* tap = new TapArea(box, [url = row.boxUrl] { Nav::navigate(url); });
  tap->setObjectName("gearRow_" + QString::number(static_cast<int>(slot)));
  return tap;
}

QWidget* buildGears(PageSubEditBuild& page, bool divider) {
  auto* section = new QWidget();
  section->setObjectName("gearSection");
  section->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(section);
  kit_detail::noMargins(layout);
  layout->setSpacing(kEditGearStyle.rowGap);
  if (divider) layout->addWidget(buildDivider(text("loc_qyrn_gears", "装备")));
  layout->addWidget(buildWeaponSwitch(page));
  for (const std::size_t slot : shownSlots(page.useMainWeapon())) layout->addWidget(buildGear(page, slot));
  return section;
}

}  // namespace edit_build
