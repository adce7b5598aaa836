// A pull-down menu over the anchor view: a tap on the anchor dims the window and lists the items in
// a box that opens upwards from the anchor, the last item on top and item 0 next to the anchor.
//
// The menu keeps the selected index it was created with and then the last choice; a later caller
// value does not reach it.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class AnchoredOverlay;

// One row of the open menu.
class DropDownMenuRow : public QWidget {
  Q_OBJECT

 public:
  DropDownMenuRow(int index, const QString& text, bool selected, QWidget* parent = nullptr);

  int index() const { return index_; }
  const QString& text() const { return text_; }
  bool isSelected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  QString text_;
  bool selected_;
};

class DropDownMenu : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    qreal menuWidth = 200;
    QPointF menuOffset{0, -15};  // from the anchor's centre to the menu's bottom centre
  };

  DropDownMenu(QWidget* child, const QStringList& items, std::function<void(int)> onSelected,
               int selectedIndex, const Options& options, QWidget* parent = nullptr);
  DropDownMenu(QWidget* child, const QStringList& items, std::function<void(int)> onSelected,
               int selectedIndex, QWidget* parent = nullptr)
      : DropDownMenu(child, items, std::move(onSelected), selectedIndex, Options{}, parent) {}

  bool isOpen() const { return open_; }
  int selectedIndex() const { return selectedIndex_; }
  // What a tap on the anchor does.
  void open();
  // Closes without a choice (a tap on the dimmed window or on the box outside the rows).
  void close();
  // What a tap on the row of item `index` does.
  void choose(int index);

  // While open and shown: the dimmed area, the menu box and its rows from top to bottom.
  QWidget* scrim() const;
  QWidget* menuBox() const;
  std::vector<DropDownMenuRow*> rows() const;

 private:
  QWidget* buildOverlay(QWidget* layer, QPointF anchor);

  QStringList items_;
  std::function<void(int)> onSelected_;
  Options options_;
  bool open_ = false;
  int selectedIndex_ = -1;
  AnchoredOverlay* overlay_;
};
