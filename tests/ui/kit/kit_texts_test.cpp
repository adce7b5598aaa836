#include <gtest/gtest.h>
#include <httplib.h>

#include <QtCore/QPromise>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <thread>
#include <vector>

#include "kit_test_support.h"
#include "ui/kit/animation_ticker.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/badge.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_tab.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/html_fragment.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/image_tint.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/press_tooltip.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/tag_wiki_factory.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"

namespace {

using KitTexts = KitTest;

bool near(const QColor& c, QRgb target, int tolerance) {
  const QColor t = QColor::fromRgb(target);
  return std::abs(c.red() - t.red()) <= tolerance && std::abs(c.green() - t.green()) <= tolerance &&
         std::abs(c.blue() - t.blue()) <= tolerance;
}

TEST_F(KitTexts, OutlinedTextDefaultsToBlackTwelvePixelsWithAWhiteOutline) {
  OutlinedText* text = shared_widgets::buildOutlinedText("HIH");
  EXPECT_EQ(text->font().pixelSize(), 12);
  EXPECT_EQ(text->fillColor(), QColor(Qt::black));
  EXPECT_EQ(text->options().strokeColor, QColor(Qt::white));
  EXPECT_EQ(text->options().strokeWidth, 2.0);
  EXPECT_EQ(text->options().maxLines, 1);

  // On a grey ground: black glyphs, ringed by white.
  auto* ground = new QWidget();
  ground->setAutoFillBackground(true);
  QPalette pal = ground->palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  ground->setPalette(pal);
  text->setParent(ground);
  text->setGeometry(0, 0, 60, 30);
  auto window = shown(ground, QSize(60, 30));
  const QImage image = grabImage(ground);
  QRect black, white;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (near(c, 0x000000, 40)) black |= QRect(x, y, 1, 1);
      if (near(c, 0xFFFFFF, 40)) white |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(black.isEmpty());
  ASSERT_FALSE(white.isEmpty());
  EXPECT_TRUE(white.contains(black)) << "the outline surrounds the glyphs";
  EXPECT_GT(white.width(), black.width());
  EXPECT_GT(white.height(), black.height());
  EXPECT_LE(black.height(), 12) << "one line of 12-pixel capitals";
}

// The outline is made from the glyphs' coverage, not by stroking their curves: it must look as
// the stroke of a round pen around the filled glyphs does (edge pixels differ a little).
TEST_F(KitTexts, OutlinedTextLooksLikeItsGlyphsStrokedWithARoundPen) {
  for (const qreal width : {2.0, 3.0, 4.0}) {
    SCOPED_TRACE(width);
    OutlinedText::Options o;
    o.strokeWidth = width;
    o.strokeColor = QColor(0x40, 0x30, 0x20);
    o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    o.style = TextStyle().withColor(Qt::white).withSize(16).withWeight(700);
    OutlinedText text("Golair Seahir 外观 12", o);
    text.resize(text.sizeHint() + QSize(8, 8));
    QImage shown(text.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    text.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);

    const TextBlock block = layoutTextBlock(text.text(), text.font(), -1, false, 1, TextAlign::start);
    QImage reference(text.size(), QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::transparent);
    {
      QPainter p(&reference);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(
          QStyle::alignedRect(Qt::LeftToRight, o.alignment, block.size.toSize(), text.rect()).topLeft());
      p.strokePath(block.glyphs, QPen(o.strokeColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.fillPath(block.glyphs, Qt::white);
    }
    int inked = 0;
    int differing = 0;
    long sum = 0;
    for (int y = 0; y < reference.height(); ++y) {
      for (int x = 0; x < reference.width(); ++x) {
        const QRgb a = reference.pixel(x, y);
        const QRgb b = shown.pixel(x, y);
        if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
        ++inked;
        const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        if (diff > 128) ++differing;
        sum += diff;
      }
    }
    ASSERT_GT(inked, 200);
    // Edge pixels differ by a fraction of their coverage; a missing, shifted or much thinner
    // outline differs by more than half on many.
    EXPECT_LT(differing, inked / 100) << differing << " of " << inked << " pixels differ by half";
    EXPECT_LT(sum / inked, 32);
  }
}

// Outlined texts share their finished pictures across views (lists repeat the same names): a
// picture taken from the cache must be the one drawing anew gives, and a view that differs in any
// part that shapes the picture must draw its own, not be handed a like-named view's.
TEST_F(KitTexts, OutlinedTextSharesPicturesOnlyBetweenLikeViews) {
  const auto draw = [](const QString& text, const OutlinedText::Options& o, QSize size, bool fresh) {
    if (fresh) OutlinedText::forgetSharedPictures();
    OutlinedText view(text, o);
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  OutlinedText::Options base;
  base.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  base.strokeColor = QColor(0x40, 0x30, 0x20);
  base.style = TextStyle().withColor(Qt::white).withSize(14);
  const QString name = QStringLiteral("Golair Helm 外观");
  const QSize size(130, 24);
  const QImage drawn = draw(name, base, size, true);
  EXPECT_EQ(draw(name, base, size, false), drawn) << "the shared picture is the drawn one";

  const auto with = [&](const std::function<void(OutlinedText::Options&)>& change) {
    OutlinedText::Options o = base;
    change(o);
    return o;
  };
  struct Case {
    const char* part;
    QString text;
    OutlinedText::Options options;
    QSize size;
  };
  const Case cases[] = {
      {"text", QStringLiteral("Golair Helm 外現"), base, size},
      {"font size", name, with([](auto& o) { o.style = o.style.withSize(15); }), size},
      {"font weight", name, with([](auto& o) { o.style = o.style.withWeight(700); }), size},
      {"fill", name, with([](auto& o) { o.style = o.style.withColor(Qt::yellow); }), size},
      {"outline colour", name, with([](auto& o) { o.strokeColor = Qt::black; }), size},
      {"outline width", name, with([](auto& o) { o.strokeWidth = 3; }), size},
      {"no outline", name, with([](auto& o) { o.strokeWidth = 0; }), size},
      {"alignment", name, with([](auto& o) { o.alignment = Qt::AlignRight | Qt::AlignVCenter; }), size},
      {"lines", name, with([](auto& o) { o.maxLines = 2; }), QSize(60, 24)},
      {"line alignment", name, with([](auto& o) {
         o.maxLines = 2;
         o.textAlign = TextAlign::end;
       }),
       QSize(60, 24)},
      {"width", name, base, QSize(150, 24)},
      {"height", name, base, QSize(130, 30)},
  };
  std::vector<QImage> own;
  for (const Case& c : cases) {
    own.push_back(draw(c.text, c.options, c.size, true));
    if (c.size == size) {
      EXPECT_NE(own.back(), drawn) << c.part << " changes the picture";
    }
  }
  // Each case drawn with the base and every case before it in the cache.
  draw(name, base, size, true);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(draw(c.text, c.options, c.size, false), own[i]) << c.part << ": drawn anew, not a like view's";
  }
}

// Layouts are remembered per request: every parameter that shapes the block must tell requests
// apart, however they are interleaved.
TEST_F(KitTexts, RememberedTextLayoutsFollowEveryParameter) {
  QFont small = AppTheme::baseFont();
  small.setPixelSize(12);
  QFont large = small;
  large.setPixelSize(20);
  const QString text = QStringLiteral("two words 外观");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const TextBlock base = layoutTextBlock(text, small, 200, false, 1, TextAlign::start);
    EXPECT_EQ(base.lineCount, 1);
    EXPECT_GT(layoutTextBlock(text, large, 200, false, 1, TextAlign::start).size.height(),
              base.size.height());
    EXPECT_GT(layoutTextBlock(text, small, 200, false, 1, TextAlign::end).glyphs.boundingRect().left(),
              base.glyphs.boundingRect().left());
    EXPECT_EQ(layoutTextBlock(text, small, 40, true, 0, TextAlign::start).lineCount, 3);
    EXPECT_EQ(layoutTextBlock(text, small, 40, true, 2, TextAlign::start).lineCount, 2);
    EXPECT_TRUE(layoutTextBlock(text, small, 200, false, 1, TextAlign::start, false).glyphs.isEmpty());
    EXPECT_FALSE(layoutTextBlock(text, small, 200, false, 1, TextAlign::start).glyphs.isEmpty());
    EXPECT_LT(layoutTextBlock(QStringLiteral("two"), small, 200, false, 1, TextAlign::start).size.width(),
              base.size.width());
  }
}

// The kit's one rule for a text in a room too small for it: it wraps between words or shrinks
// where its view does, and what still does not fit ends in "…" inside the room; a word is never
// cut into two lines, and a text that fits is shown as it is.
TEST_F(KitTexts, TextThatDoesNotFitItsRoomEndsInAnEllipsis) {
  QFont font = AppTheme::baseFont();
  font.setPixelSize(12);
  const QString name = QStringLiteral("Free armour slots");
  const qreal full = measureTextLine(name, font).width();
  const qreal lineHeight = QFontMetricsF(font).height();
  const QChar dots(0x2026);
  struct Case {
    const char* what;
    QString text;
    QSizeF room;
    bool wrap;
    int maxLines;
    int lines;       // shown
    bool shortened;  // the last shown line ends in "…"
  };
  const Case cases[] = {
      {"fits on its line", name, {full + 2, -1}, false, 1, 1, false},
      {"too wide for one line", name, {full / 2, -1}, false, 1, 1, true},
      {"wraps within its lines", name, {full * 0.8, -1}, true, 2, 2, false},
      {"more lines than allowed", name + " " + name, {full * 0.8, -1}, true, 2, 2, true},
      {"more lines than the room holds", name + " " + name, {full * 0.8, lineHeight * 1.5}, true, 0, 1, true},
      {"a word wider than the room",
       QStringLiteral("gredrea Mougeabrethtrucadon"),
       {full * 0.6, -1},
       true,
       0,
       2,
       true},
      {"no limit", name, {-1, -1}, true, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextBlock block = fitTextBlock(c.text, font, c.room, c.wrap, c.maxLines, TextAlign::start);
    ASSERT_EQ(block.lineCount, c.lines);
    ASSERT_EQ(block.lines.size(), c.lines);
    EXPECT_EQ(block.lines.last().endsWith(dots), c.shortened) << block.lines.join('|').toStdString();
    EXPECT_EQ(block.truncated, c.shortened);
    if (c.room.width() >= 0) {
      EXPECT_LE(block.size.width(), c.room.width() + 0.5);
      EXPECT_LE(block.glyphs.boundingRect().right(), c.room.width() + 1);
    }
    // Lines hold whole words of the text, in order: a shortened line a start of what follows.
    QString rest = c.text;
    for (const QString& line : block.lines) {
      const QString kept = line.endsWith(dots) ? line.chopped(1).trimmed() : line.trimmed();
      EXPECT_TRUE(rest.startsWith(kept)) << line.toStdString();
      if (!line.endsWith(dots)) {
        EXPECT_TRUE(rest.size() == kept.size() || rest.at(kept.size()) == ' ') << line.toStdString();
      }
      rest = rest.mid(kept.size()).trimmed();
      if (line.endsWith(dots)) rest = rest.mid(rest.indexOf(' ') + 1);
    }
  }
  // Measuring keeps the natural lines: what a view needs is not what it is given.
  EXPECT_EQ(layoutTextBlock(name, font, -1, false, 1, TextAlign::start).lines, QStringList{name});

  // The views draw by the rule: one shrinking text at its minimum and one outlined text, both too
  // narrow for the name.
  AutoSizeText::Options a;
  a.style.size = 12;
  a.minFontSize = 10;
  a.maxLines = 1;
  AutoSizeText shrinking(name, a);
  const qreal natural = measureTextLine(name, shrinking.textFont()).width();
  shrinking.resize(static_cast<int>(natural / 2), 20);
  EXPECT_TRUE(shrinking.shownText().endsWith(dots)) << shrinking.shownText().toStdString();
  shrinking.resize(static_cast<int>(natural * 0.97), 20);
  EXPECT_EQ(shrinking.shownText(), name) << "one pixel size smaller fits it whole";
  OutlinedText::Options o;
  o.style.size = 12;
  OutlinedText outlined(name, o);
  outlined.resize(outlined.sizeHint().width() / 2, 20);
  EXPECT_TRUE(outlined.shownText().endsWith(dots)) << outlined.shownText().toStdString();
  outlined.resize(outlined.sizeHint());
  EXPECT_EQ(outlined.shownText(), name);
}

TEST_F(KitTexts, TheLeastWrapWidthShowsATextWholeInItsLines) {
  // The narrowest room a text wraps into within its lines: narrower, it takes more lines (or a
  // word sticks out); as wide, it is shown whole. Japanese text has no spaces and breaks between
  // its characters: it wraps to two lines in half its width.
  QFont font = AppTheme::baseFont();
  font.setPixelSize(12);
  const QString english = QStringLiteral("Free armour slots");
  const QString japanese = QStringLiteral("オテシゾツケガー");
  const struct {
    QString text;
    int maxLines;
    qreal atMostOfItsLine;  // of its width on one line
  } cases[] = {
      {english, 1, 1.0}, {english, 2, 0.75}, {english, 0, 0.5}, {japanese, 2, 0.6}, {japanese, 0, 0.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.toStdString() << " in " << c.maxLines);
    const int least = leastWrapWidth(c.text, font, c.maxLines);
    EXPECT_TRUE(wrapsWithin(c.text, font, least, c.maxLines));
    EXPECT_FALSE(wrapsWithin(c.text, font, least - 1, c.maxLines));
    EXPECT_LE(least, measureTextLine(c.text, font).width() * c.atMostOfItsLine);
    const TextBlock shown = fitTextBlock(c.text, font, QSizeF(least, -1), true, c.maxLines, TextAlign::start);
    EXPECT_FALSE(shown.truncated) << shown.lines.join('|').toStdString();
    EXPECT_EQ(shown.lines.join(QString()).remove(' '), QString(c.text).remove(' '));
  }
}

// A figure is never shortened: a line that is one stays whole, a line ending in one gives up its
// words before it, and the views ask their layouts for the figure's room at least.
TEST_F(KitTexts, FiguresAreNeverShortened) {
  QFont font = AppTheme::baseFont();
  font.setPixelSize(12);
  const QChar dots(0x2026);
  const auto width = [&](const QString& t) { return qreal(measureTextLine(t, font).width()); };
  struct Case {
    const char* what;
    QString text;
    qreal room;
    QString shown;  // the whole line shown; empty: a start of the text, then `ends`
    QString ends;
  };
  const QString cut(dots);
  const Case cases[] = {
      {"a figure in half its room", "245", width("245") / 2, "245", {}},
      {"a negative figure", "-12", width("-1"), "-12", {}},
      {"figure signs and blanks", "200 (220)", width("200"), "200 (220)", {}},
      {"a count", "x12", width("x"), "x12", {}},
      {"a size name", QString::fromUtf8("【2】"), 4, QString::fromUtf8("【2】"), {}},
      {"a name ending in its level", "Attack Boost 3", width("Attack ") + width(cut + " 3"), {}, cut + " 3"},
      {"a name ending in figures",
       "Defence 200 (220)",
       width("Def") + width(cut + " 200 (220)"),
       {},
       cut + " 200 (220)"},
      {"no room for the words", "Attack Boost 3", width("3"), "3", {}},
      {"a name ending in a sign only", "Attack -", width("Attac"), {}, cut},
      {"a word with digits in it", "Lv3 Attack", width("Lv3 At"), {}, cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextBlock block = fitTextBlock(c.text, font, QSizeF(c.room, -1), false, 1, TextAlign::start);
    ASSERT_EQ(block.lines.size(), 1);
    const QString& line = block.lines[0];
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(line.endsWith(c.ends)) << line.toStdString();
      EXPECT_GT(line.size(), c.ends.size()) << "a start of the words stays";
      EXPECT_TRUE(c.text.startsWith(line.left(line.size() - c.ends.size()))) << line.toStdString();
      EXPECT_TRUE(block.truncated);
    } else {
      EXPECT_EQ(line, c.shown);
      EXPECT_EQ(block.truncated, c.shown != c.text);
    }
  }
  EXPECT_TRUE(isFigureText(QStringLiteral("+12%")));
  EXPECT_FALSE(isFigureText(QStringLiteral("x")));
  EXPECT_FALSE(isFigureText(QString()));
  EXPECT_EQ(trailingFigureAt(QStringLiteral("Defence 200 (220)")), 8);
  EXPECT_EQ(trailingFigureAt(QStringLiteral("245")), -1);
  EXPECT_EQ(trailingFigureAt(QStringLiteral("Attack -")), -1);

  // The views' layouts keep the figure's room: a one-line view never asks for less.
  OutlinedText::Options o;
  o.style.size = 12;
  OutlinedText figure(QStringLiteral("1234"), o);
  EXPECT_EQ(figure.minimumSizeHint().width(), figure.sizeHint().width());
  OutlinedText named(QStringLiteral("Attack Boost 3"), o);
  EXPECT_EQ(named.minimumSizeHint().width(), figureMinimumWidth(QString(dots) + " 3", named.font()));
  OutlinedText words(QStringLiteral("Attack Boost"), o);
  EXPECT_EQ(words.minimumSizeHint().width(), 0);
  o.maxLines = 2;
  EXPECT_EQ(OutlinedText(QStringLiteral("1234"), o).minimumSizeHint().width(), 0);  // wraps instead
  AutoSizeText::Options a;
  a.style.size = 14;
  a.minFontSize = 10;
  a.maxLines = 1;
  AutoSizeText shrinking(QStringLiteral("245"), a);
  QFont smallest = shrinking.textFont();
  smallest.setPixelSize(10);
  EXPECT_EQ(shrinking.minimumSizeHint().width(), measureTextLine("245", smallest).width());
  shrinking.resize(4, 20);
  EXPECT_EQ(shrinking.shownText(), "245");
}

TEST_F(KitTexts, RadioButtonCorners) {
  const std::pair<int, std::array<qreal, 4>> cases[] = {
      {0, {5, 0, 0, 5}}, {1, {0, 0, 0, 0}}, {2, {0, 5, 5, 0}}, {3, {5, 5, 5, 5}}, {-1, {5, 5, 5, 5}}};
  for (const auto& [position, radii] : cases) {
    SCOPED_TRACE(position);
    std::unique_ptr<QWidget> segment(SharedGame::buildRadioButton(position, nullptr, position == 1, 40));
    auto* box = static_cast<DecoratedBox*>(segment.get());
    EXPECT_EQ(box->decoration().radii, radii);
    EXPECT_EQ(segment->size(), QSize(40, 24));
    EXPECT_EQ(box->decoration().borderWidth, 0.5);
    EXPECT_EQ(box->decoration().fill.rgba(), position == 1 ? 0xFF992046u : 0x3C5E5E5Eu);
  }
}

// Taps the first link of a shown rich text.
bool tapFirstLink(HtmlTextView* view) {
  for (int y = 0; y < view->height(); y += 2) {
    for (int x = 0; x < view->width(); x += 2) {
      if (view->anchorAt({x, y}).isEmpty()) continue;
      sendTap(view, QPoint(x, y));
      return true;
    }
  }
  return false;
}

TEST_F(KitTexts, RubyTextLinksFollowTheRules) {
  auto links = std::make_shared<RecordingLinks>();
  LinkHandler::install(links);
  struct Case {
    const char* href;
    int navigated, opened;
  };
  const Case cases[] = {{"app://enddrawer/detail/monsters?id=3", 1, 0},
                        {"https://example.org/a?b=1", 0, 1},
                        {"http://example.org/", 0, 1},
                        {"file:///etc/passwd", 0, 0},
                        {"javascript:alert(1)", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.href);
    links->navigated.clear();
    links->opened.clear();
    LogCapture log;
    auto window =
        shown(SharedGame::buildRubyText(QString("<p>go <a href=\"%1\">there now</a></p>").arg(c.href)),
              QSize(300, 60));
    ASSERT_TRUE(tapFirstLink(static_cast<HtmlTextView*>(window.get())));
    EXPECT_EQ(static_cast<int>(links->navigated.size()), c.navigated);
    EXPECT_EQ(static_cast<int>(links->opened.size()), c.opened);
    if (c.navigated) {
      EXPECT_EQ(links->navigated[0], c.href);
    }
    if (c.opened) {
      EXPECT_EQ(links->opened[0].toString(), c.href);
    }
    if (!c.navigated && !c.opened) {
      EXPECT_EQ(log.messages.size(), 1u) << "an ignored scheme is logged";
    }
  }
}

TEST_F(KitTexts, RubyTextLoadsNothingButInstalledPictures) {
  std::atomic<int> requests{0};
  httplib::Server server;
  server.Get("/.*", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.status = 404;
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  const QString html = QString(
                           "<p><img src=\"http://127.0.0.1:%1/x.png\"><img src=\"file:///etc/hostname\">"
                           "<img src=\"../../x\"><img src=\"asset:base/item_questionmark\" width=\"16\"></p>"
                           "<link rel=\"stylesheet\" href=\"http://127.0.0.1:%1/s.css\">")
                           .arg(port);
  auto window = shown(SharedGame::buildRubyText(html), QSize(200, 60));
  auto* view = static_cast<HtmlTextView*>(window.get());
  // Once the document has asked for all three outside addresses (and refused them), any request
  // it made would have reached the server before the server stops.
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->document()->refusedCount() >= 3; }, 10000));
  server.stop();
  thread.join();
  EXPECT_EQ(requests, 0);
  EXPECT_FALSE(view->document()
                   ->resource(QTextDocument::ImageResource, QUrl("asset:base/item_questionmark"))
                   .isNull());
}

class OneStepRefs : public KitLocal {
 public:
  mutable int calls = 0;
  QString tr(const QString&, const QString& defaultText) const override { return defaultText; }
  // One expansion step of a tag that names itself: the tag comes back each time.
  QString replaceRef(const QString& text) const override {
    ++calls;
    QString out = text;
    return out.replace("<REF self>", "again <REF self>");
  }
};

TEST_F(KitTexts, ASelfReferencingTagEnds) {
  auto local = std::make_shared<OneStepRefs>();
  KitLocal::install(local);
  auto window = shown(SharedGame::buildRubyText("start <REF self> end"), QSize(300, 40));
  auto* view = static_cast<HtmlTextView*>(window.get());
  EXPECT_EQ(local->calls, 1) << "the text is expanded once; the bound on depth is the expansion's";
  EXPECT_TRUE(view->plainText().startsWith("start again"));
}

TEST_F(KitTexts, HtmlPreparation) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"<span style=\"font-size:16;\">a</span>", "<span style=\"font-size:16px;\">a</span>"},
      {"<P Style='font-size: 12'>a<BR>b", "<p style=\"font-size: 12px\">a<br>b</p>"},
      {"a<!-- x -->b", "ab"},
      {"<a href=\"app://x\" onclick=\"evil()\">l</a>", "<a href=\"app://x\">l</a>"},
      {"x<wiki type=\"monsters\" id=\"3\">inner</wiki>y", "xinnery"},
      {"<WIKI type=\"items\" id=\"4\"/>z", "z"},
      {"<span class=\"indent\">i</span>", "<div class=\"indent\" style=\"margin-left:14px\">i</div>"},
      // The indented block starts its own line: no empty line from a break before it.
      {"a<br><span class=\"indent\">i</span>", "a<div class=\"indent\" style=\"margin-left:14px\">i</div>"},
      {"1 < 2 </b> <b>3", "1 &lt; 2  <b>3</b>"},
  };
  for (const Case& c : cases) EXPECT_EQ(prepareHtml(c.in), c.out) << c.in;

  HtmlPrepareOptions options;
  std::vector<QString> seen;
  options.styleBuilder = [&](const HtmlElementInfo& e) {
    seen.push_back(e.tag + "/" + e.parentTag + "/" + (e.firstChild ? "1" : "0") + "/" + e.classAttr);
    return e.tag == "td" ? QString("font-size:10px;color:red") : QString();
  };
  EXPECT_EQ(prepareHtml("<tr><td style=\"color:blue\">a</td><td class=\"c d\">b</td></tr>", options),
            "<tr><td style=\"font-size:10px;color:red;color:blue\">a</td>"
            "<td class=\"c d\" style=\"font-size:10px;color:red\">b</td></tr>");
  EXPECT_EQ(seen, (std::vector<QString>{"tr//0/", "td/tr/1/", "td/tr/0/c d"}));
}

class WikiTags : public HtmlTagFactory {
 public:
  std::optional<QString> build(const QString& tag, const QHash<QString, QString>& attributes) override {
    if (attributes.value("id") == "0") return std::nullopt;  // a missing row shows nothing
    return QString("<a href=\"app://enddrawer/detail/%1?id=%2\"><b>%1 %2</b></a>")
        .arg(attributes.value("type"), attributes.value("id"));
  }
  bool handles(const QString& tag) const override { return tag == "wiki"; }
};

TEST_F(KitTexts, ApplicationTagsComeFromANewFactoryPerRender) {
  int made = 0;
  setRubyTagFactoryMaker([&] {
    ++made;
    return std::make_unique<WikiTags>();
  });
  auto first = shown(SharedGame::buildRubyText(
                         "see <wiki type=\"monsters\" id=\"3\"></wiki>, <wiki type=\"x\" id=\"0\"></wiki>."),
                     QSize(300, 40));
  auto second = shown(SharedGame::buildRubyText("plain"), QSize(300, 40));
  setRubyTagFactoryMaker(nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(static_cast<HtmlTextView*>(first.get())->plainText(), "see monsters 3, .");
}

TEST_F(KitTexts, WikiTagsLinkTheirEntryAfterTheirContent) {
  auto data = std::make_shared<FakeGameData>();
  data->entries[{"monsters", 5}] = {"app://enddrawer/detail/monsters?id=5", "Ember <Wyvern>",
                                    "base/item_questionmark"};
  data->entries[{"weapons", 0}] = {"app://enddrawer/detail/weapons?id=0", "Zero", ""};
  KitGameData::install(data);
  const QString link =
      "<a href=\"app://enddrawer/detail/monsters?id=5\" style=\"color:#992046;font-weight:700;"
      "text-decoration:none\"><img src=\"asset:base/item_questionmark\" width=\"16\" height=\"16\">"
      "Ember &lt;Wyvern&gt;</a>";
  struct Case {
    const char* in;
    QString out;
  };
  const Case cases[] = {
      {"a<wiki type=\"monsters\" id=\"5\"></wiki>b", "a" + link + "b"},
      {"<wiki type=\"monsters\" id=\" 5 \">see </wiki>", "see " + link},
      {"<wiki type=\"monsters\" id=\"5\"/>", link},
      {"<wiki type=\"monsters\">only</wiki>", "only"},                   // no id
      {"<wiki id=\"5\">only</wiki>", "only"},                            // no type
      {"<wiki type=\"customamulet\" id=\"5\">c</wiki>", "c"},            // no table
      {"<wiki type=\"monsters\" id=\"6\"><b>b</b></wiki>", "<b>b</b>"},  // no row
  };
  TagWikiFactory factory;
  HtmlPrepareOptions options;
  options.tagFactory = &factory;
  for (const Case& c : cases) EXPECT_EQ(prepareHtml(c.in, options), c.out) << c.in;

  // An id that is not a whole number asks for row 0.
  data->asked.clear();
  EXPECT_EQ(prepareHtml("<wiki type=\"weapons\" id=\"x1\">w</wiki>", options).left(3), "w<a");
  EXPECT_EQ(data->asked, (std::vector<std::pair<QString, qint64>>{{"weapons", 0}}));

  // A tinted icon carries its colour to the picture layer, which multiplies it in.
  data->entries[{"monsters", 7}] = {"app://enddrawer/detail/monsters?id=7", "Tinted",
                                    "base/item_questionmark", QColor(0x20, 0x80, 0x40)};
  EXPECT_TRUE(prepareHtml("<wiki type=\"monsters\" id=\"7\"></wiki>", options)
                  .contains("src=\"asset:base/item_questionmark?tint=ff208040\""));
  {
    auto tinted =
        shown(SharedGame::buildRubyText("<wiki type=\"monsters\" id=\"7\"></wiki>"), QSize(200, 30));
    const QImage shownIcon =
        static_cast<HtmlTextView*>(tinted.get())
            ->document()
            ->resource(QTextDocument::ImageResource, QUrl("asset:base/item_questionmark?tint=ff208040"))
            .value<QImage>();
    EXPECT_EQ(shownIcon, AssetImageCache::loadTinted(AssetPaths::pngPath("base/item_questionmark"),
                                                     QColor(0x20, 0x80, 0x40), TintMode::multiply));
  }

  // Rich texts get the factory when no other is installed; the link opens the entry's page.
  auto links = std::make_shared<RecordingLinks>();
  LinkHandler::install(links);
  auto window =
      shown(SharedGame::buildRubyText("see <wiki type=\"monsters\" id=\"5\"></wiki>"), QSize(300, 40));
  auto* view = static_cast<HtmlTextView*>(window.get());
  EXPECT_EQ(view->plainText(), QString("see ") + QChar(QChar::ObjectReplacementCharacter) + "Ember <Wyvern>");
  EXPECT_EQ(view->document()->refusedCount(), 0);
  ASSERT_TRUE(tapFirstLink(view));
  EXPECT_EQ(links->navigated, (std::vector<QString>{"app://enddrawer/detail/monsters?id=5"}));
}

TEST_F(KitTexts, PushButtonBuilders) {
  // The back button claims the back action while it is shown.
  int backs = 0;
  const int claimsBefore = BackButtonOverrider::claimCount();
  {
    auto back = shown(shared_widgets::buildBackButton([&] { ++backs; }), QSize(60, 40));
    EXPECT_EQ(back->width(), 60);
    EXPECT_EQ(BackButtonOverrider::claimCount(), claimsBefore + 1);
    EXPECT_TRUE(BackButtonOverrider::runTopClaim().has_value());
    EXPECT_EQ(backs, 1);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return BackButtonOverrider::claimCount() == claimsBefore; }, 10000));

  // A navigate button runs its handler when enabled only, and takes the free width.
  for (const bool enabled : {true, false}) {
    int taps = 0;
    shared_widgets::NavigateButtonOptions options;
    options.enabled = enabled;
    auto button = shown(shared_widgets::buildNavigateButton(
                            "Go", [&] { ++taps; }, options),
                        QSize(120, 40));
    EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    tapAt(button.get(), {60, 20});
    EXPECT_EQ(taps, enabled ? 1 : 0);
  }

  auto tab = shown(SharedGame::buildCaptionTab("Caption"), QSize(160, 25));
  EXPECT_EQ(tab->size(), QSize(160, 25));
  EXPECT_EQ(static_cast<CustomTab*>(tab.get())->color(), SharedColor::primaryColor);
}

TEST_F(KitTexts, FloatingButtonTooltipShowsOnPressAndKeepsThePress) {
  int presses = 0;
  auto plain =
      shown(shared_widgets::buildFloatingButton(StandardIcon::book, [&] { ++presses; }), QSize(68, 48));
  EXPECT_EQ(plain->findChild<PressTooltip*>(), nullptr);
  EXPECT_EQ(qobject_cast<PressTooltip*>(plain.get()), nullptr);

  auto window = std::make_unique<QWidget>();
  QWidget* button = shared_widgets::buildFloatingButton(
      StandardIcon::book, [&] { ++presses; }, std::nullopt, QString("Open the book"));
  auto* tip = qobject_cast<PressTooltip*>(button);
  ASSERT_NE(tip, nullptr);
  button->setParent(window.get());
  button->setGeometry(100, 100, 68, 48);
  window->resize(300, 200);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  tapAt(window.get(), {134, 124});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(tip->shown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() != nullptr; }, 1000));
}

// Records the pages the kit asks to leave.
class RecordingPageStacks : public PageStackAccess {
 public:
  std::vector<QWidget*> popped;
  void popPage(QWidget* view) override { popped.push_back(view); }
};

TEST_F(KitTexts, FloatingBackButtonLeavesByTheHandlersAnswer) {
  auto stacks = std::make_shared<RecordingPageStacks>();
  PageStackAccess::install(stacks);
  using Answer = shared_widgets::LeaveAnswer;
  using Pending = QPromise<std::optional<bool>>;
  enum class Ends { atOnce, withTrue, withFalse, withNothing, withoutResult };
  struct Case {
    const char* name;
    std::function<Answer(Pending&)> answer;
    Ends ends;
    int pops;
  };
  const auto later = [](Pending& p) { return Answer{p.future()}; };
  const std::vector<Case> cases = {
      {"none", [](Pending&) { return Answer{}; }, Ends::atOnce, 0},
      {"true", [](Pending&) { return Answer{true}; }, Ends::atOnce, 1},
      {"false", [](Pending&) { return Answer{false}; }, Ends::atOnce, 0},
      {"pending true", later, Ends::withTrue, 1},
      {"pending false", later, Ends::withFalse, 0},
      {"pending nothing", later, Ends::withNothing, 0},
      {"pending without a result", later, Ends::withoutResult, 0},
  };
  for (const Case& c : cases) {
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byKey ? " by the back key" : " by a press"));
      stacks->popped.clear();
      auto context = std::make_unique<QWidget>();
      Pending pending;
      pending.start();
      int asked = 0;
      auto window = shown(shared_widgets::buildBackFloatingButton(context.get(),
                                                                  [&] {
                                                                    ++asked;
                                                                    return c.answer(pending);
                                                                  }),
                          QSize(58, 48));
      if (byKey) {
        ASSERT_TRUE(QTest::qWaitFor([] { return BackButtonOverrider::claimCount() > 0; }, 1000));
        EXPECT_EQ(BackButtonOverrider::runTopClaim(), std::optional<bool>(true));
      } else {
        tapAt(window.get(), {24, 24});
      }
      EXPECT_EQ(asked, 1);
      if (c.ends != Ends::atOnce) {
        settle();
        EXPECT_TRUE(stacks->popped.empty()) << "left before the answer came";
        if (c.ends == Ends::withTrue) pending.addResult(std::optional<bool>(true));
        if (c.ends == Ends::withFalse) pending.addResult(std::optional<bool>(false));
        if (c.ends == Ends::withNothing) pending.addResult(std::optional<bool>());
        pending.finish();
      }
      // The answer's continuation is posted to the context's thread: it has run after a settle.
      settle();
      ASSERT_EQ(static_cast<int>(stacks->popped.size()), c.pops);
      for (QWidget* view : stacks->popped) EXPECT_EQ(view, context.get());
    }
  }

  // Without a context the button's own place is left; a context gone before a pending answer
  // completes leaves nothing.
  stacks->popped.clear();
  {
    auto window =
        shown(shared_widgets::buildBackFloatingButton(nullptr, [] { return Answer{true}; }), QSize(58, 48));
    tapAt(window.get(), {24, 24});
    ASSERT_EQ(stacks->popped.size(), 1u);
    EXPECT_TRUE(window->isAncestorOf(stacks->popped.front()) || window.get() == stacks->popped.front());
  }
  stacks->popped.clear();
  {
    Pending pending;
    pending.start();
    auto context = std::make_unique<QWidget>();
    auto window = shown(
        shared_widgets::buildBackFloatingButton(context.get(), [&] { return Answer{pending.future()}; }),
        QSize(58, 48));
    tapAt(window.get(), {24, 24});
    context.reset();
    pending.addResult(std::optional<bool>(true));
    pending.finish();
    settle();
    EXPECT_TRUE(stacks->popped.empty());
  }
  PageStackAccess::install(nullptr);
}

TEST_F(KitTexts, AnEmptyBadgeIsStillARedCircle) {
  auto window = shown(SharedGame::buildBadge(""), QSize(10, 10));
  auto* badge = static_cast<Badge*>(window.get());
  EXPECT_GE(badge->sizeHint().width(), 10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return badge->slideOffset().isNull(); }, 2000));
  const QImage image = grabImage(badge);
  EXPECT_TRUE(near(image.pixelColor(5, 5), 0xF44336, 30));
}

TEST_F(KitTexts, AutoSizeTextShrinksInPixelStepsDownToItsMinimum) {
  AutoSizeText::Options o;
  o.style.size = 20;
  o.minFontSize = 8;
  o.maxLines = 1;
  AutoSizeText text("a fairly long caption text", o);
  const int wide = text.fittedPixelSize(QSize(2000, 40));
  const int narrow = text.fittedPixelSize(QSize(120, 40));
  const int tiny = text.fittedPixelSize(QSize(10, 40));
  EXPECT_EQ(wide, 20);
  EXPECT_LT(narrow, 20);
  EXPECT_GT(narrow, 8);
  EXPECT_EQ(tiny, 8) << "never below the minimum";
  // The chosen size fits and one pixel more would not.
  auto widthAt = [&](int px) {
    QFont f = text.textFont();
    f.setPixelSize(px);
    return layoutTextBlock(text.text(), f, -1, false, 1, TextAlign::start).size.width();
  };
  EXPECT_LE(widthAt(narrow), 120);
  EXPECT_GT(widthAt(narrow + 1), 120);

  // A minimum above the style's own size wins, as for the "none" text.
  std::unique_ptr<QWidget> none(SharedGame::buildNone());
  auto* noneText = static_cast<AutoSizeText*>(none.get());
  EXPECT_EQ(noneText->text(), QString::fromUtf8("无"));
  EXPECT_EQ(noneText->fittedPixelSize(QSize(400, 100)), 12);
  EXPECT_EQ(noneText->fittedPixelSize(QSize(2, 2)), 12);
}

TEST_F(KitTexts, FitBoxScalesItsNominalLayoutAndForwardsTaps) {
  auto* child = new QWidget();
  child->setFixedSize(200, 50);
  FitBox down(child, FitBox::Mode::scaleDown);
  down.resize(100, 50);
  down.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return down.scale() == 0.5; }, 10000)) << down.scale();
  down.resize(400, 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return down.scale() == 1.0; }, 10000)) << down.scale();
  auto* child2 = new QWidget();
  child2->setFixedSize(100, 50);
  FitBox both(child2, FitBox::Mode::contain);
  both.resize(400, 200);
  both.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return both.scale() == 4.0; }, 10000)) << both.scale();

  // A sub button squeezed to half its width still answers a tap on its middle.
  int taps = 0;
  auto window = shown(SharedGame::buildMainSubButton("caption", [&] { ++taps; }), QSize(75, 36));
  tapAt(window.get(), {37, 18});
  EXPECT_TRUE(QTest::qWaitFor([&] { return taps == 1; }, 10000));
}

// An enlarged child is drawn at the device's resolution: a one-pixel line four times as large is
// four solid pixels wide with a clean edge, not a blurred picture of the line.
TEST_F(KitTexts, FitBoxDrawsAnEnlargedChildSharply) {
  class Line : public QWidget {
   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.fillRect(rect(), Qt::white);
      p.fillRect(QRect(1, 0, 1, height()), Qt::black);
    }
  };
  auto* line = new Line();
  line->setFixedSize(10, 10);
  FitBox box(line, FitBox::Mode::contain);
  box.resize(40, 40);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ASSERT_TRUE(QTest::qWaitFor([&] { return box.scale() == 4.0; }, 10000)) << box.scale();
  const QImage picture = box.grab().toImage();
  for (int x : {4, 5, 6, 7}) EXPECT_EQ(picture.pixelColor(x, 20), QColor(Qt::black)) << x;
  for (int x : {3, 8}) EXPECT_EQ(picture.pixelColor(x, 20), QColor(Qt::white)) << x;
}

TEST_F(KitTexts, OrnamentsStayAtPointSevenBelowTheVersion) {
  auto data = std::make_shared<FakeGameData>();
  data->belowVersion = true;
  KitGameData::install(data);
  auto still = shown(SharedGame::buildMainButton("go", [] {}), QSize(200, 36));
  std::vector<ImageView*> ornaments;
  for (ImageView* v : still->findChildren<ImageView*>()) {
    if (v->sourceName() == "ui/ui_button_decor_right") ornaments.push_back(v);
  }
  ASSERT_EQ(ornaments.size(), 2u);
  // They stay still while frames go by, even with the user active.
  const qint64 activeSpan = AnimationTicker::setActiveSpan(60'000);
  sendMouse(still->windowHandle(), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  ASSERT_TRUE(waitForFrames(still.get(), 12));
  for (ImageView* v : ornaments) EXPECT_DOUBLE_EQ(v->opacity(), 0.7);
  AnimationTicker::setActiveSpan(activeSpan);

  data->belowVersion = false;
  auto moving = shown(SharedGame::buildMainButton("go", [] {}), QSize(200, 36));
  ImageView* fading = nullptr;
  for (ImageView* v : moving->findChildren<ImageView*>()) {
    if (v->sourceName() == "ui/ui_button_decor_right") fading = v;
  }
  ASSERT_TRUE(fading);
  // The fade is ambient: still at 0.95 while nobody touches the program, fading while someone does.
  const qint64 span = AnimationTicker::setActiveSpan(0);
  ASSERT_TRUE(waitForFrames(moving.get(), 12));
  EXPECT_DOUBLE_EQ(fading->opacity(), 0.95);
  AnimationTicker::setActiveSpan(60'000);
  sendMouse(moving->windowHandle(), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fading->opacity() < 0.9; }, 2000))
      << "fades from 0.95 towards 0.35";
  AnimationTicker::setActiveSpan(span);
}

TEST_F(KitTexts, MainButtonRunsItsHandlerOnTap) {
  int taps = 0;
  auto window = shown(SharedGame::buildMainButton("go", [&] { ++taps; }), QSize(200, 36));
  EXPECT_EQ(window->height(), 36);
  tapAt(window.get(), {100, 18});
  EXPECT_EQ(taps, 1);
}

// A fitted box draws its child through a scaled painter. A bordered box keeps its whole border
// inside the scaled size, and an outlined text is drawn at the size it is shown: a shared picture
// of the full size scaled down would blur its fill into its outline.
TEST_F(KitTexts, ViewsDrawnThroughAScaledPainterAreDrawnAtTheSizeTheyAreShown) {
  // A fitted box at 0.9 of the view's size, drawn as a window draws it; the view lies inside the
  // box's child, as views usually do.
  const auto fitted = [](QWidget* view) {
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    FitBox fit(content);
    fit.resize(view->size() * 0.9);
    fit.show();
    QCoreApplication::processEvents();
    EXPECT_NEAR(fit.scale(), 0.9, 0.01);
    return fit.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };

  // A bordered box: the same pixels as the box painted through a painter at that scale.
  BoxDecoration d;
  d.fill = Qt::white;
  d.borderWidth = 2;
  d.borderColor = Qt::black;
  auto* box = new DecoratedBox(nullptr, d);
  box->setFixedSize(200, 60);
  const QImage boxImage = fitted(box);
  QImage expected(boxImage.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter p(&expected);
    p.scale(0.9, 0.9);
    DecoratedBox::paint(p, QRectF(0, 0, 200, 60), d);
  }
  EXPECT_TRUE(boxImage == expected) << "the fitted box differs from the box painted at its scale";

  // An outlined text keeps its fill sharp: nearly as many pixels of pure fill as the text at its
  // own size has, for the smaller area (a picture of the full size scaled down blurs a third of
  // them into the outline).
  OutlinedText::Options o;
  o.strokeWidth = 4;
  o.strokeColor = Qt::black;
  o.style = TextStyle().withColor(Qt::white).withSize(40).withWeight(700);
  const auto pureFill = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgba(255, 255, 255, 255);
    return count;
  };
  OutlinedText own(QStringLiteral("Part 1"), o);
  own.setFixedSize(own.sizeHint() + QSize(8, 8));
  const int atOwnSize = pureFill(own.grab().toImage().convertToFormat(QImage::Format_ARGB32));
  auto* text = new OutlinedText(QStringLiteral("Part 1"), o);
  text->setFixedSize(own.size());
  const int fittedFill = pureFill(fitted(text).convertToFormat(QImage::Format_ARGB32));
  EXPECT_GT(fittedFill, 0.81 * 0.85 * atOwnSize);
}

}  // namespace
