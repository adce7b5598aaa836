// One skill of a result card's skills box: the skill's icon, its name with the level kept whole
// after it, and under them the level strip against the wanted level. A name wider than its room
// wraps to a second line at the same size; the box gives every entry at least the width its name
// needs so (leastWidth) and each entry the height its name takes at its width. The card measures
// it for its layout and paints it into the entry's rectangle.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include "ui/kit/text_paint.h"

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

  // The entry with its name on one line.
  QSize sizeHint() const;
  // The narrowest entry in which the name shows whole in its lines.
  int leastWidth() const;
  // The entry's height at `width`: taller where the name wraps.
  int heightForWidth(int width) const;
  // Where the name's lines lie in an entry painted over `area`, and what they show (no outlines).
  QRect nameBox(const QRect& area) const;
  TextBlock shownName(const QRect& area) const;
  // Paints the entry over `area`; the finished pictures of its texts are shared by every card.
  void paint(QPainter& painter, const QRect& area) const;

 private:
  int nameRoom(int width) const;
  TextBlock nameBlock(int room, bool outlines) const;

  QImage icon_;
  QString name_;
  QString level_;
  Levels levels_;
  QFont font_;
  QColor colour_;
  QSize nameSize_;
  QSize levelSize_;
};
