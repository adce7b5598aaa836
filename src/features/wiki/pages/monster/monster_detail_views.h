// The monster page's tables and rows: the parts, wounds and hitzone panels, a status entry, an
// ailment button and a field row. Every call builds new views.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/wiki/pages/monster/monster_model.h"

class DataTDRow;
class FlowState;
class OutlinedText;
class QWidget;

namespace monster_views {

QString text(const char* key, const char* def);
// `html` behind the info mark, shown when the mark is tapped.
QWidget* infoTip(const QString& html);
QWidget* partsPanel(const std::vector<DataTDRow*>& parts);
QWidget* woundsPanel(const std::vector<DataTDRow*>& parts);
QWidget* hitzonePanel(const std::vector<DataTDRow*>& parts);
QWidget* statusEntry(const MonsterModel::StatusEntry& entry);
// Ailment button `index` ("ailment<index>"), selected while `selected()` names it; it follows the
// events of `flow` by itself (AilmentButton).
QWidget* ailmentButton(int index, const AssetImageRef& icon, const QString& name, int stars, FlowState& flow,
                       std::function<int()> selected, std::function<void()> onTap);
// A left-aligned caption in the contrast colour, outlined in the primary colour (ailment and
// field names).
OutlinedText* outlinedCaption(const QString& text);
QWidget* fieldRow(const MonsterModel::FieldRow& row, const QString& label);

}  // namespace monster_views
