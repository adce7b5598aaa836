// What a stub stack shows for each of its pages: the page's URL and a text field, in a scroll
// area taller than the window, so tests can see that input and scroll survive refreshes.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/refreshable.h"

class QLineEdit;
class QScrollArea;

class StubPage : public QWidget, public Refreshable {
 public:
  StubPage(const std::string& url, QWidget* parent = nullptr);

  const std::string& url() const { return url_; }
  QLineEdit* field() const { return field_; }
  QScrollArea* scrollArea() const { return scroll_; }
  int refreshCount() const { return refreshes_; }
  void refresh() override;

 private:
  std::string url_;
  QLineEdit* field_;
  QScrollArea* scroll_;
  int refreshes_ = 0;
};
