// Small layout helpers shared by the wiki blocks.
#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

#include <initializer_list>
#include <string>

#include "app/kit/decorated_box.h"
#include "app/kit/kit_helpers.h"
#include "sdk/core/logger.h"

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
    l->setContentsMargins(0, 0, 0, 0);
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

}  // namespace wiki_detail
