/*
 * Builds the seeded news once, renders each item's picture on first request and keeps it, and
 * writes the event-quest page with an optional probe block. Ids run 1 to 100 without gaps, twenty
 * per language in the order of kLanguages, so an item's language and position follow from its id.
 * categoryOf gives both the category text stored with an item and the emblem drawn in its picture,
 * so the two always agree. newsPicture and seededNews may be called from several listener threads
 * at once.
 */
#include "news_seed.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "news_scene.h"
#include "png.h"

namespace standin {
namespace {

// Changing it moves every id and with it every category and picture.
constexpr int kPerLanguage = 20;
constexpr std::int64_t kFirstDate = 1767225600;  // fixed, so replies never change between runs
constexpr std::int64_t kDay = 86400;
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 360;

// categories is indexed by category number, titles by the item's position modulo 5.
struct LanguageTexts {
  const char* code;
  std::array<const char*, 4> categories;
  std::array<const char*, 5> titles;  // each with one "%d"
  const char* welcomeTitle;
  const char* welcomeBody;  // markdown with the three kinds of link
  const char* body;         // markdown with one "%d"
};

const std::array<LanguageTexts, 5> kLanguages = {{
    {"chs",
     {"公告", "更新", "活动", "维护"},
     {"第%d周活动任务", "数据更新 %d.0 说明", "第%d日维护公告", "狩猎祭 第%d回", "配装大赛 第%d期"},
     "欢迎使用",
     "# 欢迎\n\n这是本地替身服务提供的示例新闻。\n\n"
     "- 官方网站：[访问网站](https://www.example.com/ollaro/news)\n"
     "- 图鉴：[查看怪物列表](app://wiki/list/monsters)\n"
     "- 反馈：[发送邮件](mailto:feedback@ollaro.example)\n",
     "## 详情\n\n第 %d 条示例新闻的正文。\n\n数据与活动均为虚构内容。"},
    {"cht",
     {"公告", "更新", "活動", "維護"},
     {"第%d週活動任務", "資料更新 %d.0 說明", "第%d日維護公告", "狩獵祭 第%d回", "配裝大賽 第%d期"},
     "歡迎使用",
     "# 歡迎\n\n這是本地替身服務提供的示例新聞。\n\n"
     "- 官方網站：[造訪網站](https://www.example.com/ollaro/news)\n"
     "- 圖鑑：[查看魔物列表](app://wiki/list/monsters)\n"
     "- 回饋：[傳送郵件](mailto:feedback@ollaro.example)\n",
     "## 詳情\n\n第 %d 則示例新聞的內文。\n\n資料與活動均為虛構內容。"},
    {"en",
     {"Notice", "Update", "Event", "Maintenance"},
     {"Event quests of week %d", "Data update %d.0 notes", "Maintenance on day %d", "Hunting festival no. %d",
      "Build contest no. %d"},
     "Welcome",
     "# Welcome\n\nThis is sample news from the local stand-in service.\n\n"
     "- Web site: [visit the site](https://www.example.com/ollaro/news)\n"
     "- Reference: [see the monster list](app://wiki/list/monsters)\n"
     "- Feedback: [write to us](mailto:feedback@ollaro.example)\n",
     "## Details\n\nThe body of sample news item %d.\n\nData and events are invented."},
    {"jp",
     {"お知らせ", "更新", "イベント", "メンテナンス"},
     {"第%d週のイベントクエスト", "データ更新 %d.0 のお知らせ", "%d日のメンテナンス", "第%d回 狩猟祭",
      "第%d回 装備コンテスト"},
     "ようこそ",
     "# ようこそ\n\nローカルの代替サービスのサンプルニュースです。\n\n"
     "- 公式サイト：[サイトを見る](https://www.example.com/ollaro/news)\n"
     "- 図鑑：[モンスター一覧](app://wiki/list/monsters)\n"
     "- ご意見：[メールを送る](mailto:feedback@ollaro.example)\n",
     "## 詳細\n\nサンプルニュース %d の本文です。\n\nデータとイベントは架空のものです。"},
    {"ko",
     {"공지", "업데이트", "이벤트", "점검"},
     {"%d주차 이벤트 퀘스트", "데이터 업데이트 %d.0 안내", "%d일 점검 안내", "제%d회 사냥 축제",
      "제%d회 장비 콘테스트"},
     "환영합니다",
     "# 환영합니다\n\n로컬 대체 서비스의 예시 뉴스입니다.\n\n"
     "- 공식 사이트: [사이트 방문](https://www.example.com/ollaro/news)\n"
     "- 도감: [몬스터 목록](app://wiki/list/monsters)\n"
     "- 의견: [메일 보내기](mailto:feedback@ollaro.example)\n",
     "## 상세\n\n예시 뉴스 %d의 본문입니다.\n\n데이터와 이벤트는 가상의 내용입니다."},
}};

// Replaces only the first "%d", and other % sequences are left as they are; a pattern without one
// is returned unchanged. With n 3, "Data update %d.0 notes" becomes "Data update 3.0 notes".
std::string format(const char* pattern, int n) {
  std::string out(pattern);
  const auto at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}

// The category of an item as makeNews gives it: the welcome item is a notice.
int categoryOf(std::int64_t id) {
  // The position within its language is (id − 1) % 20; position 0 is the welcome item and always a
  // notice, any other cycles through i % 4. Id 27 is position 6, category 2, an event; positions
  // 4, 8, 12 and 16 are notices too.
  const auto i = static_cast<int>((id - 1) % kPerLanguage);
  return i == 0 ? 0 : i % 4;
}

std::vector<SeedNews> makeNews() {
  std::vector<SeedNews> news;
  std::int64_t id = 1;
  for (const LanguageTexts& l : kLanguages) {
    // id advances with i and is never reset, so the next language continues where the last
    // stopped: en's welcome item has id 41.
    for (int i = 0; i < kPerLanguage; ++i, ++id) {
      SeedNews item;
      item.id = id;
      item.lang = l.code;
      item.picture = "/news/pictures/" + std::to_string(id) + ".png";
      // Newer items later; the welcome item is pinned and so comes first anyway.
      item.submitDate = kFirstDate + i * kDay;
      if (i == 0) {
        item.title = l.welcomeTitle;
        item.category = l.categories[static_cast<std::size_t>(categoryOf(id))];
        item.content = l.welcomeBody;
        item.pinned = 1;
      } else {
        // Title and category cycle independently: position 7 takes the third title pattern filled
        // with 7, yet category 3.
        item.title = format(l.titles[static_cast<std::size_t>(i % 5)], i);
        item.category = l.categories[static_cast<std::size_t>(categoryOf(id))];
        item.content = format(l.body, i);
      }
      news.push_back(std::move(item));
    }
  }
  return news;
}

}  // namespace

const std::vector<SeedNews>& seededNews() {
  // A function-local static is built once, even with concurrent first calls, and the returned
  // reference stays valid for the whole run.
  static const std::vector<SeedNews> news = makeNews();
  return news;
}

std::optional<std::vector<std::uint8_t>> newsPicture(std::int64_t id) {
  const auto count = static_cast<std::int64_t>(seededNews().size());
  // Checking the range first keeps the cache to at most one entry per seeded id.
  if (id < 1 || id > count) return std::nullopt;
  // Made on first request, then kept: the listeners' threads share the cache.
  static std::mutex mutex;
  static std::map<std::int64_t, std::vector<std::uint8_t>> made;
  // The lock is held while a picture renders, so a request for another id waits for it; entries
  // are never removed.
  std::lock_guard lock(mutex);
  auto it = made.find(id);
  if (it == made.end())
    it = made.emplace(id, encodePng(newsScene(id, categoryOf(id), kPictureWidth, kPictureHeight))).first;
  // Returned by value, so the caller's bytes stay valid after the lock is released.
  return it->second;
}

std::string eventQuestPage(const std::string& probe) {
  std::string page = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Event quests</title>
<style>
body { font-family: sans-serif; background: #f4ead5; color: #2e1c08; margin: 24px; }
h1 { font-size: 22px; } li { margin: 6px 0; } .when { color: #992046; font-weight: bold; }
</style></head>
<body>
<h1>Event quests</h1>
<p>The local stand-in's schedule of invented event quests.</p>
<ul>
<li><span class="when">Week 1</span> — A storm over the ember dunes (rank 6)</li>
<li><span class="when">Week 1</span> — Festival hunt: three small beasts (rank 2)</li>
<li><span class="when">Week 2</span> — The frost king returns (rank 8)</li>
<li><span class="when">Week 2</span> — Gathering tour of the jade marsh (rank 1)</li>
<li><span class="when">Week 3</span> — Arena challenge: twin horns (rank 7)</li>
<li><span class="when">Week 3</span> — Night of the silent moth (rank 5)</li>
</ul>
<p id="popup"></p>
)";
  // Probes are compared exactly, so at most one block is added; any other or empty probe gives the
  // plain schedule.
  if (probe == "popup") {
    page += R"(<script>
var opened = window.open('about:blank', '_blank');
document.getElementById('popup').textContent = opened ? 'pop-up opened' : 'pop-up blocked';
document.title = opened ? 'popup:opened' : 'popup:blocked';
</script>
)";
  }
  if (probe == "links") {
    page += R"(<style>a.probe { display: block; height: 40px; margin: 4px 0; }</style>
<a class="probe" id="same" href="/event-quests?probe=popup">The schedule again</a>
<a class="probe" id="elsewhere" href="http://localhost:9/elsewhere">Another site</a>
<a class="probe" id="ssh" href="ssh://example.com/">A shell</a>
<a class="probe" id="mailto" href="mailto:someone@example.com">A mail</a>
<a class="probe" id="app" href="app://wiki/list/monsters">The monster list</a>
<a class="probe" id="file" href="file:///etc/hostname">A file</a>
<script>document.title = 'links:ready';</script>
)";
  }
  if (probe == "leave") {
    page += R"(<a id="elsewhere" href="http://localhost:9/clicked">Another site</a>
<a id="ssh" href="ssh://example.com/">A shell</a>
<script>
setTimeout(function () { location.href = 'http://localhost:9/away'; }, 50);
setTimeout(function () { document.getElementById('elsewhere').click(); }, 150);
setTimeout(function () { document.getElementById('ssh').click(); }, 250);
setTimeout(function () { location.href = 'mailto:someone@example.com'; }, 350);
var otherPort = new URLSearchParams(location.search).get('port') || '9';
setTimeout(function () { location.href = 'http://' + location.hostname + ':' + otherPort + '/moved'; }, 450);
setTimeout(function () { location.href = 'https://' + location.host + '/other-scheme'; }, 550);
setTimeout(function () { document.title = 'leave:stayed'; }, 800);
</script>
)";
  }
  // The closing tags come last so that every probe block sits inside the body.
  page += "</body></html>\n";
  return page;
}

}  // namespace standin
