// The row header of the weapon-tree dialog: one label per tree row, in a column at the dialog's
// left edge. It never takes input and has no scroll bar: the dialog moves it to the
// grid's vertical offset.
#pragma once

#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include "ui/game/widgets/gear/weapon_tree_style.h"

class WeaponTreeRowHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = st::weaponTree.labelsWidth;

  // `labels` one per row, drawn from `top` on in rows `rowHeight` high.
  WeaponTreeRowHeader(QStringList labels, int top, int rowHeight, QWidget* parent = nullptr);

  const QStringList& labels() const { return labels_; }
  // A label as it is drawn in its box: one line from the full size down to the one-line least,
  // else two lines down to the least size, and only past that cut short.
  struct Fitted {
    QFont font;
    QStringList lines;
  };
  static Fitted fit(const QString& text, const QFont& base);
  // The vertical scroll offset the labels are drawn at.
  qreal offset() const { return offset_; }
  void setOffset(qreal y);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList labels_;
  int top_;
  int rowHeight_;
  qreal offset_ = 0;
};
