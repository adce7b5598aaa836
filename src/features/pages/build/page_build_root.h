// The build tab's entry page: the three ways to a build — search for one, pick one piece by
// piece, import one from a build card's QR code — as cards stacked from the bottom of the page
// upwards, the search card lowest (nearest the thumb on a phone, first seen on a desktop).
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

  // Cards at most this wide, centred.
  static constexpr int kMaxCardWidth = 720;

  QScrollArea* list() const { return list_; }
  // The cards from the top: import, pick, search.
  const std::vector<QWidget*>& cards() const { return cards_; }

  // Texts are read anew: a language change shows at the next refresh.
  void refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void openAtSearchCard();
  QWidget* buildItem(const char* titleKey, const char* titleDefault, const char* commentKey,
                     const char* commentDefault, const char* buttonKey, const char* buttonDefault,
                     std::function<void()> action, const char* buttonName = nullptr);

  SharedPage* frame_ = nullptr;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> cards_;
  bool openedAtBottom_ = false;
};
