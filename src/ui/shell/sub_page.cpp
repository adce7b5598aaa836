/*
 * Turns sub-layer addresses into pages and hosts them. SubPage owns the "sub" PageNavigator, whose
 * builder puts each routed page in a SubPageBox over the theme background. route parses the
 * address, and routePage dispatches on its first segment to routeList, routeEdit or a ViewRegistry
 * page factory. The result is wrapped in a ResponsiveHost, or replaced by a RedPlaceholder when
 * nothing matched. The layer is visible only while the stack has a current page.
 */
#include "ui/shell/sub_page.h"

#include <QtGui/QResizeEvent>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/global_state.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/red_placeholder.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/view_registry.h"

namespace {

// A routed page on the layer's background, filling the window.
class SubPageBox : public QWidget {
 public:
  // The background is the first child and the page is added later, so the page paints above it.
  SubPageBox(QWidget* parent) : QWidget(parent), background_(new CoverPicture(themeBackgroundFile(), this)) {}
  void setPage(QWidget* page) {
    page_ = page;
    page_->setParent(this);
    page_->setGeometry(rect());
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
    // page_ is null until setPage, so the check covers a resize before then.
    if (page_) page_->setGeometry(rect());
  }

 private:
  QWidget* background_;
  QWidget* page_ = nullptr;
};

// Returns nullopt when the address has no segment at that index.
std::optional<std::string> segment(const ParsedUri& uri, std::size_t i) {
  if (i >= uri.pathSegments.size()) return std::nullopt;
  return uri.pathSegments[i];
}

}  // namespace

// Addresses come from pages and news, so the table name is checked before anything uses it.
QWidget* SubPage::routeList(const ParsedUri& uri, bool picking, QWidget* parent) {
  ShellData& data = ShellData::current();
  // With picking the layout is choose/usage/table[/extra], otherwise list/table[/extra]:
  // "choose/simulator/skills" gives context "simulator" and table "skills". Both indices must
  // exist; routePage checks the counts before calling.
  const std::string context = picking ? uri.pathSegments[1] : "";
  const std::string table = uri.pathSegments[picking ? 2 : 1];
  const std::optional<std::string> extra = segment(uri, picking ? 3 : 2);
  // A chooser is looked up in its own registry, whose fixed keys name its rows (one of them,
  // "simulator/skills", by another word than the table's); a list needs a table the data holds.
  std::shared_ptr<ListDelegateBase> delegate;
  if (picking) {
    delegate = data.chooseDelegate(context, table);
  } else if (data.hasTable(table)) {
    delegate = data.listDelegate(table);
  }
  if (!delegate) {
    Dizezo::log().warning("sub page: no " + std::string(picking ? "chooser" : "list") + " for the table \"" +
                          table + "\"");
    return nullptr;
  }
  // An optional hook that can adjust the delegate from the extra segment and the query before the
  // page gets it.
  if (ViewRegistry::prepareListDelegate) {
    ViewRegistry::prepareListDelegate(*delegate, table, extra, uri.queryParameters);
  }
  PageWikiListArgs args;
  args.delegate = std::move(delegate);
  args.highlight = MathOp::parseInt(uri.param("highlight") ? *uri.param("highlight") : std::string());
  args.picking = picking;
  // Also null when no list page factory is registered.
  return ViewRegistry::pageWikiList ? ViewRegistry::pageWikiList(args, parent) : nullptr;
}

namespace {

QWidget* routeEdit(const ParsedUri& uri, QWidget* parent) {
  const std::string& what = uri.pathSegments[1];
  // A missing parameter yields `absent`, so below the id defaults to 0 and tid to -1.
  const auto intParam = [&](const char* key, std::int64_t absent) {
    const std::string* v = uri.param(key);
    return v ? MathOp::parseInt(*v) : absent;
  };
  if (what == "talisman") {
    PageSubEditTalismanArgs args;
    args.id = intParam("id", 0);
    if (const std::string* text = uri.param("data"))
      args.talisman = ShellData::current().importTalisman(*text);
    consolePrint("修改护石: " + std::to_string(args.id));
    return ViewRegistry::pageSubEditTalisman ? ViewRegistry::pageSubEditTalisman(args, parent) : nullptr;
  }
  if (what == "build") {
    PageSubEditBuildArgs args;
    args.id = intParam("id", 0);
    if (const std::string* code = uri.param("code")) args.code = *code;
    args.tid = intParam("tid", -1);
    // Only the parameter's presence counts, not its value.
    args.saveas = uri.hasParam("saveas");
    // The custom armour ids a result sends along: read and written to the log only.
    if (const std::string* aid = uri.param("aid")) {
      std::string ids;
      std::size_t start = 0;
      while (true) {
        const std::size_t comma = aid->find(',', start);
        if (!ids.empty()) ids += ",";
        // For "3,17": the first pass reads "3"; the second finds no comma, and substr's count
        // clamps to the rest, "17"; ids becomes "3,17".
        ids += std::to_string(MathOp::parseInt(aid->substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      Dizezo::log().fine("edit build: custom armour ids [" + ids + "]");
    }
    consolePrint("修改配装: " + std::to_string(args.id));
    return ViewRegistry::pageSubEditBuild ? ViewRegistry::pageSubEditBuild(args, parent) : nullptr;
  }
  return nullptr;
}

QWidget* routePage(const ParsedUri& uri, QWidget* parent) {
  // Every route needs a first segment; the counts checked below also cover the indices that
  // routeList and routeEdit read.
  if (uri.pathSegments.empty()) return nullptr;
  const std::string& first = uri.pathSegments[0];
  const std::size_t n = uri.pathSegments.size();
  if (first == "choose" && n >= 3) return SubPage::routeList(uri, true, parent);
  if (first == "list" && n >= 2) return SubPage::routeList(uri, false, parent);
  if (first == "edit" && n >= 2) return routeEdit(uri, parent);
  if (first == "my_stars") return ViewRegistry::pageSubStars ? ViewRegistry::pageSubStars(parent) : nullptr;
  if (first == "artian_weapon") {
    const auto intParam = [&](const char* key) {
      const std::string* v = uri.param(key);
      return v ? MathOp::parseInt(*v) : 0;
    };
    PageEditArtianWeaponArgs args;
    const std::int64_t editbuild = intParam("editbuild");
    // editbuild 0 opens a plain editor, any other value edits a build, and 2 selects its second
    // weapon; fixweapon counts only when it is exactly 1.
    args.editBuild = editbuild != 0;
    args.secondWeapon = editbuild == 2;
    args.artians = intParam("artians");
    args.weaponId = intParam("weaponId");
    args.weaponFixed = intParam("fixweapon") == 1;
    return ViewRegistry::pageEditArtianWeapon ? ViewRegistry::pageEditArtianWeapon(args, parent) : nullptr;
  }
  return nullptr;
}

}  // namespace

SubPage::SubPage(QWidget* parent) : QWidget(parent) {
  setObjectName("subLayer");
  stack_ = new PageNavigator(
      "sub",
      [](PageNavigator& stack, const PageNavigationData& page) -> QWidget* {
        // The root address gets a bare widget instead of a boxed page.
        if (page.url == "/") return new QWidget(&stack);
        auto* box = new SubPageBox(&stack);
        box->setPage(route(page, box));
        return box;
      },
      [] {
        GlobalState& state = GlobalState::instance();
        state.subDepth.value = 0;
        state.subDepth.rebuild();
        state.refreshAll.rebuild();
      },
      this);
  connect(stack_, &PageNavigator::changed, this, &SubPage::updateVisibility);
  // Runs once at construction, so the empty layer starts hidden.
  updateVisibility();
}

QWidget* SubPage::route(const PageNavigationData& page, QWidget* parent) {
  if (page.url == "/") return new QWidget(parent);
  QWidget* routed = nullptr;
  try {
    // A malformed address is logged and ends in the placeholder, like an unmatched one.
    routed = routePage(ParsedUri::make(page.url), parent);
  } catch (const UriFormatError& e) {
    Dizezo::log().warning(std::string("sub page: ") + e.what());
  }
  if (!routed) return new RedPlaceholder(parent);
  return new ResponsiveHost(routed, parent);
}

void SubPage::updateVisibility() {
  // An empty stack shows nothing and lets input reach the root layer.
  setVisible(stack_->currentPage() != nullptr);
  // Raised above its siblings after every change that leaves it visible.
  if (isVisible()) raise();
}

void SubPage::refresh() {
  refreshDescendants(this);
}

void SubPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The navigator always fills the layer.
  stack_->setGeometry(rect());
}
