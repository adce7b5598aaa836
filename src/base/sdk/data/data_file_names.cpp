/*
 * Turns data-file names into load-cache ids, checks that a name stays below its set's folder, and
 * picks the names a load reads for the chosen languages. isSafe is the textual check that both
 * resolveInside and filter run first. resolveInside then walks the name part by part on disk and
 * compares canonical paths only when it meets a symbolic link. filter logs and drops unsafe names
 * and keeps the list's order.
 */
#include "base/sdk/data/data_file_names.h"

#include <system_error>

#include "base/sdk/core/logger.h"
#include "base/sdk/data/i18n_manager.h"

namespace fs = std::filesystem;

std::string DataFileNames::loadId(std::string_view name, std::string_view tag) {
  const std::size_t slash = name.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // The last extension; a leading dot ("…/.hidden") is part of the name, not an extension.
  const std::size_t dot = base.rfind('.');
  // dot != 0 keeps ".hidden" whole; "a/b.c.bd" loses only ".bd" and becomes "a/b.c" before the
  // tag.
  if (dot != std::string_view::npos && dot != 0) base = base.substr(0, dot);
  std::string id;
  // A folder of "." is dropped, so "./c.bd" with ".td" gives "c.td", the same id as "c.bd".
  if (!folder.empty() && folder != ".") {
    id.append(folder);
    id.push_back('/');
  }
  id.append(base);
  id.append(tag);
  return id;
}

bool DataFileNames::isSafe(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The <= also checks the part after the last slash. For "a/..", the second pass reads ".." and
  // returns false. For "a/", it reads an empty part, and start then passes size() and the loop
  // ends.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  // The path checks add the platform's own idea of rooted names on top of the leading-slash test.
  const fs::path relative(name);
  return !relative.is_absolute() && !relative.has_root_name() && !relative.has_root_directory();
}

std::optional<fs::path> DataFileNames::resolveInside(const fs::path& folder, std::string_view name) {
  if (!isSafe(name)) return std::nullopt;
  const fs::path relative(name);
  fs::path target = folder;
  bool linked = false;
  std::error_code ec;
  // The target is built one part at a time, so a link at any level is noticed, including a linked
  // folder. symlink_status does not follow the link. A missing part reports not_found and never
  // counts as a link, so a name that does not exist yet still resolves.
  for (const auto& part : relative) {
    target /= part;
    if (!linked && fs::symlink_status(target, ec).type() == fs::file_type::symlink) linked = true;
  }
  // Without links, the textual checks already keep target below folder, so nothing is
  // canonicalised.
  if (!linked) return target;
  // A link inside the folder could point anywhere: compare where the name really leads.
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  const fs::path resolved = fs::weakly_canonical(target, ec);
  if (ec) return std::nullopt;
  const fs::path rel = resolved.lexically_relative(root);
  // An empty result means no relative form exists. A first part ".." means the link leads out of
  // the folder.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return target;
}

std::vector<std::string> DataFileNames::filter(const std::vector<std::string>& names,
                                               std::string_view appLang, std::string_view dataLang,
                                               std::string_view secondDataLang) {
  std::vector<std::string> passed;
  passed.reserve(names.size());
  auto take = [&passed](std::string name) {
    if (!isSafe(name)) {
      Logger::get("Dizezo").warning("[Dizezo] 跳过不安全的文件名: " + name);
      return;
    }
    passed.push_back(std::move(name));
  };
  for (const auto& name : names) {
    if (name.find("#i18n") == std::string::npos) {
      take(name);
      continue;
    }
    // An interface table that does not begin with appLang still reaches the data-language test
    // below.
    if (I18nManager::isInterfaceFile(name) && name.starts_with(appLang)) {
      take(name);
    } else if (name.starts_with(dataLang)) {
      take(name);
      // The second name replaces the first occurrence of dataLang, which starts_with puts at the
      // front. With D "en" and S "jp", "en#i18n.bd" is followed by "jp#i18n.bd".
      if (secondDataLang != dataLang) {
        std::string second = name;
        const std::size_t at = second.find(dataLang);
        second.replace(at, dataLang.size(), secondDataLang);
        take(std::move(second));
      }
    }
  }
  return passed;
}
