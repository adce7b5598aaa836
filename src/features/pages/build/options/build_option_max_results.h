// The result-limit card: after how many results the search stops, 100 to 2000 in steps of 100.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSlider>

#include <cstdint>

#include "features/pages/build/options/build_option.h"

class BuildOptionMaxResults : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_max_results"; }

  // The slider at step `step` (1–20): `max` becomes step × 100 and the preset is saved; the
  // number beside the slider follows in place.
  void setStep(int step);
  QSlider* slider() const { return slider_; }

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;

 private:
  QPointer<QSlider> slider_;
};
