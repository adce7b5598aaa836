// The view of a build card: a fixed-size widget that paints one BuildCard, and reads its
// background again whenever the user data's card notifier fires (another picture was chosen).
// A transparent child over the QR code carries its accessible name, "qr code".
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "base/flow/flow_state.h"
#include "ui/shell/view_registry.h"

class BuildCard;

class BuildCardView : public QWidget {
  Q_OBJECT

 public:
  explicit BuildCardView(const BuildCardArgs& args, QWidget* parent = nullptr);
  ~BuildCardView() override;

  const BuildCard& card() const { return *card_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeQrLabel();

  std::unique_ptr<BuildCard> card_;
  QWidget* qrLabel_;
  FlowSubscription backgroundChanged_;
};
