// The keyword search of a list: keeps the rows whose search text holds the keyword's characters
// in order, ignoring case (fuzzy::contains). A row's search text is more than its name (second
// language, pinyin and zhuyin, id, skills…); each list composes it in `processor`, and building it
// is costly, so it is built once per row and kept in one cache that every list shares.
//
// The cache lives until the game-data cache is rebuilt (`Cache::resetCache`). Because it is
// shared, the first list that searches a row fixes that row's text for every list until then: a
// chooser that composes the text differently from the wiki list of the same table uses the wiki
// list's text when the wiki list searched first, and the reverse.
//
// Plain C++; interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "domain/filters/filter.h"

class ListDelegate;

class KeywordFilter : public Filter {
 public:
  explicit KeywordFilter(ListDelegate* owner) : delegate(owner) {}

  // The current keyword; "" after construction and reset. `filterOn` only tells that an address
  // gave the keyword: the keyword applies whether it is on or not.
  std::string keyword;
  // The list that owns the filter.
  ListDelegate* delegate;

  // The rows whose search text matches the keyword, in input order; the empty keyword keeps
  // every row. Texts are taken from the cache, or made by the filtering list's processor (the
  // owner's when `list` is none) and kept.
  ListRows apply(const ListRows& rows, const ListDelegateBase* list) const override;
  void reset() override;
  std::string_view filterKey() const override { return "keyword"; }

  // The search texts of rows, shared by every list. Rows of the game-data cache's tables are
  // kept by identity (they live until the cache is reset, which empties this too). Copies (a
  // craft weapon's merged row) and the user's objects (saved talismans) are kept by table word
  // and id instead, so a freed object whose address is reused never hands out another's text.
  class SearchTexts {
   public:
    struct Text {
      std::string text;       // as composed
      std::u16string folded;  // lowered once, for matching
    };
    // The kept text of `row`, or null. `tableWord` names the table of copies and user objects
    // (the filtering list's sub type or main type); rows of the cache ignore it.
    const Text* find(const EntryRow& row, std::string_view tableWord) const;
    const Text& store(const EntryRow& row, std::string_view tableWord, std::string text);
    void clear();
    std::size_t size() const { return byIdentity_.size() + byId_.size(); }

   private:
    static bool isTableRow(const EntryRow& row);
    std::unordered_map<const void*, Text> byIdentity_;
    std::map<std::pair<std::string, std::int64_t>, Text> byId_;
  };
  static SearchTexts& cachedSearchStrings();
};
