// Rows of the editors' skill and item lists: a tap-zoom row of an icon on a small stroke frame and
// an outlined name, and the caption band over a group of skill rows. Every builder returns a new
// view.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace shared_editor {

// The skill's localised name and icon; a tap calls `onPressed` with the skill id. An id without a
// row shows an empty name and the question mark.
QWidget* buildEditorSkillItem(std::int64_t skillId, std::function<void(std::int64_t)> onPressed);
// `text` with the given icon view (owned by the row from then on); a tap calls `onPressed`.
QWidget* buildEditorCommonItem(const QString& text, QWidget* icon, std::function<void()> onPressed);
// The caption over a group of skill rows: the localised group name on the half caption band
// (0 equipment, 1 series, 2 group, 3 weapon skills), `width` wide.
QWidget* buildEditorSkillGroup(int groupIndex, int width = 100);

}  // namespace shared_editor
