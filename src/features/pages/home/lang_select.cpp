#include "features/pages/home/lang_select.h"

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/localization_keys.h"
#include "domain/pages/home/first_run_languages.h"
#include "domain/pages/home/news_cache.h"
#include "ui/dialogs/dialogs.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"

namespace {

constexpr const char* kOfferedKey = "app_language_selected";

}  // namespace

namespace lang_select {

void showLangSelect(QObject* context) {
  AppOp::postFrame(context, [] {
    if (AppPersist::readBool(kOfferedKey)) return;
    std::vector<DialogCommonSelectionItem> items;
    for (std::string_view code : first_run_languages::kCodes) {
      DialogCommonSelectionItem item;
      // Looked up without a default: a language missing from the tables shows its key.
      item.name = QString::fromStdString(LocalizationKeys::getLanguageName(code));
      items.push_back(std::move(item));
    }
    // A fixed English title: whoever cannot read the current language can still find it.
    dialogs::showDialogCommonSelection(QStringLiteral("Language"),
                                       first_run_languages::indexOf(Dizezo::appLang), std::move(items),
                                       &applyChoice);
  });
}

void applyChoice(int index) {
  AppPersist::write(kOfferedKey, true);
  if (index < 0 || index >= static_cast<int>(first_run_languages::kCodes.size())) return;
  const std::string code(first_run_languages::kCodes[static_cast<std::size_t>(index)]);
  // The news were fetched in the interface language: another one fetches them anew after the
  // restart, as a change on the settings page does.
  if (code != Dizezo::appLang) NewsCache::clear();
  Dizezo::appLang = code;
  Dizezo::dataLang = code;
  Dizezo::savePrefs();
  Dizezo::log().fine("用户切换App语言: " + code);
  // The sub-page layer closes with the restart; nobody needs to hear of it now.
  GlobalState::instance().subDepth.value = 0;
  AppOp::reset();
}

}  // namespace lang_select
