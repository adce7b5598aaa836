// One button of the monster page's ailment panel: the ailment's icon with its resistance stars
// (or a red cross) and its name, on a box it paints itself, filled with the selection colour
// while its ailment is the chosen one.
//
// The button follows the chosen ailment on its own: it listens to the page's ailment notifier and
// repaints when its state changes, so a tap repaints two buttons and rebuilds none (a page left
// open below another monster's page follows the choice too).
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

#include "base/flow/flow_state.h"
#include "domain/gamedata/asset_image_ref.h"

class AilmentButton : public QWidget {
  Q_OBJECT

 public:
  // `selected` says which ailment is chosen now; it is asked on every event of `flow`.
  AilmentButton(int index, const AssetImageRef& icon, const QString& name, int stars, FlowState& flow,
                std::function<int()> selected, QWidget* parent = nullptr);

  int index() const { return index_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  bool selected_ = false;
  std::function<int()> selectedIndex_;
  FlowSubscription subscription_;
};
