#include "localisation.h"

std::vector<Table> localisationTables(World& w, const std::vector<int>& langs) {
  std::vector<Table> out;
  for (int lang : langs) {
    const std::string code(kLangCodes[lang]);
    for (std::size_t g = 0; g < kGroupNames.size(); ++g) {
      const Group group = static_cast<Group>(g);
      Table t;
      t.name = code + "#i18n_" + std::string(kGroupNames[g]);
      t.columns.push_back({"id", ColType::Str});
      t.columns.push_back({code, ColType::Str});
      // The English interface tables feed the fallback map through the column of the application
      // language, so they carry the English text under every language code.
      if (lang == kEn && isInterfaceGroup(group))
        for (int other = 0; other < kLangCount; ++other)
          if (other != kEn) t.columns.push_back({std::string(kLangCodes[other]), ColType::Str});
      // A table whose name begins with another language's code is also loaded for that language:
      // it carries that code's column with the same texts.
      for (int other = 0; other < kLangCount; ++other)
        if (other != lang && code.size() > kLangCodes[other].size() && code.rfind(kLangCodes[other], 0) == 0)
          t.columns.push_back({std::string(kLangCodes[other]), ColType::Str});

      for (const TextEntry& e : w.texts.entries()) {
        if (e.group != group || !w.texts.present(e, lang)) continue;
        std::string text = w.texts.text(w.lexicon, e, lang);
        std::vector<Cell> row;
        row.reserve(t.columns.size());
        row.emplace_back(e.key);
        for (std::size_t c = 1; c < t.columns.size(); ++c) row.emplace_back(text);
        t.rows.push_back(std::move(row));
      }
      out.push_back(std::move(t));
    }
  }
  return out;
}
