// One card of the search page: one kind of search condition over the saved condition preset.
//
// The page owns one object per kind for its lifetime. A card edits the preset in place (the
// kinds keep the preset's own lists, so an edit reaches the preset directly), rebuilds itself
// alone through its notifier and saves the whole preset at once. Its reset assigns the kind's
// default, saves and refreshes every view, so cards holding replaced lists are built anew.
// Choosers opened from a card write into the same preset; when the sub-page layer closes, the
// refresh shows their choice. Whether a card is open survives restarts under its expand key.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>

#include "base/flow/flow_state.h"

class BuildOptionWidget;
class QWidget;
class SimulatorPreset;
class UserData;

class BuildOption {
 public:
  virtual ~BuildOption() = default;

  // A new notifier, and open exactly when the expand key holds 1. The page calls it once, when
  // it makes the card.
  void init();
  // The kind's integer setting: 1 open, anything else closed.
  virtual const char* expandKey() const = 0;

  // A view that builds the kind's card from the current conditions, again at every event of the
  // card's notifier.
  QWidget* buildWidget();
  // The card as it stands now (what the view above shows).
  BuildOptionWidget* buildCard(SimulatorPreset& preset);

  // Opens or closes the card, stores the flag under the expand key, rebuilds the card.
  void onExpanded(bool expanded);
  // Puts the kind's default into the conditions, saves them and refreshes every view.
  void reset();

  bool expanded() const { return expanded_; }
  FlowVoid& refresher() { return *refresher_; }

  // Saves the current conditions ("app_preset_conditions").
  static void onEdit();
  // The conditions being edited: the current user data's. Every edit goes to this object.
  static SimulatorPreset& preset();

 protected:
  // The kind's card over `preset`.
  virtual BuildOptionWidget* build(SimulatorPreset& preset) = 0;
  // Assigns the kind's default to `preset`.
  virtual void assignDefault(SimulatorPreset& preset) = 0;
  // What the card changed: rebuild it and save.
  void edited();
  // The kind's card: `content` is made only while the card is open. Every kind's header toggles
  // and resets it; `onContentTap` is the body's action (none: a tap does nothing).
  BuildOptionWidget* card(
      const QString& title, const std::function<QWidget*()>& content,
      std::function<void()> onContentTap = [] {}, std::optional<QColor> groupColor = std::nullopt);

 private:
  std::unique_ptr<FlowVoid> refresher_ = std::make_unique<FlowVoid>();
  bool expanded_ = true;
};
