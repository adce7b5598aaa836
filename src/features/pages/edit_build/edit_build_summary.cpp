/*
 * Builds the summary section: a summary of the page's build and shown weapon, recomputed on every
 * call, is split into four row tables. Each table is added under its divider and centred
 * horizontally.
 */
#include "features/pages/edit_build/edit_build_summary.h"

#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/user_build.h"
#include "domain/pages/edit_build/summary_tables.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/pages/edit_build/summary_table_view.h"
#include "ui/kit/fit_to_width.h"
#include "ui/kit/kit_helpers.h"

namespace edit_build {
namespace {

// The table's size hint is its natural size. The FitToWidth never grows past that width and scales
// the table down when the available width is narrower.
QWidget* table(std::vector<SummaryRow> rows) {
  auto* view = new SummaryTableView(std::move(rows));
  auto* fit = new FitToWidth(view, view->sizeHint());
  fit->setMaximumWidth(view->sizeHint().width());
  return fit;
}

}  // namespace

QWidget* buildSummaryContent(PageSubEditBuild& page) {
  const UserBuildSummary summary(page.curBuild(), page.useMainWeapon());
  SummaryTables tables = summaryTables(summary);
  auto* section = new QWidget();
  section->setObjectName("summarySection");
  section->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(section);
  kit_detail::flush(layout);
  // Moves each row vector into its table, so the tables' fields are spent after the four add
  // calls.
  const auto add = [&](const QString& title, std::vector<SummaryRow> rows) {
    layout->addWidget(buildDivider(title));
    layout->addWidget(table(std::move(rows)), 0, Qt::AlignHCenter);
  };
  add(text("loc_qyrn_skills", "技能"), std::move(tables.skills));
  add(text("loc_qyrn_resist_and_def", "抗性&防御力"), std::move(tables.resistances));
  add(text("loc_qyrn_slots", "镶嵌槽"), std::move(tables.slots));
  add(text("loc_qyrn_empty_slots", "空插槽") + " & " + text("loc_qyrn_gems", "装饰品"),
      std::move(tables.decorations));
  return section;
}

}  // namespace edit_build
