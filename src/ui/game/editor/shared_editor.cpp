/*
 * Builds the rows of the editors' skill and item lists and the caption over a group of skill rows.
 * Both item builders go through editorRow. It stacks the icon on a square stroke frame, adds the
 * outlined name, puts both on a half-transparent contrast box and wraps the box in a TapZoom that
 * runs the tap callback. The group caption is built on its own from the half caption band. All
 * sizes come from the single constexpr EditorRowStyle, so a change there affects every row and
 * caption.
 */
#include "ui/game/editor/shared_editor.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/tap_zoom.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The editors' rows: the icon on its frame and the outlined name; a skill group's caption band.
struct EditorRowStyle {
  int iconFrame = 24;
  QMargins iconPadding{4, 4, 4, 4};  // the icon inside the frame
  qreal nameStroke = 2.5;
  QMargins padding{2, 2, 2, 2};  // around the row's content
  QMargins groupCaptionPadding{5, 5, 5, 5};
  QMargins groupPadding{0, 1, 0, 1};
};
constexpr EditorRowStyle kEditorRowStyle{};

// Icon on its stroke frame, then the outlined name over the rest of the width.
QWidget* editorRow(const QString& name, QWidget* icon, std::function<void()> onTap) {
  const EditorRowStyle& st = kEditorRowStyle;
  // The square frame with the icon centred on it.
  auto* iconCell = new StackBox();
  iconCell->addLayer(SharedGame::strokeSubIconBg());
  // The icon is inset by iconPadding inside the 24 px frame, so with 4 px on each side the icon
  // itself gets 24 − 8 = 16 px square.
  iconCell->addLayer(icon, {}, st.iconPadding);
  iconCell->setFixedSize(st.iconFrame, st.iconFrame);
  OutlinedText::Options o;
  o.style = AppTheme::cur().bodyLight;
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st.nameStroke;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.maxLines = 1;
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(content);
  kit_detail::flush(layout);
  layout->addWidget(iconCell);
  // Stretch 1 gives the name all of the width left after the fixed 24 px icon cell.
  layout->addWidget(shared_widgets::buildOutlinedText(name, o), 1);
  BoxDecoration d;
  // The contrast colour at alpha 128 makes the row's box about half opaque, so the page background
  // shows through.
  d.fill = kit_detail::withAlpha(SharedColor::contrastColor, 128);
  auto* box = new DecoratedBox(content, d, QMargins(), st.padding);
  auto* row = new TapZoom(box, std::move(onTap));
  // A list row: as high as its content.
  row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return row;
}

}  // namespace

namespace shared_editor {

QWidget* buildEditorSkillItem(std::int64_t skillId, std::function<void(std::int64_t)> onPressed) {
  QString name;
  QWidget* icon = nullptr;
  // When the lookup succeeds, the name comes from the localisation and the icon from the row's
  // asset reference. When it fails, the row is still built, so an id that is no longer known keeps
  // its place in the list.
  if (const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", skillId)) {
    name = QString::fromStdString(Local::getSkillName(skillId));
    icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*row));
  } else {
    // A skill id from a saved build that the current data no longer has.
    Logger::get("kit.editor").warning("no skill row for id " + std::to_string(skillId));
    icon = shared_wiki_widgets::getAssetImage(QString());
  }
  // onPressed is checked inside the lambda, so an empty std::function is allowed and a tap then
  // does nothing. The lambda captures the skill id by value, so the callback always receives this
  // row's id.
  return editorRow(name, icon, [onPressed = std::move(onPressed), skillId] {
    if (onPressed) onPressed(skillId);
  });
}

QWidget* buildEditorCommonItem(const QString& text, QWidget* icon, std::function<void()> onPressed) {
  // A null icon is replaced by kit_detail::plainBox(), so the icon cell always has a child to
  // stack on its frame.
  return editorRow(text, icon ? icon : kit_detail::plainBox(), [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
}

QWidget* buildEditorSkillGroup(int groupIndex, int width) {
  OutlinedText::Options o;
  o.style = AppTheme::cur().groupCaption;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.maxLines = 1;
  auto* caption = new DecoratedBox(
      shared_widgets::buildOutlinedText(QString::fromStdString(Local::getSkillGroupName(groupIndex)), o),
      BoxDecoration{}, kEditorRowStyle.groupCaptionPadding);
  // Both the caption and the band are fixed to `width`, so a long group name is held to that
  // width. The stretch after the band keeps the band on the left and leaves the rest of the line
  // empty.
  caption->setFixedWidth(width);
  auto* band = new StackBox();
  band->addBackground(SharedGame::captionBGHalf());
  band->addLayer(caption);
  band->setFixedWidth(width);
  auto* holder = new QWidget();
  holder->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(holder);
  kit_detail::flush(layout);
  layout->setContentsMargins(kEditorRowStyle.groupPadding);
  layout->addWidget(band, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addStretch(1);
  // A fixed vertical policy keeps the caption as high as its content, the same as the item rows.
  holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return holder;
}

}  // namespace shared_editor
