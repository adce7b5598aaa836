// The hunting-horn melody and kinsect pages in the running shell over the default data set.
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include "wiki/pages/views/weapon/rod_insects_detail_delegate.h"
#include "wiki_shell_fixture.h"

namespace {

class WeaponPage : public WikiShellFixture {
 protected:
  // Returning an empty string when the label is missing makes the endsWith checks fail instead of
  // dereferencing null.
  QString kinsectLevelText() const {
    auto* label = shownDetail()->body()->findChild<QLabel*>("kinsectLevel");
    return label == nullptr ? QString() : label->text();
  }
};

TEST_F(WeaponPage, AHornPageShowsItsMelodyAsTitleAndBody) {
  startProgram();
  const std::int64_t melody = firstId("hornskills");
  ASSERT_NE(melody, 0);
  go(detailUrl("hornskills", melody));
  ASSERT_NE(shownDetail(), nullptr);
  // The title the delegate gives the melody's row must equal the localised melody skill name.
  EXPECT_EQ(shownDetail()->delegate().title(Cache::getTableRowByID("hornskills", melody)),
            QString::fromStdString(Local::getMelodySkillName(melody)));
  EXPECT_NE(shownDetail()->body()->findChild<QWidget*>("melodyText"), nullptr);
}

TEST_F(WeaponPage, KinsectLevelsStartAtOneAndTheLastStopCarriesToTheNextKinsect) {
  startProgram();
  const TableRows& kinsects = Cache::getTableRows("rodinsectdata");
  ASSERT_GE(kinsects.size(), 2u);
  const auto idAt = [&](std::size_t i) { return std::get<std::int64_t>(kinsects[i]->id()); };
  go(detailUrl("rodinsectdata", idAt(0)));
  // A reference dynamic_cast throws std::bad_cast if the page's delegate is another type, which
  // fails the test here.
  auto& delegate = dynamic_cast<RodInsectsDetailDelegate&>(shownDetail()->delegate());
  EXPECT_TRUE(kinsectLevelText().endsWith("1"));
  EXPECT_FALSE(kinsectLevelText().endsWith("10"));

  // The last stop: level 10, and only the basic group rebuilds.
  const int pageBuilds = shownDetail()->buildCount();
  auto* slider = shownDetail()->body()->findChild<QSlider*>();
  ASSERT_NE(slider, nullptr);
  // Moving the slider to its end must show level 10 while levelFlow holds 9, and must not rebuild
  // the page, so buildCount stays the same.
  slider->setValue(slider->maximum());
  ASSERT_TRUE(processEventsUntil([&] { return kinsectLevelText().endsWith("10"); }));
  EXPECT_EQ(delegate.levelFlow.value, 9);
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);

  // The level carries over, so the next kinsect opens at 10.
  go(detailUrl("rodinsectdata", idAt(1)));
  EXPECT_TRUE(kinsectLevelText().endsWith("10"));
  // The second stop is still level 1.
  delegate.setSliderPosition(1);
  ASSERT_TRUE(processEventsUntil([&] { return !kinsectLevelText().endsWith("10"); }));
  EXPECT_EQ(delegate.levelFlow.value, 0);
}

}  // namespace
