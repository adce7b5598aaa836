// What the stand-in serves besides accounts and data: its news (twenty items in each of its five
// languages, each with a generated picture), and the event-quest page.
//
// Fixed content, so every run serves the same items: the home tab's tests and snapshots rely on
// the first item of each language being the pinned welcome article, whose body has a web link, a
// link into the program's wiki and a mail link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct SeedNews {
  std::int64_t id = 0;
  std::string lang;
  std::string title;
  std::string picture;  // path on the account host, "/news/pictures/<id>.png"
  std::int64_t submitDate = 0;
  std::string category;
  std::string content;  // markdown
  std::int64_t pinned = 0;
};

// Every seeded item, languages in the order chs, cht, en, jp, ko.
const std::vector<SeedNews>& seededNews();
// The PNG picture of item `id`; none for an id that is not seeded.
std::optional<std::vector<std::uint8_t>> newsPicture(std::int64_t id);
// The event-quest schedule page. A probe adds what the web view's tests try on it:
//   "popup"  opens a pop-up window on load and writes the outcome into the title ("popup:opened"
//            or "popup:blocked");
//   "links"  links to the page itself (its "popup" probe), to another site, and of the schemes
//            ssh, mailto, app and file, each a block with an id;
//   "leave"  tries on its own, without the user, to go to another site, to its own host on
//            another port (the page's "port" parameter, else 9) and on https, and to follow an
//            ssh and an outside link, then titles itself "leave:stayed" if it is still there.
std::string eventQuestPage(const std::string& probe);

}  // namespace standin
