// The words of the notices about saves of the user's collections, kept once: the debounced saves
// and the build and talisman editors tell of the same refusal alike.
#pragma once

#include <functional>
#include <string>

namespace save_notices {

// The localised text of a key, or the default text.
using Translate = std::function<std::string(const std::string& key, const std::string& defaultText)>;

// The service refused a save because the account holds all it may (413): only deleting builds or
// talismans makes room. Through `tr`, or without it through the localised texts' tables.
std::string accountFull(const Translate& tr);
std::string accountFull();
// The service refused a save because its body is larger than one request may carry (413 for a
// body past the service's limit): the account may have room, but this change is too large to save
// in one piece; making the list shorter lets it through.
std::string tooLarge(const Translate& tr);

}  // namespace save_notices
