// The frame of the end drawer's facility reference pages: a 60-high header with the facility's
// icon and name, then a list whose rows a page adds (the caption section, tagged rows or collapse
// groups, 60 px of end space), and the round back button floating at the bottom start or end.
//
// Highlight: a page opened with `?id=<n>` colours the row tagged n (selection colour) and, once
// the list is laid out, scrolls it to the middle; then the highlight is cleared without a rebuild,
// so the colour stays until the body is next rebuilt (a group toggled) and the scroll never
// repeats. A tag no built row carries (no such row, or inside a collapsed group) colours nothing
// and leaves the list at the top.
//
// Only the body follows the page's flow: a group toggle rebuilds it and nothing else.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/flow/flow_state.h"
#include "domain/wiki/pages/end_drawer_route.h"

class FlowWidget;
class IndexedScrollList;
class QScrollArea;

class PageEndDrawerFacility : public QWidget {
  Q_OBJECT

 public:
  // Adds the page's rows below the caption section (the frame adds the end space).
  using BodyBuilder = std::function<void(PageEndDrawerFacility& page, IndexedScrollList& list)>;

  // `highlight` −1: nothing highlighted. `iconName`: the header's asset picture.
  PageEndDrawerFacility(FacilityPage facility, std::int64_t highlight, QString iconName, BodyBuilder body,
                        QWidget* parent = nullptr);

  FacilityPage facility() const { return facility_; }
  // The row still to highlight; none once the first scroll ran (or from the start for −1).
  std::optional<std::int64_t> highlight() const { return highlight_; }
  FlowVoid& flow() { return flow_; }
  // The list and scroll area of the last body build.
  IndexedScrollList* list() const;
  QScrollArea* scrollArea() const;
  QWidget* footer() const { return footer_; }

  // --- For the body builders ------------------------------------------------------------------
  // `row` on its tag's background (the selection colour while `tag` is highlighted), registered
  // with the list under `tag`. The caller places the result.
  QWidget* tagged(IndexedScrollList& list, QWidget* row, std::int64_t tag) const;
  // A collapse group whose toggle rebuilds the body.
  QWidget* group(const std::string& title, const std::vector<QWidget*>& rows, const std::string& key);
  // The facility's caption as rich text, 14 px.
  QWidget* captionRow() const;
  // A section holding the caption row and, under it, `note` when given.
  QWidget* captionSection(QWidget* note = nullptr) const;
  // A section of the texts `first` and `second` (when given), one under the other, full width.
  static QWidget* section(QWidget* first, QWidget* second = nullptr);
  // A view alone on its line at the start, `width` wide.
  static QWidget* atStart(QWidget* view, int width);
  // One line of text in the primary colour, `px` high, of `weight`.
  static QWidget* primaryText(const QString& text, int px, int weight);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildHeader() const;
  QWidget* buildBody(FlowWidget& context);
  void placeFooter();

  FacilityPage facility_;
  std::optional<std::int64_t> highlight_;
  QString iconName_;
  BodyBuilder body_;
  FlowVoid flow_;
  QPointer<IndexedScrollList> list_;
  QPointer<QScrollArea> area_;
  QWidget* footer_ = nullptr;
  bool backAtStart_ = false;
};
