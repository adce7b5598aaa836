// The monster page's tables and rows: the parts, wounds and hitzone panels, a status entry, an
// ailment button and a field row. Stateless: every call builds new views.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

#include "gamedata/asset_image_ref.h"
#include "wiki/pages/monster/monster_model.h"

class DataTDRow;
class QWidget;

namespace monster_views {

QString text(const char* key, const char* def);
QWidget* partsPanel(const std::vector<DataTDRow*>& parts);
QWidget* woundsPanel(const std::vector<DataTDRow*>& parts);
QWidget* hitzonePanel(const std::vector<DataTDRow*>& parts);
QWidget* statusEntry(const MonsterModel::StatusEntry& entry);
QWidget* ailmentButton(const AssetImageRef& icon, const QString& name, int stars, bool selected,
                       std::function<void()> onTap);
QWidget* fieldRow(const MonsterModel::FieldRow& row, const QString& label);

}  // namespace monster_views
