// The skill grid: skills grouped by category under a header that jumps to another category, and
// cards whose name colour tells the wanted level in the skill chooser, with its level line.
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QBoxLayout>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/lists/choose_delegate.h"
#include "domain/wiki/lists/skills_list_mix.h"
#include "features/wiki/lists/views/list_style.h"
#include "features/wiki/lists/views/list_view_families.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/dialogs/dialogs.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/init.h"
#include "ui/shell/nav.h"

namespace {

// The skill chooser's card: a chosen skill's name coloured by its level, the level line, and the
// "exclude" mark over the level line of an excluded skill.
struct SkillChooserCardStyle {
  int chosenNameTextPx = tok::textLarge;
  int chosenNameWeight = 700;
  QSize levelLine{145, 24};
  int levelLineIndent = 15;
  int levelTipWidth = 240;  // the bubble of a level's tip
  int excludeTextPx = tok::textLarge;
  int excludeWeight = 700;
  qreal excludeStroke = tok::thickOutline;
};
constexpr SkillChooserCardStyle kSkillChooserCardStyle{};

QString qstr(const std::string& text) {
  return QString::fromStdString(text);
}

std::int64_t intOf(StoredCell cell) {
  const auto* v = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return v ? *v : 0;
}

// The rich text of the level tip for level index k (k < 0: the exclusion).
QString levelTip(std::int64_t skillId, int k) {
  QString html = shared_wiki_widgets::skillLevelTip(skillId, k);
  if (k < 0) {
    html += qstr("<p><span style=\"color:" + palette::css(palette::tipWarning).toStdString() +
                 ";font-size:" + std::to_string(st::skillTip.paragraphTextPx) + "px;\"><b>" +
                 Local::tr("loc_qyrn_exclude_skill_info",
                           {.def = "将排除此技能及相关的所有装备，搜索结果中将不包括此技能！"}) +
                 "</b></span></p>");
  }
  return html;
}

// The name style of a chosen skill at `level` (choose mode).
TextStyle chosenStyle(const DataTDRow& skill, std::int64_t level) {
  // The colours of the theme's skill-level styles, as the build page's skill options show levels.
  const AppStyleSetting& theme = AppTheme::cur();
  const TextStyle* colored = &theme.skillLevel;
  if (level == 0) {
    colored = &theme.skillLevelNone;
  } else if (level > SkillRow::levelCapMax(skill)) {
    colored = &theme.skillLevelOver;
  } else if (level == intOf(SkillRow::levelCapLastLevel(skill))) {
    colored = &theme.skillLevelMax;
  }
  TextStyle style = theme.listTitle;
  style.color = colored->color;
  return style.withSize(kSkillChooserCardStyle.chosenNameTextPx)
      .withWeight(kSkillChooserCardStyle.chosenNameWeight);
}

// The level line of a numeric card, with the exclusion mark over it for level 0.
QWidget* levelLine(ListDelegate& d, ChooseDelegate& chooser, const DataTDRow& skill, std::int64_t id,
                   std::int64_t level, bool chosen) {
  const SkillChooserCardStyle& st = kSkillChooserCardStyle;
  SkillPointLine::Options options;
  options.bubbleAnchor = QPointF(-0.5, -1.0);
  options.bubbleCallback = [id](int k) -> QWidget* {
    QWidget* text = SharedGame::buildRubyText(levelTip(id, k));
    text->setFixedWidth(kSkillChooserCardStyle.levelTipWidth);
    return text;
  };
  ListDelegate* dp = &d;
  ChooseDelegate* cp = &chooser;
  auto* line = new SkillPointLine(
      static_cast<int>(SkillRow::levelActivateNum(skill)),
      [dp, cp, id](bool, int value) {
        cp->choose(id, true, value);
        dp->state(id).rebuild();
        dp->setHighlight(id);
      },
      true, static_cast<int>(SkillRow::getActivateSkillLevelIndex(skill, level)), options);
  line->setFixedSize(st.levelLine);
  auto* stack = new StackBox();
  stack->addLayer(line);
  if (chosen && level == 0) {
    TextStyle style;
    style.color = palette::skillExcluded;
    style.size = st.excludeTextPx;
    style.weight = st.excludeWeight;
    OutlinedText::Options outline = shared_widgets::defaultOutline();
    outline.style = style;
    outline.strokeColor = SharedColor::primaryColor;
    outline.strokeWidth = st.excludeStroke;
    QWidget* mark =
        shared_widgets::buildOutlinedText(qstr(Local::tr("loc_qyrn_exclude", {.def = "排除"})), outline);
    BoxDecoration shade;
    shade.fill = palette::shadeCell;
    auto* cover = new DecoratedBox(mark, shade);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addLayer(cover);
  }
  stack->setFixedSize(st.levelLine);
  auto* box = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(st.levelLineIndent, 0, 0, 0);
  layout->addWidget(stack, 0, Qt::AlignLeft);
  return box;
}

QWidget* skillCard(ListDelegate& d, const std::shared_ptr<DataEntry>& entry, const EntryRow& row,
                   std::int64_t id, bool numMode) {
  ChooseDelegate* chooser = chooserOf(d);
  const std::int64_t chosenIndex = chooser ? chooser->isChosen(id) : -1;
  const bool chosen = chosenIndex != -1;
  const std::int64_t level = numMode && chosen ? chooser->selection(chosenIndex) : 0;
  const DataTDRow& skill = row.table();
  QString name = entry->entryName(row);
  if (level != 0) name += QStringLiteral(" %1").arg(level);
  name = shared_wiki_widgets::nameWithDebugId(name, id);
  const QString url = entry->url(row);
  ListDelegate* dp = &d;
  std::function<void()> open = [dp, url, id] { openListEntry(*dp, url, id); };
  std::function<void()> choose;
  if (chooser) {
    choose = [dp, chooser, id, chosen] {
      chooser->choose(id, !chosen);
      dp->setHighlight(id);
      dp->state(id).rebuild();
    };
  }
  ListTitleOptions title;
  // One line, but two in debug mode so that the id after a long name stays readable.
  title.nameMaxLines = Init::debugMode() ? 2 : 1;
  if (chooser && chosen) title.style = chosenStyle(skill, level);
  if (numMode && chooser) title.secondLine = levelLine(d, *chooser, skill, id, level, chosen);
  QWidget* titleRow = shared_wiki_widgets::buildListTitle(entry->icon(row), name, url, open, choose,
                                                          chooser != nullptr, chosen, title);
  // Outside the title a tap opens the page without moving the highlight.
  return wrapListCard(titleRow, entry->buildAttributes(row, entry->attributes(row)),
                      listCardColor(chosen, d.highlight == id), [url] { Nav::navigate(url); });
}

QWidget* skillGroupHeader(ListDelegate& d, int code) {
  const std::int64_t key = GridCells::groupOfHeader(code);
  TextStyle style = AppTheme::cur().groupTitle.withColor(SharedColor::primaryColorActive);
  OutlinedText::Options outline = shared_widgets::defaultOutline();
  outline.style = style;
  outline.strokeWidth = 0;
  QWidget* label = shared_widgets::buildOutlinedText(qstr(SkillsListDelegateMix::groupName(key)), outline);
  auto* box = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(st::wikiListGrid.groupTitlePadding);
  layout->addWidget(shared_widgets::buildHorizontalDivider(label, SharedColor::primaryColorActive));
  std::weak_ptr<ListDelegate> weak = d.weak_from_this();
  auto* tap = new TapArea(box, [weak] {
    QStringList names;
    for (const std::string& name : SkillsListDelegateMix::groupNames()) names << qstr(name);
    dialog_group_selector::showGroupSelector(names, [weak](int action, int index) {
      const auto live = weak.lock();
      if (!live || action != 1 || index < 0 ||
          index >= static_cast<int>(SkillsListDelegateMix::groupOrder.size()))
        return;
      live->jumpTo(SkillsListDelegateMix::headerCodeOfGroup(static_cast<std::size_t>(index)));
    });
  });
  tap->setObjectName(QStringLiteral("listGroupTitle"));
  return tap;
}

class SkillGridFamily : public ListViewFamily {
 public:
  QWidget* buildList(ListDelegate& delegate) override {
    ListDelegate* d = &delegate;
    const std::shared_ptr<DataEntry> entry = DataEntry::of("skillcommondata");
    const bool numMode = delegate.numMode();
    auto builder = [d, entry, numMode](int code) -> QWidget* {
      if (code < 0) return skillGroupHeader(*d, code);
      return buildEntryCell(*d, entry, code,
                            [d, entry, numMode](const EntryRow& row, std::int64_t id, QWidget*) {
                              return skillCard(*d, entry, row, id, numMode);
                            });
    };
    // A chooser's card holds a level line of a fixed width beside the icon: its cells are never
    // narrower than that card needs.
    const double width = numMode ? cellWidthFittingCards(delegate, st::wikiListGrid.gridCellWidth, builder)
                                 : st::wikiListGrid.gridCellWidth;
    return buildListGrid(delegate, width, false, builder);
  }
};

}  // namespace

std::shared_ptr<ListViewFamily> makeSkillGridFamily() {
  return std::make_shared<SkillGridFamily>();
}
