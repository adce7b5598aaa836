// Wiki links of rich texts over the real entries and the program's kit seams: what links, what
// stays plain content, what the link shows and where a tap goes; links build no icon views.
#include <gtest/gtest.h>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>

#include "app/program/program_kit_seams.h"
#include "domain/gamedata/local.h"
#include "entries_fixture.h"
#include "support/pointer_input.h"
#include "ui/kit/html_fragment.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/tag_wiki_factory.h"

namespace {

// Fixture for rich texts with wiki tags over the real entries. Taps are recorded instead of
// followed.
class WikiTextLinks : public EntriesTest {
 protected:
  void SetUp() override {
    EntriesTest::SetUp();
    // The program's kit seams and the recording link handler are installed before any text is
    // built, so taps land in links.
    installProgramKitSeams();
    LinkHandler::install(links);
    // Monster names are read from the column Local reports for monster names, so the enemy table
    // is built with that column name.
    const std::string nameColumn(Local::monsterTextColumn(MonsterText::name));
    data.add("monsters", {{"id", "INT"}, {"icon_name", "STR"}},
             {{I(8), S("em0002_00")}, {I(9), S("em0006_00")}});
    data.add("enemydata", {{"id", "INT"}, {nameColumn, "STR"}}, {{I(8), S("mon_8")}, {I(9), S("mon_9")}});
    // Monster 9 is named "<b>&" so the tests can check that a name is escaped, not read as markup.
    texts.current("mon_8", "Ember Wyvern").current("mon_9", "<b>&");
    addWeapon("hammer", 4, 7);
    addWeapon("bow", 13, 2);
    // Both weapons use the text key weapon_name, so both are named "Oak Bow".
    texts.current("weapon_name", "Oak Bow");
  }
  // Runs prepareHtml with the wiki tag factory, which turns each wiki tag into a link or into
  // plain content.
  static QString prepared(const QString& text) {
    TagWikiFactory factory;
    HtmlPrepareOptions options;
    options.tagFactory = &factory;
    return prepareHtml(text, options);
  }
  // The link of an entry as the rich text writes it.
  static QString link(const QString& url, const QString& icon, const QString& name) {
    return "<a href=\"" + url + "\" style=\"color:" + SharedColor::primaryColorActive.name(QColor::HexRgb) +
           ";font-weight:700;text-decoration:none\"><img src=\"asset:" + icon +
           "\" width=\"16\" height=\"16\">" + name + "</a>";
  }
  std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
};

TEST_F(WikiTextLinks, LinksOnlyRegisteredKeysWithRows) {
  const QString monster =
      link("app://enddrawer/detail/monsters?id=8", "img_icon_mon/img_icon_mon_em0002_00", "Ember Wyvern");
  // Rarity 18 − 14 = 4: the bow's picture in that rarity's colour.
  const QString bow = link("app://enddrawer/detail/weapons?id=" + QString::number(weaponId(13, 2)),
                           "gameui/wp_13?tint=ff5caebb", "Oak Bow");
  struct Case {
    QString in;
    QString out;
  };
  // A tag is turned into a link only when it has a registered key, a table and a row for the id.
  // Otherwise only its inner text is kept. When it does link, the inner text comes before the
  // link.
  const Case cases[] = {
      {"a<wiki type=\"monsters\" id=\"8\"></wiki>b", "a" + monster + "b"},
      {"<wiki type=\"monsters\" id=\"8\">see </wiki>", "see " + monster},  // inner text first
      {"<wiki type=\"weapons\" id=\"" + QString::number(weaponId(13, 2)) + "\"></wiki>", bow},
      {"<wiki type=\"customamulet\" id=\"1\">c</wiki>", "c"},  // a key without a table
      {"<wiki type=\"monsters\">m</wiki>", "m"},               // no id
      {"<wiki id=\"8\">t</wiki>", "t"},                        // no type
      {"<wiki type=\"nosuchkey\" id=\"8\">u</wiki>", "u"},     // an unregistered key
      {"<wiki type=\"monsters\" id=\"x\">x</wiki>", "x"},      // read as 0, and there is no row 0
      {"<wiki type=\"monsters\" id=\"10\">r</wiki>", "r"},     // no such row
      {"<wiki type=\"monsters\" id=\"9\"></wiki>",
       link("app://enddrawer/detail/monsters?id=9", "img_icon_mon/img_icon_mon_em0006_00", "&lt;b&gt;&amp;")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(prepared(c.in).toStdString(), c.out.toStdString()) << c.in.toStdString();
}

TEST_F(WikiTextLinks, ALinkShowsTheNameLiterallyInBoldActiveColourAndOpensTheEntry) {
  auto window =
      shown(SharedGame::buildRubyText("see <wiki type=\"monsters\" id=\"9\"></wiki>"), QSize(300, 40));
  auto* view = static_cast<HtmlTextView*>(window.get());
  EXPECT_EQ(view->plainText().toStdString(),
            (QString("see ") + QChar(QChar::ObjectReplacementCharacter) + "<b>&").toStdString());
  EXPECT_EQ(view->document()->refusedCount(), 0);
  // The name's characters: bold, in the active primary colour, inside the link.
  QTextCursor cursor(view->document());
  // A cursor's char format is the format of the character just before it, so the +1 reads the
  // name's first character.
  cursor.setPosition(view->plainText().indexOf("<b>&") + 1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), 700);
  EXPECT_EQ(cursor.charFormat().foreground().color().rgb(), SharedColor::primaryColorActive.rgb());
  EXPECT_EQ(cursor.charFormat().anchorHref(), "app://enddrawer/detail/monsters?id=9");

  bool tapped = false;
  // Scans every second pixel for the first anchor and taps it once, so the link is hit wherever
  // layout placed it.
  for (int y = 0; y < view->height() && !tapped; y += 2) {
    for (int x = 0; x < view->width() && !tapped; x += 2) {
      if (view->anchorAt({x, y}).isEmpty()) continue;
      sendTap(view, QPoint(x, y));
      tapped = true;
    }
  }
  ASSERT_TRUE(tapped);
  // Exactly one navigation is expected, to the tapped monster's address.
  EXPECT_EQ(links->navigated, (std::vector<QString>{"app://enddrawer/detail/monsters?id=9"}));
}

TEST_F(WikiTextLinks, FiftyLinksBuildNoIconView) {
  QString text;
  for (int i = 0; i < 50; ++i)
    text += QStringLiteral("<wiki type=\"monsters\" id=\"%1\"></wiki> ").arg(8 + i % 2);
  const int before = DataEntry::iconViewsBuilt();
  auto window = shown(SharedGame::buildRubyText(text), QSize(400, 400));
  EXPECT_EQ(static_cast<HtmlTextView*>(window.get())->plainText().count(QStringLiteral("Ember Wyvern")), 25);
  // The counter must not change, because links show their icon as an inline image instead of
  // building icon views.
  EXPECT_EQ(DataEntry::iconViewsBuilt(), before);
}

}  // namespace
