/*
 * Shows a news article's markdown in a read-only text browser that neither scrolls nor fetches.
 * The constructor themes the palette, parses GitHub-flavoured markdown, repaints links in the
 * theme's link colour and sends clicks to openLink. openLink follows only the links that
 * classifyNewsLink accepts. loadResource refuses every resource and counts the refusals. The
 * height-for-width methods measure a clone of the document, so the surrounding layout can make the
 * view as tall as its text.
 */
#include "features/pages/home/news_markdown_view.h"

#include <QtCore/QtMath>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/pages/home/news_links.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

NewsMarkdownView::NewsMarkdownView(const QString& markdown, QWidget* parent) : QTextBrowser(parent) {
  setObjectName("newsMarkdown");
  // Both are off, so a click never navigates the browser itself; the anchorClicked handler alone
  // decides.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  // No scroll bars: the view grows to its text height.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  const TextStyle& body = AppTheme::cur().body;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, palette::clear);
  palette.setColor(QPalette::Text, body.colorOr(SharedColor::primaryColor));
  palette.setColor(QPalette::Link, AppTheme::cur().link.colorOr(SharedColor::primaryColorActive));
  setPalette(palette);
  document()->setDefaultFont(body.font());
  // No margin, so the measured height is the text's own height.
  document()->setDocumentMargin(0);
  document()->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  // Must run after setMarkdown, since it edits the fragments the markdown produced.
  tintLinks(palette.color(QPalette::Link));
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { openLink(url.toString()); });
}

void NewsMarkdownView::tintLinks(const QColor& color) {
  // The markdown reader paints links in the application palette's colour; the theme's wins.
  QTextCharFormat tint;
  tint.setForeground(color);
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Only anchor fragments are recoloured, and merging keeps their other formatting.
      if (!fragment.isValid() || !fragment.charFormat().isAnchor()) continue;
      QTextCursor cursor(document());
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(tint);
    }
  }
}

void NewsMarkdownView::openLink(const QString& target) {
  if (classifyNewsLink(target.toStdString()) == NewsLinkKind::none) {
    // Only the part before the first colon, cut to 20 characters, reaches the log, not the whole
    // address.
    Logger::get("news").fine("article link not followed: " +
                             target.section(':', 0, 0).left(20).toStdString());
    return;
  }
  LinkHandler::dispatch(target);
}

QVariant NewsMarkdownView::loadResource(int, const QUrl&) {
  // The count rises for every request, including repeats of the same address.
  ++refused_;
  return {};
}

int NewsMarkdownView::heightForWidth(int width) const {
  // A clone is measured so that setting its text width leaves the shown document's layout alone,
  // which also lets this const method run any number of times.
  std::unique_ptr<QTextDocument> measured(document()->clone());
  // At least 1, so a zero or negative width never reaches setTextWidth.
  measured->setTextWidth(std::max(1, width - 2 * frameWidth()));
  return qCeil(measured->size().height()) + 2 * frameWidth();
}

QSize NewsMarkdownView::sizeHint() const {
  // Before the first layout the width can be 0, so 200 serves as the floor for the first
  // measurement.
  const int w = std::max(width(), 200);
  return {w, heightForWidth(w)};
}

QSize NewsMarkdownView::minimumSizeHint() const {
  // Zero lets the layout shrink the view freely; the real height comes from heightForWidth.
  return {0, 0};
}

void NewsMarkdownView::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  // As tall as the text at the new width: the page around scrolls.
  const int wanted = heightForWidth(width());
  // updateGeometry runs only when the height differs, so a resize that already fits does not start
  // another layout request.
  if (wanted != height()) updateGeometry();
}

#include "moc_news_markdown_view.cpp"
