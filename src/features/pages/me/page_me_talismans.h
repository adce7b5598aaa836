// The second tab of the "me" page: the talismans the user saved on the service, in the user's
// order. A row shows the talisman's icon with its star, its name, its three slots and its skills;
// a tap on the icon stars or unstars it, a tap elsewhere opens it in the talisman editor. Deleting
// posts the ids and, once the reply (or a failure) is in, removes them and their stars.
#pragma once

#include <QtCore/QMargins>

#include <unordered_map>

#include "features/pages/me/collection_page.h"
#include "ui/kit/theme_tokens.h"

// A saved talisman's row: its icon, its name with the slots, the skills in a grid of cells.
struct SavedTalismanRowStyle {
  int iconPadding = tok::gapSmall;  // around the icon frame
  int icon = 20;                    // inside the frame
  int nameTextPx = tok::textTitle;
  QMargins slotsPadding{tok::gap, 0, tok::gap, 0};
  int slot = 32;        // a slot's picture; the name's line is as high
  int skillLine = 18;   // a skill's icon (16) and a pixel above and below
  int skillCell = 150;  // the least width of a skill's cell
  int skillIcon = 16;
  int skillTextGap = tok::gap;  // from the skill's icon to its text
  int skillOutline = 4;         // the room the text's outline takes
  int frameSlack = 2;           // the row box's frame, a pixel on each side
};

namespace st {
inline constexpr SavedTalismanRowStyle savedTalismanRow{};
}  // namespace st

class UserTalisman;

class PageMeTalismans : public CollectionPage {
  Q_OBJECT

 public:
  explicit PageMeTalismans(QWidget* parent = nullptr);

  // The talisman editor's address of a talisman, which is also its starred address.
  static std::string talismanUrl(std::int64_t id);
  // What a talisman's row height follows: how many skill lines it lists, and how wide their cells
  // are (150, or more for a long skill name).
  struct RowLayout {
    int skills = 0;
    int cellExtent = st::savedTalismanRow.skillCell;
  };
  static RowLayout rowLayoutOf(const UserTalisman& talisman);
  // The height of a talisman's row content in a row `width` wide.
  static int talismanRowHeight(const RowLayout& layout, int width);

 protected:
  FlowState* changeNotifier(UserData& userData) const override;
  std::vector<std::int64_t> collectionIds(const UserData& userData) const override;
  std::vector<std::pair<std::int64_t, QString>> shownOrder(const UserData& userData) const override;
  int rowHeight(std::int64_t id, int width) const override;
  QWidget* buildRowContent(std::int64_t id) override;
  QString emptyText() const override;
  void openItem(std::int64_t id) override;
  void createItem() override;
  void deleteItems(std::vector<std::int64_t> ids) override;
  void moveShown(std::size_t from, std::size_t to) override;
  const char* revertSortSetting() const override { return "my_talisman_revert_sort"; }
  void collectionRead(const UserData& userData) override;

 private:
  std::shared_ptr<UserTalisman> find(std::int64_t id) const;

  // The talismans by id as last read, with their row layouts: rows and their heights look them up
  // for every layout.
  struct Row {
    std::shared_ptr<UserTalisman> talisman;
    RowLayout layout;
  };
  std::unordered_map<std::int64_t, Row> byId_;
};
