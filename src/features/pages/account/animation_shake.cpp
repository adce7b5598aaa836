/*
 * Shakes a child sideways with a sequential group of four animations that alternate from 0 to
 * kAmplitude and back; each value becomes offset_ and moves the child through place(). When the
 * group finishes, the offset returns to 0 and `onEnd` runs.
 */
#include "features/pages/account/animation_shake.h"

#include <QtCore/QVariantAnimation>
#include <QtCore/QtMath>

AnimationShake::AnimationShake(QWidget* child, std::function<void()> onEnd, QWidget* parent)
    : QWidget(parent), child_(child), onEnd_(std::move(onEnd)) {
  child_->setParent(this);
  setSizePolicy(child_->sizePolicy());
  for (int i = 0; i < kSweeps; ++i) {
    auto* sweep = new QVariantAnimation(&sweeps_);
    const bool out = i % 2 == 0;
    sweep->setStartValue(out ? 0.0 : kAmplitude);
    sweep->setEndValue(out ? kAmplitude : 0.0);
    sweep->setDuration(kSweepMs);
    connect(sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      offset_ = v.toReal();
      place();
    });
    connect(sweep, &QAbstractAnimation::finished, this, [this] { ++sweepsDone_; });
    sweeps_.addAnimation(sweep);
  }
  connect(&sweeps_, &QAbstractAnimation::finished, this, [this] {
    offset_ = 0;
    place();
    if (onEnd_) onEnd_();
  });
}

void AnimationShake::setShake(bool shake) {
  if (!shake) return;
  // Stopping first makes a new call restart from the first sweep instead of being lost while a
  // shake runs.
  sweeps_.stop();
  offset_ = 0;
  place();
  sweeps_.start();
}

bool AnimationShake::running() const {
  return sweeps_.state() == QAbstractAnimation::Running;
}

// Room for the sweep on the right, so the child is never clipped while it moves.
QSize AnimationShake::sizeHint() const {
  return child_->sizeHint() + QSize(qCeil(kAmplitude), 0);
}

QSize AnimationShake::minimumSizeHint() const {
  return child_->minimumSizeHint() + QSize(qCeil(kAmplitude), 0);
}

void AnimationShake::resizeEvent(QResizeEvent*) {
  place();
}

void AnimationShake::place() {
  // The child is kept kAmplitude (5) narrower than this view, so at any offset from 0 to 5 it
  // stays inside; an offset of 2.6 rounds to x = 3.
  child_->setGeometry(qRound(offset_), 0, width() - qCeil(kAmplitude), height());
}

#include "moc_animation_shake.cpp"
