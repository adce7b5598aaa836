// The third tab of the "me" page: how many of each decoration the user owns, which the build
// search uses when asked to search with owned decorations. A row shows the decoration, its name
// and "owned / cap" (orange when the cap is reached); a tap opens the decoration picker at it, and
// "new" opens the picker (or, signed out, the account dialog). The list is saved as a whole, in
// the user's order, by the debounced decoration save: deleting and reordering change it here and
// the service learns the final list 5 seconds after the last change.
#pragma once

#include "features/pages/me/collection_page.h"

struct UserDecor;

class PageMeDecorations : public CollectionPage {
  Q_OBJECT

 public:
  explicit PageMeDecorations(QWidget* parent = nullptr);

  // The colour of the "owned / cap" text: orange at the cap, else the contrast colour.
  static QColor countColor(std::int64_t num, std::int64_t cap);
  // The picker's address, at a decoration when `id` is above 0.
  static std::string pickerUrl(std::int64_t id);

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
};
