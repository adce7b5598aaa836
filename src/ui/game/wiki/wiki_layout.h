// Small layout helpers shared by the wiki blocks.
#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <variant>

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"

namespace wiki_detail {

inline const Logger& wikiLog() {
  return Logger::get("kit.wiki");
}

// A transparent box with a row or column layout and the given margins and spacing.
inline QWidget* lineBox(QBoxLayout::Direction dir, const QMargins& margins = {}, int spacing = 0,
                        QBoxLayout** layoutOut = nullptr) {
  auto* w = kit_detail::plainBox();
  auto* l = new QBoxLayout(dir, w);
  l->setContentsMargins(margins);
  l->setSpacing(spacing);
  if (layoutOut != nullptr) *layoutOut = l;
  return w;
}

inline QBoxLayout* boxLayout(QWidget* w) {
  return static_cast<QBoxLayout*>(w->layout());
}

// A view of a fixed size holding `child` centred (or nothing).
inline QWidget* fixedBox(int w, int h, QWidget* child = nullptr) {
  auto* box = kit_detail::plainBox();
  box->setFixedSize(w, h);
  if (child != nullptr) {
    auto* l = new QVBoxLayout(box);
    kit_detail::noMargins(l);
    l->addWidget(child);
  }
  return box;
}

// A panel-coloured box (optionally bordered) around `child` with margin and padding.
inline DecoratedBox* panelBox(QWidget* child, const QColor& fill, qreal border, const QColor& borderColor,
                              const QMargins& padding, const QMargins& margin) {
  BoxDecoration d;
  d.fill = fill;
  d.borderWidth = border;
  d.borderColor = borderColor;
  return new DecoratedBox(child, d, padding, margin);
}

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// The integer in a cell, or `fallback` for none or another kind.
inline std::int64_t storedInt(const TdValue* cell, std::int64_t fallback) {
  if (cell == nullptr) return fallback;
  const auto* v = std::get_if<std::int64_t>(cell);
  return v == nullptr ? fallback : *v;
}

// The row, or null with one log line when the table or the row is missing. Ids reach the wiki
// through links and downloaded data, so a missing one is not a programming error.
inline DataTDRow* rowOrLog(const std::string& table, std::int64_t id) {
  DataTDRow* row = nullptr;
  try {
    row = Cache::getTableRowByIDSafely(table, id);
  } catch (const std::exception&) {
    row = nullptr;
  }
  if (row == nullptr) wikiLog().warning("no row " + std::to_string(id) + " in table " + table);
  return row;
}

// What a block shows when its data is missing: nothing, taking no room.
inline QWidget* emptyView() {
  auto* w = kit_detail::plainBox();
  w->setFixedSize(0, 0);
  return w;
}

}  // namespace wiki_detail
