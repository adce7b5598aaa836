// The 35-high name bar of a build: its icon in its colour, then its name.
//
// Read-only, it shows the name in outlined text with an edit pencil (a name too long for one line
// on more lines, the bar as high as they need), and a tap anywhere opens the save dialog, whose
// values go back into the build (marked modified, the build notifier fired). Editable, it holds a
// one-line field whose every change goes into the build's name at once, with a clear button; the
// field selects its whole text whenever it gains or loses the focus. The build is shared with
// whoever shows the bar.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QLineEdit;
class UserBuild;

class BuildNameBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 35;

  BuildNameBar(std::shared_ptr<UserBuild> build, bool editable, QWidget* parent = nullptr);

  bool editable() const { return field_ != nullptr; }
  // The name field of an editable bar, else null.
  QLineEdit* field() const { return field_; }
  // The clear button of an editable bar, else null.
  QWidget* clearButton() const { return clear_; }
  // Empties the field after the next frame and puts the focus into it.
  void clear();
  // What a tap on a read-only bar does: the save dialog for the build.
  void openSaveDialog();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::shared_ptr<UserBuild> build_;
  QWidget* pattern_ = nullptr;
  QLineEdit* field_ = nullptr;
  QWidget* clear_ = nullptr;
  bool pressed_ = false;
};

namespace build_widgets {

// The name bar of `build` (see BuildNameBar).
BuildNameBar* buildBuildName(std::shared_ptr<UserBuild> build, bool editable = false);

}  // namespace build_widgets
