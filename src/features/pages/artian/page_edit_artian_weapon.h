// The artian weapon editor ("app://sub/artian_weapon"): the base weapon's card with its attributes
// computed from the combined row, the three parts (element and bonus), the five reinforcement rolls
// with their grinding limits, and five saved configurations.
//
// It edits `PageEditArtianWeaponState`'s weapon and digits (the base-weapon chooser changes them
// too) and rebuilds on its `fresher`. In build mode ("editbuild=1|2") it starts from the editing
// build's main or second weapon and holds that build; back writes changed digits into the slot,
// marks the build modified and fires its notifier. Build mode with no build being edited closes at
// once. Digits from links are shown as they came; those that name nothing show nothing.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/flow/flow_state.h"
#include "ui/shell/view_registry.h"

class QScrollArea;
class QVBoxLayout;
class UserBuild;

class PageEditArtianWeapon : public QWidget {
  Q_OBJECT

 public:
  explicit PageEditArtianWeapon(const PageEditArtianWeaponArgs& args, QWidget* parent = nullptr);
  ~PageEditArtianWeapon() override;

  // The editor's default weapon (a long sword).
  static constexpr std::int64_t kDefaultWeapon = 50331799;

  // The weapon detail page of the configured weapon: the entry's address with "&artian=<number>"
  // and "&fromeditor=1".
  static std::string detailLink(const std::string& entryUrl, const std::vector<std::int64_t>& digits);
  // The base-weapon chooser of the weapon's type with the weapon highlighted.
  static std::string chooserLink(std::int64_t weaponId);

  // --- Actions (what the taps do) ------------------------------------------------------------
  void selectPart(int part);
  void selectRoll(int roll);
  void chooseElement(std::int64_t element);
  void choosePartBonus(std::int64_t bonus);
  void chooseRoll(std::int64_t k);
  void saveSlot(int slot);
  void loadSlot(int slot);
  // What back does before the page leaves (build mode writes the digits back).
  void commitBack();
  // What a tap on the weapon card's title does.
  void tapCard();

  // --- State (for tests) ------------------------------------------------------------------------
  bool buildMode() const { return buildMode_; }
  bool weaponFixed() const { return args_.weaponFixed; }
  int selectedPart() const { return selectedPart_; }
  int selectedRoll() const { return selectedRoll_; }
  int rebuilds() const { return rebuilds_; }
  QWidget* card() const { return card_; }
  QWidget* sections() const { return sections_; }
  QWidget* backButton() const { return backButton_; }
  // "artian_saves" as numbers (unparsable texts as 0).
  static std::vector<std::int64_t> savedNumbers();

  // Rebuilds the card and the sections now.
  void rebuild();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void changed();
  QWidget* buildCard();
  QWidget* buildPartSection();
  QWidget* buildPartPanel(int part);
  QWidget* buildElementChoice();
  QWidget* buildPartBonusChoice();
  QWidget* buildRollSection();
  QWidget* buildRollRow(int roll);
  QWidget* buildRollChoice();
  QWidget* buildSaveSection();
  QWidget* buildSaveRow(int slot, std::int64_t number);
  std::int64_t digit(std::size_t position) const;

  PageEditArtianWeaponArgs args_;
  bool buildMode_ = false;
  std::shared_ptr<UserBuild> build_;
  std::size_t slot_ = 0;
  std::vector<std::int64_t> openedDigits_;
  int selectedPart_ = 0;
  int selectedRoll_ = 0;
  int rebuilds_ = 0;

  QVBoxLayout* cardHolder_ = nullptr;
  QVBoxLayout* partHolder_ = nullptr;
  QVBoxLayout* rollHolder_ = nullptr;
  QVBoxLayout* saveHolder_ = nullptr;
  std::int64_t savesWeapon_ = -1;
  bool savesChanged_ = false;
  QScrollArea* scroll_ = nullptr;
  QWidget* column_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* sections_ = nullptr;
  QWidget* backButton_ = nullptr;
  FlowSubscription fresherSub_;
};
