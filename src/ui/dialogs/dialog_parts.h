// The layers every dialog of the application is made of: a view covering the window that takes
// taps outside the panel, a back claim just inside it, and a centred panel that takes the taps
// landing on it (so they never count as outside). Plus the 35-high text button of the frames.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

#include "ui/kit/text_style.h"

class BackButtonOverrider;
class QLabel;

// Takes a press and the release inside it as a tap.
class DialogPanel : public QWidget {
  Q_OBJECT

 public:
  explicit DialogPanel(QWidget* parent = nullptr);

  std::function<void()> onTap;
  // Darkens the inside with a black layer at 54 % (the confirmation's panel).
  void setDarkened(bool on) { darkened_ = on; }
  // Without the fill and border (a full-window selector).
  void setPlain(bool on) { plain_ = on; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
  bool darkened_ = false;
  bool plain_ = false;
};

class DialogView : public QWidget {
  Q_OBJECT

 public:
  // `onBack` answers the back action while the dialog is shown (it closes the dialog).
  explicit DialogView(std::function<bool()> onBack, QWidget* parent = nullptr);

  // The layer inside the back claim, covering the view; panels live in it.
  QWidget* surface() const { return surface_; }
  BackButtonOverrider* backClaim() const { return claim_; }
  // Runs the back action of this dialog (what Escape does while it is on top).
  bool back() { return onBack_ ? onBack_() : true; }

 protected:
  // A tap that no panel or control took.
  virtual void tapOutside() {}
  // Places the panels in the surface (after every resize).
  virtual void placePanels() {}

  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Tab and Shift+Tab go round the dialog's own controls, never to the page under it.
  bool focusNextPrevChild(bool next) override;

 private:
  std::function<bool()> onBack_;
  BackButtonOverrider* claim_;
  QWidget* surface_;
  bool pressed_ = false;
};

// A borderless button 35 high with its label centred, a 0.2 black line above and, optionally, on
// its right.
class DialogTextButton : public QWidget {
  Q_OBJECT

 public:
  DialogTextButton(const QString& text, const TextStyle& style, const QColor& color,
                   std::function<void()> onPressed, bool rightDivider, QWidget* parent = nullptr);
  QString text() const;
  void click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label_;
  std::function<void()> onPressed_;
  bool rightDivider_;
  bool pressed_ = false;
};

// The localised text of a key (the shell's localisation, the default text without tables).
QString dialogText(const char* key, const char* defaultText);
// A panel's close control ("close"): the close glyph, 20, in the primary colour, tappable and
// reached by Tab, named "close" for screen readers and its tooltip. `place` puts it at the
// panel's top right, 10 from the top and the right edge.
QWidget* buildDialogClose(std::function<void()> onTap, QWidget* panel);
void placeDialogClose(QWidget* close, int panelWidth);
// A panel's title: one plain-text line in the theme's title style, centred at the top, taking no
// taps ("dialogTitle").
QLabel* buildDialogTitle(const QString& text, QWidget* parent);
