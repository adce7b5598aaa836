/*
 * Points the ViewRegistry's tab, drawer, page and dialog slots at stub builders. Each tab and
 * drawer slot makes a StubStackView with a different name and the given parent, while the other
 * slots point straight at the free functions of the stub headers. A second call assigns the same
 * builders again.
 */
#include "ui/stubs/register_stubs.h"

#include "ui/shell/view_registry.h"
#include "ui/stubs/stub_build_card.h"
#include "ui/stubs/stub_stack_view.h"
#include "ui/stubs/stub_sub_pages.h"

void registerStubViews() {
  ViewRegistry::tabHome = [](QWidget* p) { return new StubStackView("home", p); };
  ViewRegistry::tabBuild = [](QWidget* p) { return new StubStackView("build", p); };
  ViewRegistry::tabWiki = [](QWidget* p) { return new StubStackView("wiki", p); };
  ViewRegistry::tabMe = [](QWidget* p) { return new StubStackView("me", p); };
  ViewRegistry::mainDrawer = [](QWidget* p) { return new StubStackView("drawer", p); };
  ViewRegistry::subDrawer = [](QWidget* p) { return new StubStackView("enddrawer", p); };
  // These slots take the stub functions as plain function pointers, with no wrapping lambda.
  ViewRegistry::pageWikiList = &buildStubWikiList;
  ViewRegistry::pageSubEditBuild = &buildStubEditBuild;
  ViewRegistry::pageSubEditTalisman = &buildStubEditTalisman;
  ViewRegistry::pageSubStars = &buildStubStars;
  ViewRegistry::pageEditArtianWeapon = &buildStubArtianWeapon;
  ViewRegistry::buildCard = &buildStubBuildCard;
  ViewRegistry::showWeaponTree = &showStubWeaponTree;
  ViewRegistry::showDialogShare = &showStubDialogShare;
  ViewRegistry::artianBarSplit = &buildStubArtianBar;
}
