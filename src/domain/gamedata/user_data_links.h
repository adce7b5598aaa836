// What the user data asks of its neighbours in the game-data layer: localised texts, the index
// from skills to the user's talismans, and the decoration table. The game-data cache passes its
// own when it creates the user data; this base answers with default texts, no index and no
// decorations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class DataTD;
class UserData;

class UserDataLinks {
 public:
  using DecorationVisitor = std::function<void(std::int64_t id, std::int64_t rarity)>;

  virtual ~UserDataLinks() = default;

  // The localised text of `key`, `defaultText` when no table holds it.
  virtual std::string tr(const std::string& key, const std::string& defaultText) const { return defaultText; }
  // The user's talisman list was replaced: rebuild whatever is indexed by it.
  virtual void userTalismansChanged(const UserData& userData) {}
  // Calls `visit` with the id and rarity of every decoration, in table order.
  virtual void forEachDecoration(const DecorationVisitor& visit) const {}

  // The decorations of a decoration table ("accessorydata"): rarity 18 − `_Rare`; a row without
  // an integer `_Rare` is left out.
  static void forEachDecorationOf(const DataTD& table, const DecorationVisitor& visit);
};
