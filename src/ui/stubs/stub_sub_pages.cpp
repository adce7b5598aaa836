#include "ui/stubs/stub_sub_pages.h"

#include <QtCore/QSize>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <string>

namespace {

// The stand-in artian bar's size.
constexpr QSize kStubArtianBar{256, 128};

QWidget* describe(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName("stubSubPage");
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

// Prints a flag as true or false inside a label's text.
std::string yes(bool v) {
  return v ? "true" : "false";
}

}  // namespace

// Empties every optional and zeroes every counter, so later reads see only the builds made after
// this call.
void StubSubPageRecord::clear() {
  wikiList.reset();
  editBuild.reset();
  editTalisman.reset();
  stars = 0;
  artianWeapon.reset();
  weaponTrees = 0;
  shareDialogs = 0;
}

QWidget* buildStubWikiList(const PageWikiListArgs& args, QWidget* parent) {
  // Only the latest build is kept: building with highlight 3 and then highlight 5 leaves wikiList
  // holding 5.
  StubSubPageRecord::wikiList = args;
  return describe(
      "PageWikiList highlight=" + std::to_string(args.highlight) + " picking=" + yes(args.picking), parent);
}

QWidget* buildStubEditBuild(const PageSubEditBuildArgs& args, QWidget* parent) {
  // A code that is absent prints "(none)" in place of the code.
  StubSubPageRecord::editBuild = args;
  return describe("PageSubEditBuild id=" + std::to_string(args.id) + " code=" + args.code.value_or("(none)") +
                      " saveas=" + yes(args.saveas) + " tid=" + std::to_string(args.tid),
                  parent);
}

QWidget* buildStubEditTalisman(const PageSubEditTalismanArgs& args, QWidget* parent) {
  StubSubPageRecord::editTalisman = args;
  return describe("PageSubEditTalisman id=" + std::to_string(args.id) +
                      " talisman=" + (args.talisman ? "imported" : "(none)"),
                  parent);
}

QWidget* buildStubStars(QWidget* parent) {
  ++StubSubPageRecord::stars;
  return describe("PageSubStars", parent);
}

QWidget* buildStubArtianWeapon(const PageEditArtianWeaponArgs& args, QWidget* parent) {
  StubSubPageRecord::artianWeapon = args;
  return describe("PageEditArtianWeapon editBuild=" + yes(args.editBuild) +
                      " secondWeapon=" + yes(args.secondWeapon) + " artians=" + std::to_string(args.artians) +
                      " weaponId=" + std::to_string(args.weaponId) + " weaponFixed=" + yes(args.weaponFixed),
                  parent);
}

// The weapon type and the current weapon are ignored, and the count rises even when `done` is
// empty.
void showStubWeaponTree(int, std::optional<std::int64_t>,
                        std::function<void(int action, std::optional<std::int64_t> weaponId)> done) {
  ++StubSubPageRecord::weaponTrees;
  if (!done) return;
  // The zero-delay single shot runs `done` after this call has returned, on the next turn of the
  // event loop, never inside this call.
  QTimer::singleShot(0, [done = std::move(done)] { done(-1, std::nullopt); });
}

QWidget* buildStubArtianBar(std::int64_t weaponId, const std::vector<std::int64_t>& artianIds,
                            QWidget* parent) {
  std::string digits;
  // The ids are joined with no separator, so {1, 23} prints as 123.
  for (const std::int64_t d : artianIds) digits += std::to_string(d);
  QWidget* bar = describe("ArtianBar " + std::to_string(weaponId) + "\n" + digits, parent);
  bar->setObjectName("stubArtianBar");
  bar->setStyleSheet("background: rgba(0, 0, 0, 128); border-radius: 8px; font-size: 20px;");
  bar->setFixedSize(kStubArtianBar);
  return bar;
}
