// Items, item recipes and colours.
#include "schema.h"

void addItemTables(std::vector<TableDef>& out) {
  // Ids, texts, rarity and icons come from each Item. Prices, stack caps and otomo caps are drawn
  // per cell.
  out.push_back(defineTable<Item>(
      "itemdata", [](const World& w) { return w.items; },
      {
          {"id", ColType::Int, [](const Item& i, ColCtx&) { return I(i.id); }},
          {"_RawName", ColType::Str, [](const Item& i, ColCtx&) { return S(textId("Item", "NAME", i.id)); }},
          {"_RawExplain", ColType::Str,
           [](const Item& i, ColCtx&) { return S(textId("Item", "EXP", i.id)); }},
          {"_TextType", ColType::Int, [](const Item& i, ColCtx&) { return I(i.textType); }},
          {"_Rare", ColType::Int, [](const Item& i, ColCtx&) { return rare(i.rarity); }},
          {"_BuyPrice", ColType::Int,
           [](const Item& i, ColCtx& c) {
             // The buy price is 0 with chance 0.2. Otherwise it scales with rarity: rarity 2 with
             // a draw of 100 gives 300.
             return I(c.rng.chance(0.2) ? 0 : (i.rarity + 1) * c.rng.range(20, 200));
           }},
          {"_SellPrice", ColType::Int,
           [](const Item& i, ColCtx& c) {
             // The sell price is 0 with chance 0.1, and is otherwise (rarity + 1) times a draw
             // from 5 to 50. It is drawn apart from the buy price.
             return I(c.rng.chance(0.1) ? 0 : (i.rarity + 1) * c.rng.range(5, 50));
           }},
          {"_MaxCount", ColType::Int,
           [](const Item&, ColCtx& c) {
             // The cap is always one of these five values.
             return I(c.rng.pick({10, 20, 50, 99, 999}));
           }},
          {"_OtomoMax", ColType::Int, [](const Item&, ColCtx& c) { return I(c.rng.range(0, 10)); }},
          {"_IconType", ColType::Int, [](const Item& i, ColCtx&) { return I(i.iconType); }},
          {"_EquipIcon", ColType::Int, [](const Item& i, ColCtx&) { return I(i.equipIcon); }},
          {"_IconColor", ColType::Int, [](const Item& i, ColCtx&) { return I(i.iconColor); }},
      }));
  // Each recipe row names its product, its input item list and the count, all read from the
  // ItemRecipe.
  out.push_back(defineTable<ItemRecipe>(
      "itemrecipe", [](const World& w) { return w.itemRecipes; },
      {
          {"id", ColType::Int, [](const ItemRecipe& r, ColCtx&) { return I(r.id); }},
          {"item_id", ColType::Int, [](const ItemRecipe& r, ColCtx&) { return I(r.product); }},
          {"item_ids", ColType::IntList, [](const ItemRecipe& r, ColCtx&) { return L(r.inputs); }},
          {"_Num", ColType::Int, [](const ItemRecipe& r, ColCtx&) { return I(r.num); }},
      }));
  // Colours: the row position is the colour id used by the other tables; the row ids differ from
  // it on purpose. Most are "#RRGGBB"; a few rows use the other accepted forms.
  out.push_back(defineTable<Idx>("colors", [](const World&) { return indexRows(40, 7001); },
                                 {
                                     {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id * 3); }},
                                     {"Colour 1", ColType::Str,
                                      [](const Idx& r, ColCtx& c) {
                                        // The three channels are drawn before the switch, so every
                                        // row uses three draws, even row 39, which returns a fixed
                                        // name.
                                        const int red = static_cast<int>(c.rng.range(0, 255)),
                                                  green = static_cast<int>(c.rng.range(0, 255)),
                                                  blue = static_cast<int>(c.rng.range(0, 255));
                                        // Forty bytes holds the longest form, "rgb(255,255,255)",
                                        // with room to spare.
                                        char buf[40];
                                        switch (r.i) {
                                          case 33:
                                            // Position 33 uses the short form: each channel is cut
                                            // to its high hex digit, so red 0xAB becomes "A".
                                            std::snprintf(buf, sizeof buf, "#%X%X%X", red >> 4, green >> 4,
                                                          blue >> 4);
                                            break;
                                          case 35:
                                            // Position 35 uses six hex digits with no leading '#'.
                                            std::snprintf(buf, sizeof buf, "%02X%02X%02X", red, green, blue);
                                            break;
                                          case 37:
                                            // Position 37 writes the channels in decimal.
                                            std::snprintf(buf, sizeof buf, "rgb(%d,%d,%d)", red, green, blue);
                                            break;
                                          case 39:
                                            // Position 39 returns a colour name and skips
                                            // snprintf.
                                            return S("teal");
                                          default:
                                            // Every other position uses "#RRGGBB" with upper-case,
                                            // zero-padded digits, so red 10 becomes "0A".
                                            std::snprintf(buf, sizeof buf, "#%02X%02X%02X", red, green, blue);
                                        }
                                        return S(buf);
                                      }},
                                 }));
}
