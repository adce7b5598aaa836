// A melee weapon's sharpness gauge: the bar at a handicraft level drawn as seven coloured
// segments on a dark strip, with the part that handicraft adds framed.
//
// 112 × 12; 400 sharpness points are 110 px. The bar comes from `calcSharpness`
// (domain/gamedata/sharpness.h), the one computation the attribute chips, the detail pages and the
// sharpness filter share; the view only draws it.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <span>
#include <vector>

#include "domain/gamedata/sharpness.h"

class QPainter;

class WeaponGauge : public QWidget {
  Q_OBJECT

 public:
  // `base` and `max` are the weapon's base bar and its bar at full handicraft (red first);
  // `skill` the handicraft level to show; `addition` extra sharpness points (0 for none).
  WeaponGauge(std::vector<std::int64_t> base, std::vector<std::int64_t> max, std::int64_t skill,
              std::int64_t addition = 0, QWidget* parent = nullptr);

  // The bar and the effective level: forwards to the plain calcSharpness.
  static SharpnessResult calcSharpness(std::span<const std::int64_t> base, std::span<const std::int64_t> max,
                                       std::int64_t skill, std::int64_t addition = 0);

  // What the gauge draws.
  const SharpnessResult& shown() const { return shown_; }
  // The handicraft frame's left edge and width in px; width 0 when no frame is drawn.
  qreal frameLeft() const;
  qreal frameWidth() const;

  // The gauge drawn with its top-left corner at `origin`, 112 × 12 (the build card draws it
  // without a view).
  static void paint(QPainter& painter, const QPointF& origin, std::span<const std::int64_t> base,
                    std::span<const std::int64_t> max, std::int64_t skill, std::int64_t addition = 0);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static void paint(QPainter& painter, const QPointF& origin, const SharpnessResult& shown,
                    std::int64_t baseSum);
  static qreal frameLeft(std::int64_t baseSum);
  static qreal frameWidth(const SharpnessResult& shown);

  std::int64_t baseSum_ = 0;
  SharpnessResult shown_;
};
