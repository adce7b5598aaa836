// An article's body: its markdown in the theme's text styles, as tall as its text (the page
// scrolls, not the body). Articles come from the service, so the document fetches nothing (a
// picture in the markdown stays empty) and a tapped link goes only where classifyNewsLink allows:
// web addresses to the browser, app: addresses inside the program, anything else nowhere.
#pragma once

#include <QtWidgets/QTextBrowser>

class NewsMarkdownView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit NewsMarkdownView(const QString& markdown, QWidget* parent = nullptr);

  // What a tapped link does.
  static void openLink(const QString& target);
  // Resources asked for and refused (tests).
  int refusedResources() const { return refused_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void tintLinks(const QColor& color);

  int refused_ = 0;
};
