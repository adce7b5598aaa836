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
// The event-quest schedule page. With `popupProbe` it also tries to open a pop-up window on load
// and writes the outcome into its title ("popup:opened" or "popup:blocked").
std::string eventQuestPage(bool popupProbe);

}  // namespace standin
