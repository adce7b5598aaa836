// The restartable host at the top of the view tree: a restart discards everything below it and
// builds a new application root, whose state runs the start-up again.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class RootHost : public QWidget {
  Q_OBJECT

 public:
  using RootFactory = std::function<QWidget*(QWidget* parent)>;
  explicit RootHost(RootFactory factory, QWidget* parent = nullptr);
  ~RootHost() override;

  // The host above `view`, or nullptr.
  static RootHost* of(const QWidget* view);
  // The most recently created host still alive.
  static RootHost* current();

  // Discards the whole subtree (deleted after the current event) and builds it anew.
  void restart();
  QWidget* root() const { return root_; }
  // Restarts so far.
  int restarts() const { return restarts_; }

 Q_SIGNALS:
  void restarted();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();

  RootFactory factory_;
  QPointer<QWidget> root_;
  int restarts_ = 0;
};
