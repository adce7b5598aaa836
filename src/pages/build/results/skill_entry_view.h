// One skill of a result card's skills box, painted by one view: the skill's icon, its name cut at
// the entry's edge with the level kept whole after it, and under them the level strip against
// the wanted level.
#pragma once

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class QPainter;

class SkillEntryView : public QWidget {
  Q_OBJECT

 public:
  struct Levels {
    int reached = 0;
    int wanted = 0;  // 0: not asked for
    int normalCap = 0;
    int extendedCap = 0;
  };

  SkillEntryView(const QImage& icon, const QString& name, const Levels& levels, QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  const Levels& levels() const { return levels_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws the entry at this view's size.
  void paintEntry(QPainter& painter);

  QImage icon_;
  QString name_;
  QString level_;
  Levels levels_;
  QFont font_;
  QColor colour_;
  QSize nameSize_;
  QSize levelSize_;
};
