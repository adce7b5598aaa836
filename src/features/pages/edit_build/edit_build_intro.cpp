/*
 * Builds the editor's intro section from top to bottom: a divider, the name bar, the description
 * box and two centred buttons. Every closure here captures the page by reference and reads
 * page.curBuild() when it fires, so these widgets must not outlive the page. The description is
 * edited in place on the build, followed by buildChanged. The two buttons rewrite the current
 * user's search conditions, apply them, and then leave through toSearch.
 */
#include "features/pages/edit_build/edit_build_intro.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/edit_build/search_actions.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "ui/dialogs/dialogs.h"
#include "ui/game/widgets/gear/build_name_bar.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/global_state.h"
#include "ui/shell/nav.h"

namespace {

// The build editor's introduction: the name, the description and the two buttons.
struct EditBuildIntroStyle {
  QMargins introPadding{4, 0, 4, 0};
  int introGap = 6;
  int descriptionGlyph = 20;
  int descriptionGap = 4;  // between the glyph and the description's box
  int descriptionMinTextPx = tok::textBody;
  qreal descriptionBorder = tok::thinLine;
  qreal descriptionRadius = tok::cornerLarge;
  QMargins descriptionPadding{8, 8, 8, 8};
  int descriptionMinHeight = 100;
  int buttonLine = 50;  // the line each button stands centred in
  int searchButtonWidth = 240;
  int lockButtonWidth = 200;
};
constexpr EditBuildIntroStyle kEditBuildIntroStyle{};

}  // namespace

namespace edit_build {
namespace {

// The most lines the description's text is given; it is passed as maxLines in description().
constexpr int kDescriptionLines = 5;

// Both actions store the conditions, refresh every page, close the editor without asking and
// open the search page.
void toSearch(PageSubEditBuild& page) {
  // Callers have already written and applied the conditions by the time this runs, and they read
  // page.curBuild() before calling here, so nothing uses the page after close().
  GlobalState::instance().refreshAll.rebuild();
  page.close();
  Nav::navigate(std::string("app://build/searcher"));
}

QWidget* description(PageSubEditBuild& page) {
  const EditBuildIntroStyle& st = kEditBuildIntroStyle;
  const UserBuild& build = *page.curBuild();
  // An empty detail shows the placeholder in the light body style with its ink faded to
  // steppedBackInkAlpha; a filled detail uses the body style in full ink.
  const bool empty = build.detail.empty();
  AutoSizeText::Options options;
  const QColor ink = SharedColor::primaryColor;
  options.style = (empty ? AppTheme::cur().bodyLight : AppTheme::cur().body)
                      .withColor(empty ? kit_detail::withAlpha(ink, palette::steppedBackInkAlpha) : ink);
  options.maxLines = kDescriptionLines;
  options.minFontSize = st.descriptionMinTextPx;
  options.alignment = Qt::AlignLeft | Qt::AlignTop;
  auto* body = new AutoSizeText(
      empty ? text("loc_qyrn_build_comment", "<备注>") : QString::fromStdString(build.detail), options);
  body->setObjectName("buildDescription");
  BoxDecoration d;
  d.borderWidth = st.descriptionBorder;
  d.borderColor = ink;
  d.radii = BoxDecoration::all(st.descriptionRadius);
  auto* box = new DecoratedBox(body, d, st.descriptionPadding);
  // The box keeps at least descriptionMinHeight (100 px), even for a single short line or the
  // placeholder.
  box->setMinimumHeight(st.descriptionMinHeight);

  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::noMargins(layout);
  layout->setSpacing(st.descriptionGap);
  // The glyph is pinned to the top, so it stays level with the first line as the box grows taller.
  layout->addWidget(new StandardIconView(StandardIcon::chat, st.descriptionGlyph, ink), 0, Qt::AlignTop);
  layout->addWidget(box, 1);
  // The tap covers both the glyph and the box. The detail is read when the box is tapped, not when
  // it is built, and the dialog's callback reads curBuild() again when the edit is confirmed. The
  // edit therefore lands in whichever build is current at that moment, and buildChanged then
  // rebuilds the page.
  auto* tap = new TapArea(row, [&page] {
    dialog_edit_multiline::showDialogEditMultilineText(QString::fromStdString(page.curBuild()->detail),
                                                       [&page](const QString& edited) {
                                                         page.curBuild()->detail = edited.toStdString();
                                                         page.buildChanged();
                                                       });
  });
  tap->setObjectName("descriptionBox");
  return tap;
}

// Wraps a button in a full-width row of fixed height buttonLine (50 px), centred horizontally by
// equal stretches on both sides and vertically by its alignment.
QWidget* centred(QWidget* button) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  row->setFixedHeight(kEditBuildIntroStyle.buttonLine);
  auto* layout = new QHBoxLayout(row);
  kit_detail::noMargins(layout);
  layout->addStretch(1);
  layout->addWidget(button, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return row;
}

}  // namespace

QWidget* buildSearchBuildButton(PageSubEditBuild& page) {
  QWidget* button = SharedGame::buildMainSubButton(
      text("loc_qyrn_search_from_this_build", "以当前配装为基础搜索配装"),
      [&page] {
        const std::shared_ptr<UserData> userData = UserData::current();
        // Without current user data the tap does nothing, and the editor stays open.
        if (!userData) return;
        // searchFromBuild derives a new condition from the build, the shown weapon and the old
        // condition, and it replaces the old one. The build is read here, before toSearch closes
        // the page.
        userData->curSimCondition =
            searchFromBuild(*page.curBuild(), page.useMainWeapon(), userData->curSimCondition);
        userData->curSimCondition.applyChanges();
        toSearch(page);
      },
      kEditBuildIntroStyle.searchButtonWidth);
  button->setObjectName("searchFromBuild");
  return centred(button);
}

QWidget* buildFixGearButton(PageSubEditBuild& page) {
  QWidget* button = SharedGame::buildMainSubButton(
      text("loc_qyrn_lock_gears_in_sim", "在配装器中固定装备"),
      [&page] {
        const std::shared_ptr<UserData> userData = UserData::current();
        if (!userData) return;
        // Unlike the search button, this changes the existing conditions in place instead of
        // assigning a new value.
        lockGearsInSearch(userData->curSimCondition, *page.curBuild(), page.useMainWeapon());
        userData->curSimCondition.applyChanges();
        toSearch(page);
      },
      kEditBuildIntroStyle.lockButtonWidth);
  button->setObjectName("lockGears");
  return centred(button);
}

QWidget* buildIntro(PageSubEditBuild& page) {
  auto* section = new QWidget();
  section->setObjectName("introSection");
  section->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(kEditBuildIntroStyle.introPadding);
  layout->setSpacing(kEditBuildIntroStyle.introGap);
  layout->addWidget(buildDivider(text("loc_qyrn_build_info", "配装简介")));
  // The name bar is given the build pointer itself, not the page.
  layout->addWidget(build_widgets::buildBuildName(page.curBuild()));
  layout->addWidget(description(page));
  layout->addWidget(buildSearchBuildButton(page));
  layout->addWidget(buildFixGearButton(page));
  return section;
}

}  // namespace edit_build
