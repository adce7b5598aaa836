// A news article as the home page shows it: the service's news reply, each article's markdown
// (with the HTML it may hold) read into a text document and laid out, and every link in it judged
// before it may be followed. Modes: 0 an article's markdown, 1 a news reply whose articles are
// all read.
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <exception>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/service/news_detail.h"
#include "domain/pages/home/news_links.h"
#include "fuzz_input.h"

namespace {

void readArticle(const QString& markdown) {
  QTextDocument document;
  document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().isAnchor()) {
        classifyNewsLink(fragment.charFormat().anchorHref().toStdString());
      }
    }
  }
  document.setTextWidth(320);
  (void)document.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  // Text layout needs fonts, so an application; never destroyed, as the process ends with it.
  static int argc = 1;
  static char name[] = "fuzz_news_html";
  static char* argv[] = {name, nullptr};
  static const QGuiApplication* const app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const FuzzInput in = splitMode(data, size, 2);
  if (in.mode == 0) {
    readArticle(QString::fromUtf8(in.text().data(), static_cast<qsizetype>(in.text().size())));
    return 0;
  }
  try {
    const auto reply = bounded_json::parseOrdered(in.text());
    if (!reply.is_object()) return 0;
    for (const NewsDetail& news : ResponseFetchNews::fromJson(reply).news) {
      readArticle(QString::fromStdString(news.content));
    }
  } catch (const std::exception&) {
    // A reply that does not decode shows no news.
  }
  return 0;
}
