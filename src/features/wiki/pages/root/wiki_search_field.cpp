/*
 * Drives the suggestion box from the field's text and focus. Each edit restarts a single-shot
 * timer; its timeout, like gaining the focus, refills the box's model, places the box above the
 * field and shows it. The box is a child of the host, not of the field, so its position is mapped
 * into host coordinates and redone whenever the field moves or resizes. While the box has rows,
 * the arrow keys move its current row and Enter opens it.
 */
#include "features/wiki/pages/root/wiki_search_field.h"

#include <QtGui/QKeyEvent>

#include "domain/gamedata/user_data.h"
#include "domain/wiki/pages/wiki_search_index.h"
#include "features/wiki/pages/root/wiki_suggestion_box.h"
#include "ui/shell/nav.h"

WikiSearchField::WikiSearchField(QWidget* boxHost, QWidget* parent)
    : SearchBar(
          // Called only once the field is made: every edit restarts the pause and re-measures.
          [this](const QString&) {
            debounce_.start();
            placeBox();
          },
          {}, parent),
      host_(boxHost),
      box_(new WikiSuggestionBox(boxHost)) {
  setObjectName("wikiSearchField");
  box_->hide();
  debounce_.setSingleShot(true);
  debounce_.setInterval(kDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, &WikiSearchField::requestSuggestions);
  connect(box_, &WikiSuggestionBox::chosen, this, &WikiSearchField::choose);
  connect(this, &SearchBar::cleared, this, [this] {
    debounce_.stop();
    closeBox();
    clearFocus();
  });
}

bool WikiSearchField::boxShown() const {
  return box_->isVisible();
}

void WikiSearchField::requestSuggestions() {
  debounce_.stop();
  ++requests_;
  const QString query = text();
  // An empty field lists the user's wiki history, or nothing when no user data is current.
  if (query.isEmpty()) {
    const std::shared_ptr<UserData> userData = UserData::current();
    box_->model()->setHits(userData ? WikiSearchIndex::history(userData->wikiHistory)
                                    : std::vector<WikiSearchHit>{});
  } else {
    // The search reads the QString's own UTF-16 units through a view, with no conversion.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(query.utf16()),
                                    static_cast<std::size_t>(query.size()));
    box_->model()->setHits(WikiSearchIndex::search(units));
  }
  placeBox();
  box_->show();
  box_->raise();
}

void WikiSearchField::choose(int row) {
  const QString url = box_->model()->url(row);
  closeBox();
  if (!url.isEmpty()) Nav::navigate(url);
}

void WikiSearchField::closeBox() {
  box_->hide();
}

void WikiSearchField::placeBox() {
  if (!host_) return;
  const QSize size = box_->measure(width());
  const QPoint topLeft = mapTo(host_, QPoint(0, 0));
  // The box sits 2 px above the field's top. When there is less room than its height, the top
  // clamps to 0 and the box overlaps the field: with the field at y 100 and a box 128 high, 100 −
  // 128 − 2 = −30 becomes 0.
  box_->setGeometry(topLeft.x(), std::max(0, topLeft.y() - size.height() - 2), size.width(), size.height());
}

void WikiSearchField::focusInEvent(QFocusEvent* event) {
  SearchBar::focusInEvent(event);
  requestSuggestions();
}

void WikiSearchField::focusOutEvent(QFocusEvent* event) {
  SearchBar::focusOutEvent(event);
  debounce_.stop();
  closeBox();
}

void WikiSearchField::keyPressEvent(QKeyEvent* event) {
  if (boxShown() && box_->count() > 0) {
    const int current = box_->current();
    switch (event->key()) {
      case Qt::Key_Down:
        box_->setCurrent(std::min(current + 1, box_->count() - 1));
        return;
      case Qt::Key_Up:
        box_->setCurrent(std::max(current - 1, 0));
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter with no selected row goes on to the base key handling.
        if (current >= 0) {
          choose(current);
          return;
        }
        break;
      default:
        break;
    }
  }
  SearchBar::keyPressEvent(event);
}

void WikiSearchField::moveEvent(QMoveEvent* event) {
  SearchBar::moveEvent(event);
  placeBox();
}

void WikiSearchField::resizeEvent(QResizeEvent* event) {
  SearchBar::resizeEvent(event);
  placeBox();
}

#include "moc_wiki_search_field.cpp"
