// A column of rows of which some are registered under integer indexes (a table row's id, as a
// rule), and which can bring a registered row to the middle of the scroll area around it: the
// highlight of the facility pages, the reward row of a monster page, a marker's loot on a map page.
//
// The list scrolls nothing itself: it finds the nearest scroll area above it, so it works as the
// whole content of a facility page's scroll area (wrap) and as a detail page's body inside the
// page's pull-to-refresh view alike. A registered row carries its index as its object name.
//
//   auto* list = new IndexedScrollList();
//   for (const DataTDRow* row : rows) list->addRow(buildShopRow(*row), idOf(*row));
//   list->scrollToIndexWhenLaidOut(highlight, [this](bool) { highlight_.reset(); });
//
// Interface thread only.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QScrollArea;
class QVBoxLayout;

class IndexedScrollList : public QWidget {
  Q_OBJECT

 public:
  explicit IndexedScrollList(QWidget* parent = nullptr);

  // Appends a row; with an index it is registered under it (a later registration of the same
  // index replaces the earlier one).
  void addRow(QWidget* row, std::optional<std::int64_t> index = std::nullopt);
  // Registers a view placed elsewhere below the list (a row inside a collapsible group).
  void registerIndex(std::int64_t index, QWidget* view);
  // Appends empty room, e.g. so that the last row scrolls clear of a floating button.
  void addSpace(int height);
  QVBoxLayout* column() const { return column_; }

  // The view registered under `index`, or null (never registered, or deleted since).
  QWidget* viewAt(std::int64_t index) const;
  // Scrolls the nearest scroll area above the list so that the view under `index` is centred in
  // it, as far as the area can scroll. False, changing nothing, when no live view is registered
  // under the index or no scroll area holds the list.
  bool scrollToIndex(std::int64_t index);
  // The same once the list is laid out (after the current frame); `done` learns whether the view
  // was found. Nothing runs when the list is gone by then.
  void scrollToIndexWhenLaidOut(std::int64_t index, std::function<void(bool found)> done = {});

  // A transparent scroll area with the kit's scroll bars holding `list` (taken), for a page whose
  // content is the list.
  static QScrollArea* wrap(IndexedScrollList* list);

 private:
  QVBoxLayout* column_;
  std::map<std::int64_t, QPointer<QWidget>> indexed_;
};
