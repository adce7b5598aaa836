// One skill of a result card's skills box: the skill's icon, its name cut at the entry's edge with
// the level kept whole after it, and under them the level strip against the wanted level. The
// card measures it for its layout and paints it into the entry's rectangle.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

class QPainter;

class SkillEntryPicture {
 public:
  struct Levels {
    int reached = 0;
    int wanted = 0;  // 0: not asked for
    int normalCap = 0;
    int extendedCap = 0;
  };

  SkillEntryPicture(const QImage& icon, const QString& name, const Levels& levels);

  const QString& name() const { return name_; }
  const Levels& levels() const { return levels_; }

  QSize sizeHint() const;
  // Paints the entry over `area`; the finished pictures of its texts are shared by every card.
  void paint(QPainter& painter, const QRect& area) const;

 private:
  QImage icon_;
  QString name_;
  QString level_;
  Levels levels_;
  QFont font_;
  QColor colour_;
  QSize nameSize_;
  QSize levelSize_;
};
