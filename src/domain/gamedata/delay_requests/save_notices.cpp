/*
 * Builds the localised texts for refused saves. Callers pass their own lookup, or use the plain
 * `accountFull`.
 */
#include "domain/gamedata/delay_requests/save_notices.h"

#include "domain/gamedata/local.h"

namespace save_notices {

std::string accountFull(const Translate& tr) {
  return tr("loc_qyrn_save_account_full", "账号的保存空间已满，删除一些配装或护石即可腾出空间");
}

std::string tooLarge(const Translate& tr) {
  return tr("loc_qyrn_save_too_large", "更改的内容太大，无法一次保存到服务器：取消一些收藏条目或装饰品数量设置即可保存");
}

std::string accountFull() {
  return accountFull([](const std::string& key, const std::string& defaultText) {
    // This falls back to the built-in text when no translation exists.
    return Local::tr(key, Local::TrOptions{.def = defaultText});
  });
}

}  // namespace save_notices
