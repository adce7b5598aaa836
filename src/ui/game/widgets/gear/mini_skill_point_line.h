// The read-only level strip of a skill: one thin bar per level whose colour tells whether a
// build reaches a wanted level, falls short of it or goes beyond it, and whether the level lies
// above the skill's ordinary cap. Serves the results, the extra-skill page, the result filter and
// the build card.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

class MiniSkillPointLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxPips = 7;
  static constexpr int kPipWidth = 12;

  // `reached`: the level the build reaches; `wanted`: the level the conditions ask for (0 none);
  // `normalCap` and `extendedCap`: the skill's ordinary and highest level (pips drawn, at most 7).
  MiniSkillPointLine(int reached, int wanted, int normalCap, int extendedCap, QWidget* parent = nullptr);

  // The colour of level i's bar (from 0), or none beyond the extended cap.
  static std::optional<QColor> pipColor(int i, int reached, int wanted, int normalCap, int extendedCap);
  std::optional<QColor> pipColor(int i) const {
    return pipColor(i, reached_, wanted_, normalCap_, extendedCap_);
  }

  // The strip drawn with its top-left corner at `origin`, kMaxPips × kPipWidth by the style's
  // height (the build card draws it without a view).
  static void paint(QPainter& painter, const QPointF& origin, int reached, int wanted, int normalCap,
                    int extendedCap);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int reached_;
  int wanted_;
  int normalCap_;
  int extendedCap_;
};
