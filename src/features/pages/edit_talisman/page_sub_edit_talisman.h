// The talisman editor: the sub page on which the user creates one of their saved talismans or
// changes one (rarity, up to three skills with levels, three slots of the ordinary or the weapon
// kind) and saves it to the service.
//
// It works on a copy (PageSubEditTalismanState); the preview on top shows the copy, and below it
// a scroll view holds the four groups in a column 2000 high, so that the group scroller can bring
// any group's title to the top. The preview, the options and the floating buttons rebuild after
// every edit and whenever the saved talismans change; the slots group rebuilds when the slots do.
//
// A save changes nothing locally before the service has answered: only a successful reply clears
// `modified`, puts the copy into the saved talismans and runs the after-save step (close, or start
// a new talisman). A failure keeps the page and its modified copy and says why in a toast; an
// error reply (not a missing one) also signs out, as a refused sign-in must.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"
#include "ui/shell/view_registry.h"

class PageSubEditTalismanState;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class SharedPage;
class UserTalisman;
struct ResponseData;

class PageSubEditTalisman : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // The groups of the column, in order.
  enum Group { kName = 0, kSkills = 1, kSlots = 2, kOptions = 3 };

  explicit PageSubEditTalisman(const PageSubEditTalismanArgs& args, QWidget* parent = nullptr);
  ~PageSubEditTalisman() override;

  // Null when the page could not open its talisman (it closes at once).
  PageSubEditTalismanState* state() const { return state_.get(); }
  const std::shared_ptr<UserTalisman>& talisman() const;
  bool saving() const { return saving_; }
  bool confirmShowing() const { return confirmShowing_; }
  // The save button's tooltip follows the address: an existing talisman is saved, a new one added.
  QString saveTooltip() const;

  // --- What the blocks do (each ends with a refresh) --------------------------------------------
  void chooseRarity(std::int64_t rarity);
  void pickSkill(std::int64_t skillId);
  void clearSkill(int index);
  void setSkillLevel(int index, std::int64_t level);
  // A tap on a preview skill row: selects it and brings the skills group up.
  void focusSkill(int index);
  void chooseSlotSize(int slot, int size);
  void flipKind(int slot);
  void setQuickEdit(bool on);
  void reset();
  // Brings the title of group `group` to the top of the scroll view.
  void jumpToGroup(int group);
  // Save, then close the page; save, then start a new talisman.
  void save();
  void saveAndContinue();
  void close();

  // --- For tests and benchmarks --------------------------------------------------------------
  SharedPage* frame() const { return frame_; }
  QScrollArea* scroller() const { return scroller_; }
  // The title of a group, in the column.
  QWidget* groupTitle(int group) const { return titles_.at(static_cast<std::size_t>(group)); }
  QWidget* backButton() const { return backButton_; }
  QWidget* saveButton() const { return saveButton_; }
  QWidget* continueButton() const { return continueButton_; }
  QWidget* preview() const { return preview_; }
  // Rebuilds now what a refresh rebuilds on the next turn.
  void rebuild();
  int rebuildCount() const { return rebuilds_; }

  void refresh() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The inherited context changed: the name group comes to the top, as on opening.
  void contextChanged();
  enum class AfterSave { close, startNew };
  static void finishSave(QPointer<PageSubEditTalisman> page, const std::shared_ptr<UserTalisman>& talisman,
                         AfterSave after, const ResponseData& reply);
  void startSave(AfterSave after);
  void startNew();
  // Every edit ends here: the preview, options and buttons rebuild on the next turn.
  void edited();
  void scheduleRebuild();
  void rebuildButtons();
  void rebuildSlots();
  void setSaving(bool saving);

  std::unique_ptr<PageSubEditTalismanState> state_;
  // The page was opened on a saved talisman ("id" not 0): the save button's tooltip.
  bool editsSaved_ = false;
  bool saving_ = false;
  bool confirmShowing_ = false;
  bool rebuildQueued_ = false;
  bool contextJumpQueued_ = false;
  // The slots changed: the slots group rebuilds with the next rebuild.
  bool slotsDirty_ = false;
  int rebuilds_ = 0;

  SharedPage* frame_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QHBoxLayout* previewLayout_ = nullptr;
  QWidget* buttons_ = nullptr;
  QWidget* backButton_ = nullptr;
  QWidget* saveButton_ = nullptr;
  QWidget* continueButton_ = nullptr;
  QWidget* preview_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::array<QWidget*, 4> titles_{};
  QWidget* slotsGroup_ = nullptr;
  QWidget* optionsGroup_ = nullptr;
  std::vector<FlowSubscription> subscriptions_;
};
