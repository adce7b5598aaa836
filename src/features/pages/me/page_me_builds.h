// The first tab of the "me" page: the builds the user saved on the service, in the user's order.
// A row shows the build's icon and name; a tap opens it in the build editor, "new" opens an empty
// one, and the scan button imports a build from the QR code in a picture. Deleting posts the ids
// and removes them once the reply (or a failure) is in.
#pragma once

#include "features/pages/me/collection_page.h"

class PageMeBuilds : public CollectionPage {
  Q_OBJECT

 public:
  explicit PageMeBuilds(QWidget* parent = nullptr);

  // The address that opens a build in the editor (id 0: a new build).
  static std::string editorUrl(std::int64_t id);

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
  const char* revertSortSetting() const override { return "my_build_revert_sort"; }
  bool hasScanButton() const override { return true; }
  void scan() override;
};
