/*
 * Implements the keyword filter and its search-text cache, which every list shares. apply picks
 * the filtering list (or else the owner), derives a table word from its sub or main type, and
 * looks up each row's text in the single static SearchTexts. On a miss it asks the list's
 * processor for the text, folds it once and stores it. Table rows are keyed by their address,
 * while copies and user talismans are keyed by table word and id. The cache is emptied only
 * through the reset registered at start-up.
 */
#include "domain/wiki/lists/keyword_filter.h"

#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/custom_td_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/lists/list_delegate.h"

namespace {

// The table word under which a user's talismans are kept.
constexpr std::string_view kTalismanWord = "customamulet";

// The list's search text of a row; a row whose data breaks an accessor's contract is searched by
// nothing (one log line) rather than ending the keystroke.
std::string searchText(const ListDelegate& list, const EntryRow& row) {
  // A throwing processor yields an empty text, and apply stores that empty text, so the row
  // matches no keyword until the cache is cleared.
  try {
    return list.processor(row, list);
  } catch (const std::exception& e) {
    Logger::get("KeywordFilter").warning("no search text for " + std::to_string(row.id()) + ": " + e.what());
    return {};
  }
}

}  // namespace

bool KeywordFilter::SearchTexts::isTableRow(const EntryRow& row) {
  const DataTDRow* table = row.tableRow();
  // A row counts as a table row only if it points to a table row that is not a CustomTDRow. Merged
  // copies and user objects are keyed by id instead.
  return table != nullptr && dynamic_cast<const CustomTDRow*>(table) == nullptr;
}

const KeywordFilter::SearchTexts::Text* KeywordFilter::SearchTexts::find(const EntryRow& row,
                                                                         std::string_view tableWord) const {
  if (isTableRow(row)) {
    const auto it = byIdentity_.find(row.tableRow());
    return it == byIdentity_.end() ? nullptr : &it->second;
  }
  // Talismans always use their own word, whichever list is filtering, so a saved talisman has one
  // cache entry shared across lists.
  const std::string_view word = row.talisman() ? kTalismanWord : tableWord;
  const auto it = byId_.find({std::string(word), row.id()});
  return it == byId_.end() ? nullptr : &it->second;
}

const KeywordFilter::SearchTexts::Text& KeywordFilter::SearchTexts::store(const EntryRow& row,
                                                                          std::string_view tableWord,
                                                                          std::string text) {
  Text kept;
  // Folding happens once per stored row, not once per keystroke; matching compares against this
  // folded UTF-16 form.
  kept.folded = fuzzy::fold(fuzzy::utf16(text));
  kept.text = std::move(text);
  // insert_or_assign overwrites any earlier entry under the same key and returns a reference to
  // the stored text. That reference stays valid because neither map moves its values when new
  // entries are added.
  if (isTableRow(row)) return byIdentity_.insert_or_assign(row.tableRow(), std::move(kept)).first->second;
  const std::string_view word = row.talisman() ? kTalismanWord : tableWord;
  return byId_.insert_or_assign({std::string(word), row.id()}, std::move(kept)).first->second;
}

void KeywordFilter::SearchTexts::clear() {
  byIdentity_.clear();
  byId_.clear();
}

KeywordFilter::SearchTexts& KeywordFilter::cachedSearchStrings() {
  // A function-local static creates one cache for the whole process on first use, shared by every
  // KeywordFilter and every list.
  static SearchTexts texts;
  return texts;
}

ListRows KeywordFilter::apply(const ListRows& rows, const ListDelegateBase* list) const {
  // With no keyword every row passes: nothing to compose or compare.
  if (keyword.empty()) return rows;
  // A caller may pass a base that is not a ListDelegate (or pass null); then the owning delegate
  // composes the texts. If there is no owner either, nothing is filtered.
  const auto* filtering = dynamic_cast<const ListDelegate*>(list);
  if (!filtering) filtering = delegate;
  if (!filtering) return rows;
  const std::u16string pattern = fuzzy::utf16(keyword);
  // The sub type wins over the main type, so weapon copies of different weapon types never share
  // an id key. With neither set, the word is empty.
  const std::string_view tableWord = filtering->subTypeName ? std::string_view(*filtering->subTypeName)
                                     : filtering->mainType  ? std::string_view(*filtering->mainType)
                                                            : std::string_view();
  SearchTexts& texts = cachedSearchStrings();
  ListRows kept;
  kept.reserve(rows.size());
  for (const EntryRow& row : rows) {
    const SearchTexts::Text* text = texts.find(row, tableWord);
    // On a miss the text is built and cached, even when the processor failed, so later keystrokes
    // never recompose it.
    if (!text) text = &texts.store(row, tableWord, searchText(*filtering, row));
    // The matching runs against the keyword's UTF-16 form; rows keep their input order.
    if (fuzzy::containsFolded(text->folded, pattern)) kept.push_back(row);
  }
  return kept;
}

void KeywordFilter::reset() {
  Filter::reset();
  keyword.clear();
}
