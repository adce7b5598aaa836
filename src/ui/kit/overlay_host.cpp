/*
 * Floating entries go to the installed OverlayHost when there is one; with none, insertEntry
 * parents the entry to the anchor's window, sizes it to cover the window and keeps it that size
 * through a resize filter. Passive marking is a dynamic property on the entry itself.
 */
#include "ui/kit/overlay_host.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {

// Installing a null host sends insertEntry and removeEntry back to the window fallback.
std::shared_ptr<OverlayHost>& installedOverlayHost() {
  static std::shared_ptr<OverlayHost> host;
  return host;
}

// Keeps a window-covering entry at the size of its window.
class WindowCover : public QObject {
 public:
  // Parented to the entry, so the filter is deleted along with it.
  WindowCover(QWidget* window, QWidget* entry) : QObject(entry), entry_(entry) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && entry_)
      entry_->setGeometry(static_cast<QWidget*>(watched)->rect());
    // Never consumes the resize, so the window still handles it.
    return false;
  }

 private:
  QPointer<QWidget> entry_;
};

}  // namespace

namespace {
constexpr char kPassiveEntry[] = "overlayPassiveEntry";
}  // namespace

void OverlayHost::markPassive(QWidget* entry) {
  if (entry) entry->setProperty(kPassiveEntry, true);
}

bool OverlayHost::isPassive(const QWidget* entry) {
  return entry && entry->property(kPassiveEntry).toBool();
}

void OverlayHost::install(std::shared_ptr<OverlayHost> host) {
  installedOverlayHost() = std::move(host);
}

void OverlayHost::insertEntry(QWidget* anchor, QWidget* entry) {
  if (const auto& host = installedOverlayHost()) {
    host->insert(anchor, entry);
    return;
  }
  QWidget* window = anchor->window();
  entry->setParent(window);
  entry->setGeometry(window->rect());
  // setGeometry above sets the current size; this filter tracks later resizes.
  new WindowCover(window, entry);
  entry->raise();
  entry->show();
}

void OverlayHost::removeEntry(QWidget* entry) {
  if (!entry) return;
  if (const auto& host = installedOverlayHost()) {
    host->remove(entry);
    return;
  }
  entry->hide();
  entry->deleteLater();
}
