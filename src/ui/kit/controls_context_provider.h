// Hands a view of the tree (itself) to a builder, so the builder can look up what sits above it:
// the overlay layer, the page stack, the back handler.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class ContextProvider : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(QWidget* context)>;

  // With a parent the builder runs at once; without one it runs when the provider is first
  // polished, by then inside the tree it is shown in.
  explicit ContextProvider(Builder builder, QWidget* parent = nullptr);

  // The builder's view, none before it ran.
  QWidget* view() const { return view_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  Builder builder_;
  QWidget* view_ = nullptr;
  bool built_ = false;
};
