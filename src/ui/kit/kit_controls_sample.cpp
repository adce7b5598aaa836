/*
 * Builds the sample page of the general controls: push buttons, check boxes, two radio groups, a
 * tab, a search bar and a drop-down menu, stacked in rows on a fixed tan background. Every tap and
 * change callback is empty, so the page only shows how the controls look. The page opens its menu
 * the first time it is shown, and keeps the radio groups' selections in shared vectors it owns.
 */
#include "ui/kit/kit_controls_sample.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <vector>

#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_drop_down_menu.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/controls_tab.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

// A label in the theme's button font, its text painted in `colour` through the palette's
// WindowText role.
QLabel* sampleText(const QString& text, const QColor& colour) {
  auto* label = new QLabel(text);
  QFont f = AppTheme::cur().button.font();
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  return label;
}

// Lays the views left to right, 12 apart; the closing stretch takes the spare width, so the views
// keep to the left.
QHBoxLayout* sampleRow(std::initializer_list<QWidget*> views) {
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  for (QWidget* v : views) row->addWidget(v);
  row->addStretch();
  return row;
}

// One segment of a sample radio group, labelled by `index` modulo 3, so index 4 reads "Mid". A
// selected segment swaps the colours: contrast text on the active primary fill, where an
// unselected one has primary text on a contrast fill.
QWidget* segment(int index, int position, bool selected) {
  static const char* names[] = {"Low", "Mid", "High"};
  auto* label =
      sampleText(names[index % 3], selected ? SharedColor::contrastColor : SharedColor::primaryColor);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(64, 28);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, selected ? SharedColor::primaryColorActive : SharedColor::contrastColor);
  label->setPalette(p);
  return label;
}

// Owns the radio group's selection for as long as the page lives.
class ControlsSample : public QWidget {
 public:
  ControlsSample() {
    // Runs before any SharedColor value below is read.
    SharedColor::assignDefaults();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(214, 200, 176));
    setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    // Two option sets: one builds a disabled button, the other a button filled in the accent
    // colour.
    MainStylePushButton::Options disabled;
    disabled.enabled = false;
    MainStylePushButton::Options coloured;
    coloured.normalButtonColor = SharedColor::accentColor;
    column->addLayout(sampleRow(
        {new MainStylePushButton([] {}, sampleText("Confirm", SharedColor::primaryColor)),
         new MainStylePushButton([] {}, sampleText("Accent", SharedColor::contrastColor), coloured),
         new MainStylePushButton([] {}, sampleText("Disabled", SharedColor::inactiveColor), disabled)}));

    column->addLayout(
        sampleRow({new SharedCheckBox(true, [](bool) {}), sampleText("Checked", Qt::black),
                   new SharedCheckBox(false, [](bool) {}), sampleText("Unchecked", Qt::black)}));

    // The same three segments twice: the first group starts with segment 1 selected alone, the
    // second with segments 0 and 2 and allows several at once.
    column->addLayout(sampleRow(
        {new SharedRadioGroup(
             3, [](QWidget*, int i, int position, bool selected) { return segment(i, position, selected); },
             single_, {.singleSelection = true}, {}),
         new SharedRadioGroup(
             3, [](QWidget*, int i, int position, bool selected) { return segment(i, position, selected); },
             multi_, {.singleSelection = false}, {})}));

    auto* tab =
        new CustomTab(sampleText("  Caption tab", SharedColor::contrastColor), SharedColor::primaryColor);
    tab->setFixedSize(160, 25);
    column->addLayout(sampleRow({tab}));

    auto* search = new SearchBar([](const QString&) {});
    search->setFixedWidth(260);
    column->addLayout(sampleRow({search}));

    // Clicks pass through the anchor to whatever lies beneath it; its caption names "B", the entry
    // at index 1 of the menu's list.
    auto* anchor = new MainStylePushButton([] {}, sampleText("Sort: B", SharedColor::primaryColor));
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch pushes the menu row to the bottom of the page, and the stretches on either side
    // of the menu centre it.
    column->addStretch();
    menu_ = new DropDownMenu(
        anchor, {"A", "B", "C"}, [](int) {}, 1);
    auto* menuRow = new QHBoxLayout();
    menuRow->addStretch();
    menuRow->addWidget(menu_);
    menuRow->addStretch();
    column->addLayout(menuRow);
  }

 protected:
  // Shown with the menu open, so a screenshot has the list in it.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Only on the first show: hiding and showing the page again leaves the menu as it was.
    if (!opened_) menu_->open();
    opened_ = true;
  }

 private:
  std::shared_ptr<std::vector<int>> single_ = std::make_shared<std::vector<int>>(std::vector<int>{1});
  DropDownMenu* menu_ = nullptr;
  bool opened_ = false;
  std::shared_ptr<std::vector<int>> multi_ = std::make_shared<std::vector<int>>(std::vector<int>{0, 2});
};

}  // namespace

QWidget* buildControlsSample() {
  return new ControlsSample;
}
