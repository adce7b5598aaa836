// The account dialog's buttons: the submit button on a semi-transparent orange gradient, the
// raised buttons of the account functions, and the underlined text link.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <functional>

class QPainter;

// The ink of texts that stand on the frosted picture itself (links, the remember caption, the
// divider): the picture is the window under a white veil, so light texts would not read on it.
QColor frostedInk();
// Text over the frosted picture: a faint halo of the opposite lightness under the text keeps it
// readable on any picture.
void paintLegibleText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QColor& color);

class AccountButton : public QWidget {
  Q_OBJECT

 public:
  enum class Look {
    gradient,  // orange gradient, corner radius 5, two soft orange shadows
    raised,    // a solid fill with a shadow
    link,      // underlined text, no fill
  };

  AccountButton(const QString& caption, Look look, const QColor& textColor, qreal textSize,
                std::function<void()> onTap, QWidget* parent = nullptr);
  // The fill of a raised button.
  void setFill(const QColor& fill) { fill_ = fill; }
  const QString& caption() const { return caption_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString caption_;
  Look look_;
  QColor textColor_;
  QColor fill_;
  QFont font_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};
