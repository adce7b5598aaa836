// The build tab's entry page: the three ways to a build — import one from a build card's QR code,
// pick one piece by piece, search for one — as cards stacked from the top of the page in that
// order, the room left over below them. The page opens at its top.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

#include "ui/shell/refreshable.h"

class QScrollArea;
class SharedPage;

class PageBuildRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageBuildRoot(QWidget* parent = nullptr);

  QScrollArea* list() const { return list_; }
  // The cards from the top: import, pick, search.
  const std::vector<QWidget*>& cards() const { return cards_; }

  // Texts are read anew: a language change shows at the next refresh. The list keeps its place.
  void refresh() override;

 private:
  static QString pageTitle();
  // The cards anew, as the list's content.
  void buildCards();
  QWidget* buildItem(const char* titleKey, const char* titleDefault, const char* commentKey,
                     const char* commentDefault, const char* buttonKey, const char* buttonDefault,
                     std::function<void()> action, const char* buttonName = nullptr);

  SharedPage* frame_ = nullptr;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> cards_;
};
