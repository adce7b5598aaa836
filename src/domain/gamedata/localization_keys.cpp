/*
 * Passes interface keys straight to I18nManager; a language's display name is the text of
 * "loc_lang_" plus its code.
 */
#include "domain/gamedata/localization_keys.h"

#include "base/sdk/data/i18n_manager.h"

std::string LocalizationKeys::getLocalizedString(std::string_view key) {
  return I18nManager::localize(key);
}

std::string LocalizationKeys::getLanguageName(std::string_view languageCode) {
  return getLocalizedString("loc_lang_" + std::string(languageCode));
}
