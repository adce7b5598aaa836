/*
 * Installs the kit's overlay host for the shell: an entry goes onto the overlay layer found for
 * its anchor, or, when there is none, straight over the anchor's window, and removal follows the
 * same split.
 */
#include "ui/shell/overlay_kit_host.h"

#include <QtWidgets/QWidget>

#include <memory>

#include "ui/kit/overlay_host.h"
#include "ui/shell/overlay_layer.h"

namespace {

class ShellOverlayHost : public OverlayHost {
 public:
  void insert(QWidget* anchor, QWidget* entry) override {
    if (OverlayLayer* layer = OverlayLayer::of(anchor)) {
      layer->insert(entry);
      return;
    }
    // Outside an application root (samples, tests of single views): over the anchor's window.
    QWidget* window = anchor->window();
    entry->setParent(window);
    entry->setGeometry(window->rect());
    entry->raise();
    entry->show();
  }

  void remove(QWidget* entry) override {
    // The entry's parent tells which way it was inserted, so the layer can drop its record and
    // move the focus.
    if (auto* layer = qobject_cast<OverlayLayer*>(entry->parentWidget())) {
      layer->remove(entry);
      return;
    }
    entry->hide();
    entry->deleteLater();
  }
};

}  // namespace

void installOverlayKitHost() {
  OverlayHost::install(std::make_shared<ShellOverlayHost>());
}
