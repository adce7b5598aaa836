// The interface-text table is complete: every key the program's sources name has a text in each
// application language. A key added to the sources without its row fails here, with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The languages the program can pick for its interface (from the system locale or the settings).
const std::vector<std::string> kAppLanguages = {"chs", "cht", "en", "jp", "ko"};

// Keys whose default is not a text to translate: the download page's and the event-quest page's
// addresses come from the build settings, and a row would override them.
const std::set<std::string> kNotTexts = {"loc_qyrn_download_url", "loc_qyrn_activity_quest_webpage_url"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

struct UiTable {
  std::vector<std::string> languages;                    // header order
  std::map<std::string, std::vector<std::string>> rows;  // key → texts in header order
  std::vector<std::string> duplicates;
};

UiTable readTable(const fs::path& path) {
  UiTable table;
  std::stringstream in(readFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = splitTabs(line);
    if (cells[0] == "key") {
      table.languages.assign(cells.begin() + 1, cells.end());
      continue;
    }
    const std::string key = cells[0];
    cells.erase(cells.begin());
    if (!table.rows.emplace(key, std::move(cells)).second) table.duplicates.push_back(key);
  }
  return table;
}

// Every whole key named by a text literal of the sources. A literal ending in "_" is the start of
// a key composed from data values ("loc_qyrn_skill_ext_" + id): the data-set generator writes
// those.
std::map<std::string, std::string> usedKeys(const fs::path& sources) {
  static const std::regex literal(R"re("((?:loc_common_|loc_qyrn_|tav_loc_)[A-Za-z0-9_]*)")re");
  std::map<std::string, std::string> keys;  // key → first file naming it
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = readFile(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
         ++it) {
      const std::string key = (*it)[1];
      if (key.back() == '_' || kNotTexts.count(key)) continue;
      keys.emplace(key, fs::relative(entry.path(), sources).string());
    }
  }
  return keys;
}

TEST(UiKeys, EveryKeyTheSourcesUseHasATextInEachApplicationLanguage) {
  const fs::path root = OLLARO_SOURCE_ROOT;
  const UiTable table = readTable(root / "tools/datagen/ui_keys.tsv");
  for (const std::string& lang : kAppLanguages) {
    EXPECT_NE(std::find(table.languages.begin(), table.languages.end(), lang), table.languages.end())
        << "ui_keys.tsv has no column " << lang;
  }
  EXPECT_TRUE(table.duplicates.empty())
      << "keys with two rows: " << ::testing::PrintToString(table.duplicates);

  const std::map<std::string, std::string> keys = usedKeys(root / "src");
  ASSERT_FALSE(keys.empty());
  std::string missing;
  for (const auto& [key, file] : keys) {
    const auto row = table.rows.find(key);
    std::vector<std::string> empty;
    for (std::size_t c = 0; c < table.languages.size(); ++c) {
      const bool wanted =
          std::find(kAppLanguages.begin(), kAppLanguages.end(), table.languages[c]) != kAppLanguages.end();
      if (wanted && (row == table.rows.end() || c >= row->second.size() || row->second[c].empty()))
        empty.push_back(table.languages[c]);
    }
    if (!empty.empty()) missing += "\n  " + key + " (" + file + "): no " + ::testing::PrintToString(empty);
  }
  EXPECT_TRUE(missing.empty()) << "add these rows to tools/datagen/ui_keys.tsv:" << missing;
}

// A row's texts stay in their columns: no row has more cells than the header has languages, and
// a format text keeps the same placeholders in every language.
TEST(UiKeys, RowsFitTheHeaderAndKeepTheirPlaceholders) {
  const UiTable table = readTable(fs::path(OLLARO_SOURCE_ROOT) / "tools/datagen/ui_keys.tsv");
  static const std::regex placeholder(R"(%[0-9]*\$?[sdif])");
  const auto placeholders = [](const std::string& text) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
      found.push_back(it->str());
    return found;
  };
  for (const auto& [key, texts] : table.rows) {
    SCOPED_TRACE(key);
    EXPECT_LE(texts.size(), table.languages.size());
    if (texts.empty()) continue;
    for (const std::string& text : texts) {
      if (text.empty()) continue;
      EXPECT_EQ(placeholders(text), placeholders(texts[0]));
    }
  }
}

}  // namespace
