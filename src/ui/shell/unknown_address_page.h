// What a page stack shows for an address no page answers (an unknown path, a table without a
// list, a detail row that does not exist) or whose page failed to build: a card that says so in
// the user's language, the address itself, and a back button (which the back and Escape keys
// press while the page is shown). An address from a news item, a link or a shared code thus
// never leaves the user on an empty or broken area.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <string>

class UnknownAddressPage : public QWidget {
  Q_OBJECT

 public:
  // What the back button does, given the page. The default goes back one page in the stack around
  // the page (on a stack that started empty this leaves it, as its own pages do).
  using Back = std::function<void(QWidget* page)>;

  explicit UnknownAddressPage(const std::string& url, QWidget* parent = nullptr);
  UnknownAddressPage(const std::string& url, Back back, QWidget* parent = nullptr);

  const QString& url() const { return url_; }
  QWidget* backButton() const { return back_; }

  // The page inside `view` (the view itself or a descendant), or nullptr.
  static UnknownAddressPage* in(QWidget* view);

 protected:
  // Taps no control takes stay on the page (a drawer's page must not let them through).
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString url_;
  QWidget* back_;
};
