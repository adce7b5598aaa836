/*
 * Keeps the extra-skill page's logic apart from its widgets. Selection records taps,
 * tileBackground turns an entry's flags into its background, and the header texts come from
 * localised strings; the working comment first passes through escapeStrayPercents.
 */
#include "domain/pages/build/extra_page_model.h"

#include <algorithm>
#include <cstring>

#include "base/sdk/data/printf_format.h"
#include "domain/gamedata/local.h"

namespace extra_page {

std::vector<std::int64_t> Selection::tap(std::int64_t code) {
  // An activated entry only toggles its place in canceled; selection and lastSelection are left as
  // they are.
  if (isActivated(code)) {
    const auto it = std::find(canceled.begin(), canceled.end(), code);
    if (it != canceled.end()) {
      canceled.erase(it);
    } else {
      canceled.push_back(code);
    }
    return {code};
  }
  selection = code;
  std::vector<std::int64_t> redraw{code};
  // Example: tapping 7 then 9 returns [7], then [9, 7], because the previous selection's tile must
  // also be redrawn.
  if (lastSelection != -1) redraw.push_back(lastSelection);
  lastSelection = code;
  return redraw;
}

// lastSelection survives, so the first tap afterwards also redraws the entry selected before.
void Selection::restart() {
  activated.clear();
  canceled.clear();
  selection = 0;
}

bool Selection::isActivated(std::int64_t code) const {
  return std::find(activated.begin(), activated.end(), code) != activated.end();
}

bool Selection::isCanceled(std::int64_t code) const {
  return std::find(canceled.begin(), canceled.end(), code) != canceled.end();
}

TileBackground tileBackground(bool activated, bool canceled, bool selected, bool weaponRelated) {
  if (activated && canceled) return TileBackground::activatedCanceled;
  if (activated) return TileBackground::activated;
  if (selected) return TileBackground::selected;
  return weaponRelated ? TileBackground::weaponRelated : TileBackground::other;
}

std::string escapeStrayPercents(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // An escaped "%%" is copied whole and skipped, so its second "%" is not read as a new start.
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += "%%";
      ++i;
      continue;
    }
    // Does a conversion start here? Flags, width, precision, then its letter.
    std::size_t j = i + 1;
    while (j < text.size() && std::strchr("-+ #0", text[j]) && text[j] != '\0') ++j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    }
    // The '\0' tests are needed because strchr also matches the terminator, so an embedded null
    // byte would otherwise pass as a flag or a letter.
    const bool conversion = j < text.size() && std::strchr("diuxXocsfeg", text[j]) && text[j] != '\0';
    // Only the "%" is written here; the flags, width and letter that follow are copied by later
    // passes of the loop. Example: "%d%," keeps "%d" and becomes "%d%%,".
    out += conversion ? "%" : "%%";
  }
  return out;
}

std::string headerComment(BuildSimulatorState state, std::int64_t progress, const std::string& elapsed) {
  if (state == BuildSimulatorState::Working) {
    // The text prints "%," after the percentage as it stands.
    const std::string text = escapeStrayPercents(Local::tr(
        "loc_qyrn_extraskills_searching_comment", {.def = "额外技能搜索中..已完成 %d%, 搜索时间: %s 秒"}));
    const FormatArgs args{progress, elapsed};
    return PrintfFormat::formatOrKeep(text, args);
  }
  return Local::tr("loc_qyrn_extraskills_search_finish_comment",
                   {.args = FormatArgs{elapsed}, .def = "搜索结束。搜索时间: %s 秒"});
}

std::optional<std::string> infoLine(BuildSimulatorState state, int extraPhase, std::int64_t max) {
  if (state != BuildSimulatorState::Ended) return std::nullopt;
  switch (extraPhase) {
    case 4:
      return Local::tr("loc_qyrn_extraskills_info_next_step",
                       {.def = "配装条件较宽松，可多选择一个额外技能，再次搜索以缩小范围。"});
    case 5:
      return Local::tr(
          "loc_qyrn_extraskills_info_full_search",
          {.args = FormatArgs{max},
           .def = "已搜索出全部配装组合(少于%d条)，可以点按「更新配装条件」→「搜索配装」，查看所有结果。"});
    case 6:
      return Local::tr("loc_qyrn_extraskills_info_full_search_no_results",
                       {.def = "已完成搜索，但是没有找到任何结果。条件也许太苛刻了，尝试减少一些吧。"});
    default:
      return std::nullopt;
  }
}

}  // namespace extra_page
