// The responsive-layout host: gives the pages below it the size class of the window's width and
// picks a value per class.
#pragma once

#include <QtWidgets/QWidget>

#include <array>

enum class SizeClass { xs, sm, md, lg, xl };

// xs below 600, sm below 1024, md below 1440, lg below 1920, xl from 1920.
SizeClass sizeClassOf(int width);

class ResponsiveHost : public QWidget {
  Q_OBJECT

 public:
  // Takes `page`, which fills the host.
  explicit ResponsiveHost(QWidget* page, QWidget* parent = nullptr);

  // The size class of the window holding `view`.
  static SizeClass sizeClassFor(const QWidget* view);
  // The value given for the class, in the order xs, sm, md, lg, xl.
  template <class T>
  static const T& pick(SizeClass c, const std::array<T, 5>& values) {
    return values[static_cast<int>(c)];
  }

  SizeClass sizeClass() const { return sizeClass_; }
  QWidget* page() const { return page_; }

 Q_SIGNALS:
  // The window crossed into another class.
  void sizeClassChanged(SizeClass sizeClass);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* page_;
  SizeClass sizeClass_;
};
