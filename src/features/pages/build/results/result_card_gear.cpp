/*
 * Builds the gear rows of a result card. Each row has a tap piece that opens gearUrl, a framed
 * icon picture, the name (over a band when the weapon is pinned), slot pictures for templates and
 * toggle pieces, plus the skills of a custom talisman. lookOf reads the gear's tables once into a
 * GearLook, which feeds both the icon and its picture key. Toggle taps edit BuildOption::preset's
 * exclusion and lock lists, or the page's pin, then rebuild GlobalState's refreshAll.
 */
#include "features/pages/build/results/result_card_gear.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <vector>

#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/weapon_row.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/results/card_parts.h"
#include "features/pages/build/results/card_pictures.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/results/result_card.h"
#include "features/pages/build/results/result_card_style.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/global_state.h"

namespace result_card {
namespace {

QColor customNameColor() {
  // Raises the lightness by 0.2, capped at 1, keeping hue, saturation and alpha; for example 0.5
  // becomes 0.7 and 0.9 becomes 1.0.
  QColor hsl = palette::afflicted.toHsl();
  hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::min<float>(1.0F, hsl.lightnessF() + 0.2F),
              hsl.alphaF());
  return hsl.toRgb();
}

// The key exclusions and locks hold: a piece of the user's own collection by its negated id.
std::int64_t gearKey(const GearData& gear) {
  // For example, a custom piece with userId 17 is keyed as -17.
  return gear.custom ? -gear.userId : gear.gearId;
}

// Defaults describe an empty slot; rarity stays 2 unless a table row supplies one.
struct GearLook {
  QString name;
  int rarity = 2;
  int weaponType = 0;
  bool empty = true;
  bool isTemplate = false;
  bool custom = false;
};

GearLook lookOf(const GearData* gear, std::size_t position) {
  GearLook look;
  if (!gear) {
    look.name = keyText("loc_qyrn_empty_slot", "[空位]");
    return look;
  }
  look.empty = false;
  look.custom = gear->custom;
  if (const auto* t = dynamic_cast<const GearTemplateData*>(gear);
      t && gear->gearDataType == GearData::kTemplate) {
    look.isTemplate = true;
    if (position == 6) {
      // A negative weapon type is raised to 0 before it is used.
      look.weaponType = static_cast<int>(std::max<std::int64_t>(0, t->weaponType));
      look.name = QString::fromStdString(
          Local::tr("loc_qyrn_weapontype_template",
                    {.args = FormatArgs{Local::getWeaponTypeName(t->weaponType)}, .def = "%s 武器通用模板"}));
    } else if (position == 5) {
      look.name = keyText("loc_qyrn_amulet_templates", "护石通用模板");
    } else {
      look.name = keyText("loc_qyrn_armor_templates", "防具通用模板");
    }
    return look;
  }
  if (gear->part == 6) {
    // A weapon with id 0 returns a non-empty look with no name.
    if (gear->gearId == 0) return look;
    if (const DataTDRow* row = summary_rows::weaponRow(gear->gearId)) {
      look.weaponType = static_cast<int>(WeaponRow::weaponType(*row));
      look.rarity = static_cast<int>(WeaponRow::rarity(*row));
      look.name = QString::fromStdString(Local::getWeaponName(gear->gearId, look.weaponType));
    }
  } else if (gear->part >= 0 && gear->part <= 4) {
    if (gear->gearId == 0) return look;
    if (const DataTDRow* row = summary_rows::armorRow(gear->gearId)) {
      look.rarity = static_cast<int>(ArmorRow::rarity(*row));
      look.name = QString::fromStdString(Local::getArmorName(gear->gearId));
    }
  } else if (gear->part == 5 && !gear->custom) {
    if (const DataTDRow* row = summary_rows::amuletRow(gear->gearId)) {
      look.rarity = static_cast<int>(AmuletRow::rarity(*row));
      look.name = QString::fromStdString(Local::getAmuletName(gear->gearId));
    }
  } else if (gear->part == 5) {
    const std::shared_ptr<UserData> user = UserData::current();
    // A talisman is looked up only when a current user exists and userId is not 0.
    const auto talisman = user && gear->userId != 0 ? user->getTalisman(gear->userId) : nullptr;
    if (talisman) {
      look.rarity = static_cast<int>(talisman->rarity);
      look.name = QString::fromStdString(Local::getTalismanName(talisman->rarity));
    }
  }
  return look;
}

QWidget* gearIcon(std::size_t position, const GearLook& look) {
  using namespace shared_wiki_widgets;
  if (position == 6) {
    // Empty slots use image index 6 for the weapon and 7 for the amulet, and the position number
    // for armour.
    if (look.empty) return getAssetImage(getEmptyGearImageName(6));
    if (look.isTemplate) return getAssetImage(getEmptyWeaponImageName(look.weaponType));
    return buildWeaponIcon(look.weaponType, look.rarity);
  }
  if (position == 5) {
    if (look.empty) return getAssetImage(getEmptyGearImageName(7));
    // An amulet template is drawn at rarity 2.
    return buildAmuletIcon(look.isTemplate ? 2 : look.rarity);
  }
  if (look.empty || look.isTemplate) return getAssetImage(getEmptyGearImageName(static_cast<int>(position)));
  return buildArmorIcon(static_cast<int>(position), look.rarity, look.custom);
}

// Removes the first occurrence of `key`, or appends it when absent.
void toggleIn(std::vector<std::int64_t>& list, std::int64_t key) {
  // Only the first match is removed, so a duplicate key would stay in the list.
  const auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) {
    list.erase(it);
  } else {
    list.push_back(key);
  }
}

// A toggle of a gear row (a cell, its glyph at the left, in the middle from top to bottom): its tap
// changes the conditions, then every card is built again.
int toggle(CardParts& parts, StandardIcon icon, bool ticked, const QString& name,
           std::function<void()> onTap) {
  Piece p;
  p.name = name;
  p.level = ticked ? 1 : 0;
  const QColor color = ticked ? SharedColor::primaryColorActive : SharedColor::inactiveColor;
  // The key holds the icon and the colour in hex, so each ticked or unticked colour per icon is
  // painted once and shared across cards.
  const QString key = QStringLiteral("toggle|%1|%2").arg(static_cast<int>(icon)).arg(color.rgba(), 0, 16);
  p.paint = [icon, color, key](QPainter& painter, const QRect& r) {
    const int glyph = st::resultCard.glyph;
    // The glyph is centred in a cell-high band, not in `r`'s height. For example, a 32 px cell
    // with a 20 px glyph sits 6 px down.
    const QRect at(r.x(), r.y() + (st::resultCard.cell - glyph) / 2, glyph, glyph);
    card_pictures::paintShared(painter, at, key, [icon, color, glyph](QPainter& q) {
      paintStandardIcon(q, QRectF(0, 0, glyph, glyph), icon, color);
    });
  };
  p.action = [onTap = std::move(onTap)] {
    // The conditions change first, then every card is rebuilt so all of them show the new state.
    onTap();
    GlobalState::instance().refreshAll.rebuild();
  };
  return parts.add(std::move(p));
}

// The toggles of a row side by side in a box as high as the row, each in its middle. The box may
// get more than their width: the room left is shared out around them as a box layout of fixed
// views shares it.
void addToggles(CardParts& parts, QHBoxLayout& line, const std::vector<int>& toggles) {
  const int cell = st::resultCard.cell;
  const QSize size(cell * static_cast<int>(toggles.size()), cell);
  const QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  line.addItem(parts.leaf(CardLayoutItem::ofView(size, size, policy, size), [&view = parts.view(), toggles,
                                                                             size, cell](const QRect& r) {
    // Spare width is split into n+1 equal gaps. For example, 2 toggles of 32 px in 94 px leave 30
    // px, so the gaps are 10 px. The toggles then start at 10 and 52, and each is centred
    // vertically in `r`.
    const int extra = std::max(0, r.width() - size.width()) / (static_cast<int>(toggles.size()) + 1);
    int x = r.x() + extra;
    for (const int t : toggles) {
      view.piece(t).rect = QRect(x, r.y() + (r.height() - cell) / 2, cell, cell);
      x += cell + extra;
    }
  }));
}

void gearToggles(CardParts& parts, QHBoxLayout& line, const GearData& gear, std::size_t position) {
  SimulatorPreset& preset = BuildOption::preset();
  const std::int64_t key = gearKey(gear);
  const QString row = QStringLiteral("gear%1/").arg(position);
  // The talisman row (position 5) uses its own exclusion list; every other position uses the
  // armour list.
  std::vector<std::int64_t>& excluded = position == 5 ? *preset.excludeTalisman : *preset.excludeArmor;
  const bool isExcluded = std::find(excluded.begin(), excluded.end(), key) != excluded.end();
  const int exclude = toggle(parts, StandardIcon::removeCircle, isExcluded, row + "exclude", [position, key] {
    SimulatorPreset& p = BuildOption::preset();
    toggleIn(position == 5 ? *p.excludeTalisman : *p.excludeArmor, key);
  });
  // A position beyond the lock list counts as unlocked. A tap sets the slot to this gear's key,
  // replacing any other lock, or to 0 to release it.
  const bool locked = position < preset.lockGear->size() && (*preset.lockGear)[position] == key;
  const int lock = toggle(parts, StandardIcon::pushPin, locked, row + "lock", [position, key] {
    std::vector<std::int64_t>& locks = *BuildOption::preset().lockGear;
    if (position >= locks.size()) return;
    locks[position] = locks[position] == key ? 0 : key;
  });
  addToggles(parts, line, {exclude, lock});
}

void weaponToggles(CardParts& parts, QHBoxLayout& line, PageBuildResults& page,
                   const std::shared_ptr<GearBuildSummary>& result, const GearData& gear, bool isTemplate) {
  SimulatorPreset& preset = BuildOption::preset();
  std::vector<int> toggles;
  // The pin toggle is always present; exclude and lock are added only for a real weapon.
  toggles.push_back(toggle(parts, StandardIcon::syncAlt, page.syncWeapon(), "gear6/pin",
                           [page = QPointer<PageBuildResults>(&page), result] {
                             if (page) page->togglePin(result);
                           }));
  if (!isTemplate) {
    const std::int64_t id = gear.gearId;
    const auto& excluded = *preset.excludeWeapon;
    toggles.push_back(toggle(parts, StandardIcon::removeCircle,
                             std::find(excluded.begin(), excluded.end(), id) != excluded.end(),
                             "gear6/exclude", [id] { toggleIn(*BuildOption::preset().excludeWeapon, id); }));
    const auto& weapon = *preset.weapon;
    // A weapon counts as locked when weapon[0] is 0 and weapon[1] is its id; the tap sets that
    // form, or clears weapon[1].
    const bool locked = weapon.size() >= 2 && weapon[0] == 0 && weapon[1] == id;
    toggles.push_back(toggle(parts, StandardIcon::pushPin, locked, "gear6/lock", [id] {
      std::vector<std::int64_t>& w = *BuildOption::preset().weapon;
      if (w.size() < 2) return;
      w[0] = 0;
      w[1] = w[1] == id ? 0 : id;
    }));
  }
  addToggles(parts, line, toggles);
}

}  // namespace

void addGearRow(CardParts& parts, QVBoxLayout& column, PageBuildResults& page,
                const std::shared_ptr<GearBuildSummary>& result, std::size_t position) {
  // The pin applies only to the weapon row, whose gear then comes from the pinned summary.
  const bool pinned = position == 6 && page.syncWeapon();
  const GearBuildSummary& shown = pinned ? *page.syncSummary() : *result;
  const GearData* gear = shown.build.gears[position].get();
  const GearLook look = lookOf(gear, position);
  const QString row = QStringLiteral("gear%1").arg(position);

  Piece tap;
  tap.name = row;
  // The URL is fixed when the card is built; with no gear, the tap opens an empty address.
  tap.action = [url = gear ? result_card::gearUrl(*gear, position) : std::string()] { openUrl(url); };
  const int tapPiece = parts.add(std::move(tap));

  const ResultCardStyle& st = st::resultCard;
  QVBoxLayout* rowColumn = parts.column(column, st.rowLineGap, tapPiece);
  auto* line = new QHBoxLayout();
  kit_detail::noMargins(line);
  line->setSpacing(st.rowGap);
  rowColumn->addLayout(line);
  // The key lists every GearLook field that gearIcon reads, so gears that look alike share one
  // picture.
  const QImage icon = framedPicture(
      QStringLiteral("gear|%1|%2|%3|%4|%5|%6")
          .arg(position)
          .arg(look.empty)
          .arg(look.isTemplate)
          .arg(look.weaponType)
          .arg(look.rarity)
          .arg(look.custom),
      [&] { return gearIcon(position, look); }, &SharedGame::strokeIconBg, st.gearIcon, st.cell);
  line->addItem(parts.leaf(CardLayoutItem::fixed({st.gearIcon, st.gearIcon}), parts.picture(icon)));

  QColor nameColor = SharedColor::contrastColor;
  if (look.isTemplate) {
    nameColor = palette::templateGreen;
  } else if (look.custom) {
    nameColor = customNameColor();
  }
  OutlinedText::Options o;
  o.strokeWidth = st.nameStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().name.withColor(nameColor);
  Hints nameHints = CardParts::textHints(look.name, o);
  if (pinned) {
    // The pin's band (across the name's room) under the name.
    const QString bandKey = QStringLiteral("band|") + themeKey();
    Piece band;
    band.name = "pinnedBand";
    band.paint = [bandKey](QPainter& painter, const QRect& r) {
      painter.drawImage(r.topLeft(), card_pictures::picture(bandKey, r.size(), [] {
                          auto* box = new StackBox();
                          QWidget* bg = SharedGame::strokeLineBgSync();
                          bg->setFixedHeight(st::resultCard.pinnedBand);
                          box->addLayer(bg, Qt::AlignVCenter);
                          return box;
                        }));
    };
    const int bandPiece = parts.add(std::move(band));
    const int name = parts.text(look.name, o, row + "/gearName");
    // The name's room is at least the band's height, so the band fits under it.
    nameHints.hint.setHeight(std::max(nameHints.hint.height(), st.pinnedBand));
    nameHints.minimum.setHeight(std::max(nameHints.minimum.height(), st.pinnedBand));
    line->addItem(parts.leaf(nameHints, [&view = parts.view(), bandPiece, name](const QRect& r) {
      view.piece(bandPiece).rect = r;
      view.piece(name).rect = r;
    }));
  } else {
    line->addItem(parts.leaf(nameHints, parts.text(look.name, o, row + "/gearName")));
  }
  // Item 1 is the name, so it takes the spare width; the icon is item 0.
  line->setStretch(1, 1);

  if (gear && look.isTemplate) {
    for (std::size_t i = 0; i < 3; ++i) {
      const auto size = static_cast<int>(gear->slotLevel[i]);
      // A slot of type 1 with a size above 0 is shown 4 higher. For example, size 2 becomes 6,
      // which gets its own picture key.
      const int shownSize = size + (gear->slotType[i] == 1 && size > 0 ? 4 : 0);
      const QImage slot = framedPicture(
          QStringLiteral("slot|%1").arg(shownSize),
          [&] { return shared_widgets::buildFilledSlot(shownSize, std::nullopt, 0, st.glyph); },
          &SharedGame::strokeIconBg, st.cell, st.glyph);
      line->addItem(parts.leaf(CardLayoutItem::fixed({st.cell, st.cell}), parts.picture(slot)));
    }
  }
  if (gear) {
    if (position == 6) {
      // When pinned, the pin toggle receives the pinned summary; togglePin releases a set pin
      // whatever it is given.
      weaponToggles(parts, *line, page, pinned ? page.syncSummary() : result, *gear, look.isTemplate);
    } else if (look.isTemplate) {
      // Armour and amulet templates get an empty space instead of toggles.
      line->addSpacing(st.templateRoom);
    } else {
      gearToggles(parts, *line, *gear, position);
    }
  }

  // Each skill of a custom talisman gets its own indented line; skill id 0 is skipped.
  if (gear && position == 5 && gear->custom) {
    for (const auto& [skill, level] : gear->skills) {
      if (skill == 0) continue;
      auto* skillLine = new QHBoxLayout();
      skillLine->setContentsMargins(st.templateRoom, 0, 0, 0);
      skillLine->setSpacing(st.rowGap);
      const DataTDRow* skillRow = summary_rows::skillRow(skill);
      skillLine->addItem(
          parts.leaf(CardLayoutItem::fixed({st.cell, st.cell}), parts.picture(skillIcon(skillRow))));
      const QString caption = skillCaption(skill, level);
      skillLine->addItem(
          parts.leaf(CardParts::textHints(caption, boldOptions()), parts.text(caption, boldOptions())));
      skillLine->setStretch(1, 1);
      rowColumn->addLayout(skillLine);
    }
  }
}

}  // namespace result_card
