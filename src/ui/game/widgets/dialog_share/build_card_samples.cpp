/*
 * Registers UI samples of the build card (full, reversed with the logo, empty) and of the share
 * dialog. Each sample first prepares colours, wiki sample data and a one-time set of settings and
 * registrations. A label is shown instead when the data set does not load.
 */
#include "ui/game/widgets/dialog_share/build_card_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <memory>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/service/dizezo.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "ui/dialogs/dialog_sample_backdrop.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/build_card/build_card.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// Colours and sample data are checked on every call. The one-time step runs in a static
// initializer on the first call that gets past the data check, and later calls skip it.
bool prepareCardData() {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  if (!loadWikiSampleData()) return false;
  static const bool once = [] {
    // The persisted settings are set up only when the logo setting is not yet defined.
    if (!AppPersist::define("build_with_logo")) AppPersist::init();
    if (Dizezo::appLang.empty()) Dizezo::appLang = "chs";
    ArtianWeaponOps::install({.isArtianWeapon = isArtianBaseId, .combineArtianDatarow = {}});
    registerShareDialog();
    registerArtianBar();
    return true;
  }();
  return once;
}

// The card contained in the window over a dark backdrop, as the full-screen view shows it.
class CardSample : public QWidget {
 public:
  // The card is made once from the arguments, so a sample shows them as they were when it opened.
  explicit CardSample(const BuildCardArgs& args) : card_(args) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 24, 24));
    // The card is contained in the window minus an 8-pixel margin on each side, over the dark
    // fill.
    card_.paint(p, QRectF(rect()).adjusted(8, 8, -8, -8));
  }

 private:
  BuildCard card_;
};

// Every argument not set here keeps its BuildCardArgs default.
QWidget* cardSample(std::shared_ptr<UserBuild> (*sample)(), int withLogo, int revertLayout) {
  if (!prepareCardData()) return new QLabel("no installed data set");
  BuildCardArgs args;
  args.build = sample();
  args.withLogo = withLogo;
  args.revertLayout = revertLayout;
  return new CardSample(args);
}

}  // namespace

void addBuildCardSamples() {
  UiSamples::add("build_card.full", [] { return cardSample(&SampleBuilds::full, 0, 0); });
  UiSamples::add("build_card.reversed_logo", [] { return cardSample(&SampleBuilds::full, 1, 1); });
  UiSamples::add("build_card.empty", [] { return cardSample(&SampleBuilds::empty, 0, 0); });
  UiSamples::add("dialog.share", []() -> QWidget* {
    if (!prepareCardData()) return new QLabel("no installed data set");
    return new DialogSampleBackdrop(new DialogShare(SampleBuilds::full(), true), true);
  });
}
