// The collapsible card every search option is shown in: a header band with the title, an arrow
// and the reset link, and below it, while open, a separator and the option's content.
//
// A tap on the reset link runs the reset only; a tap anywhere else on the header opens or closes
// the card. A tap on the content that no control inside takes runs the content action.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class BuildOptionWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    bool expanded = false;
    QWidget* content = nullptr;
    std::function<void(bool expanded)> onExpandedChanged;
    std::function<void()> onReset;
    std::function<void()> onContentTap;
    QString title;
    // The header's fill and border; the theme's primary colour when none.
    std::optional<QColor> groupColor;
  };

  explicit BuildOptionWidget(Options options, QWidget* parent = nullptr);

  bool expanded() const { return options_.expanded; }
  QWidget* header() const { return header_; }
  QWidget* resetLink() const { return resetLink_; }
  // The content while open, else null.
  QWidget* content() const { return options_.expanded ? options_.content : nullptr; }
  const QString& title() const { return options_.title; }

  // What a tap on the header does (tests call it).
  void toggle();

 private:
  QWidget* buildHeader();
  QWidget* buildExpand();

  Options options_;
  QWidget* header_ = nullptr;
  QWidget* resetLink_ = nullptr;
};
