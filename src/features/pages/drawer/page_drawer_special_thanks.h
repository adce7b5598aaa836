// The drawer's credits page: the title, the thanks, the two built-in credits of this build, the
// contributors from the localisation tables, and the closing thanks. A credit with a link shows
// the link icon and opens the link when tapped; one without takes no taps.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

class DrawerList;
class DrawerSubPage;

class PageDrawerSpecialThanks : public QWidget {
  Q_OBJECT

 public:
  explicit PageDrawerSpecialThanks(QWidget* parent = nullptr);

  DrawerList* list() const { return list_; }
  // One credit: the underlined name, and with a link the link icon and the tap.
  static QWidget* buildPeopleName(const std::string& name, const std::string& link);

 private:
  std::vector<QWidget*> buildRows();

  DrawerList* list_;
  DrawerSubPage* frame_;
};
