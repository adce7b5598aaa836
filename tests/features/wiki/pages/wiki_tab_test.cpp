// The wiki tab in the running shell over the default data set: its routes, the tab bar's re-tap,
// the first page's columns by window width, the frames an idle first page and the page under the
// end drawer draw (none), and the search field's timing, history, choice and clear mark.
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>

#include "domain/gamedata/local.h"
#include "domain/gamedata/row_values.h"
#include "domain/gamedata/user_data.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/pages/detail/detail_delegate.h"
#include "features/wiki/pages/root/page_wiki_root.h"
#include "features/wiki/pages/root/tab_wiki.h"
#include "features/wiki/pages/root/wiki_search_field.h"
#include "features/wiki/pages/root/wiki_suggestion_box.h"
#include "support/pointer_input.h"
#include "ui/kit/animation_ticker.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/ornate_caption.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/root_page.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/unknown_address_page.h"
#include "wiki_shell_fixture.h"

namespace {

class WikiTab : public WikiShellFixture {
 protected:
  void openTab() {
    switchMainTab(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack("wiki") != nullptr; }));
    settle();
  }
  PageWikiRoot* wikiRoot() const { return qobject_cast<PageWikiRoot*>(shownIn("wiki")); }
  bool unknownPageShown() const {
    PageNavigator* s = stack("wiki");
    return s && s->currentPage() && UnknownAddressPage::in(s->viewOf(*s->currentPage())) != nullptr;
  }
};

TEST_F(WikiTab, OpensOnTheFirstPageAndRoutesLists) {
  startProgram();
  openTab();
  ASSERT_NE(wikiRoot(), nullptr);
  go("app://wiki/list/monsters");
  ASSERT_NE(qobject_cast<PageWikiList*>(shownIn("wiki")), nullptr);
  // The list's back button (Escape while it shows) returns to the first page.
  back();
  ASSERT_TRUE(QTest::qWaitFor([&] { return stack("wiki")->index() == 0 && !stack("wiki")->animating(); }));
  settle();
  EXPECT_NE(wikiRoot(), nullptr);
  for (const char* url : {"app://wiki/list", "app://wiki/list/nosuchtable", "app://wiki/other"}) {
    go(url);
    EXPECT_TRUE(unknownPageShown()) << url;
  }
  // A tap on the selected tab returns to the first page.
  auto* bar = window->findChild<ScriptRootWidget*>();
  ASSERT_NE(bar, nullptr);
  tap(bar->tabButton(2));
  settle();
  EXPECT_EQ(stack("wiki")->index(), 0);
  EXPECT_NE(wikiRoot(), nullptr);
}

TEST_F(WikiTab, ColumnsFollowTheWindowWidth) {
  startProgram({599, 800});
  openTab();
  const std::pair<int, int> widths[] = {{599, 1}, {600, 2}, {1024, 3}, {1440, 4}, {1920, 6}};
  for (const auto& [width, columns] : widths) {
    EXPECT_EQ(PageWikiRoot::columnsFor(width), columns);
    window->resize(width, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wikiRoot() && wikiRoot()->columns() == columns; })) << width;
    settle();
    const QList<QWidget*> cards = wikiRoot()->groupCards();
    ASSERT_EQ(cards.size(), 10);
    auto* masonry = qobject_cast<MasonryLayout*>(wikiRoot()->menuScroll()->widget()->layout());
    ASSERT_NE(masonry, nullptr);
    EXPECT_EQ(masonry->columns(), columns);
    EXPECT_EQ(masonry->columnGap(), 10);
    EXPECT_EQ(masonry->rowGap(), 0);
    if (columns == 1) {
      // One list built from the bottom: the weapons lowest, right above the search field.
      for (int i = 1; i < cards.size(); ++i) EXPECT_GT(cards[0]->y(), cards[i]->y());
    } else {
      // The first row holds the first groups, left to right, from the top.
      for (int i = 0; i < columns; ++i) EXPECT_EQ(cards[i]->y(), cards[0]->y()) << width;
      EXPECT_LT(cards[0]->x(), cards[1]->x());
    }
  }
}

TEST_F(WikiTab, MenuButtonsReadTheirCaptionsWholeInFullSizedType) {
  // English weapon names are the longest captions of the main buttons, quest and monster kinds of
  // the sub buttons: one that does not fit its button wraps to a second line at the same size and
  // the button grows, instead of shrinking to tiny type beside its neighbour (only a single word
  // wider than the whole line goes a little smaller); the buttons of a row keep one height.
  preferences->setValues({{"il", std::string("en")}, {"dl", std::string("en")}});
  startProgram();
  openTab();
  for (const int width : {1280, 700, 1920}) {
    SCOPED_TRACE(width);
    window->resize(width, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wikiRoot() && wikiRoot()->columns() == PageWikiRoot::columnsFor(width); }));
    settle();
    const auto captions = wikiRoot()->findChildren<OrnateCaption*>("caption");
    ASSERT_GE(captions.size(), 20);
    // Every menu button, main or sub, has such a caption (each button is named by its address).
    for (QWidget* button : wikiRoot()->findChildren<QWidget*>(QRegularExpression("^app://")))
      EXPECT_NE(button->findChild<OrnateCaption*>("caption"), nullptr) << button->objectName().toStdString();
    int wrapped = 0;
    for (OrnateCaption* caption : captions) {
      EXPECT_EQ(caption->shownText().replace('\n', ' ').simplified().toStdString(), caption->text().toStdString());
      // At the theme's size; only a single word wider than the whole line a little smaller.
      EXPECT_GE(caption->shownPixelSize(), 12) << caption->text().toStdString();
      wrapped += caption->shownText().contains('\n');
      QWidget* button = caption->parentWidget();
      while (button && button->parentWidget() && !qobject_cast<QHBoxLayout*>(button->parentWidget()->layout()))
        button = button->parentWidget();
      ASSERT_NE(button, nullptr);
      for (QWidget* sibling : button->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(sibling->height(), button->height()) << caption->text().toStdString();
    }
    if (width == 1280) {
      EXPECT_GT(wrapped, 0) << "the weapon kinds' long names wrap at this width";
    }
  }
}

TEST_F(WikiTab, JapaneseCaptionsWrapBetweenCharactersAtFullSize) {
  // Japanese weapon kinds are long names without a space: one longer than its button breaks
  // between two characters, as Japanese text wraps, and keeps the size of its neighbours.
  preferences->setValues({{"il", std::string("jp")}, {"dl", std::string("jp")}});
  startProgram();
  openTab();
  for (const int width : {1280, 700}) {
    SCOPED_TRACE(width);
    window->resize(width, 800);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return wikiRoot() && wikiRoot()->columns() == PageWikiRoot::columnsFor(width); }));
    settle();
    int wrapped = 0;
    for (OrnateCaption* caption : wikiRoot()->findChildren<OrnateCaption*>("caption")) {
      const std::string text = caption->text().toStdString();
      EXPECT_EQ(caption->shownText().remove('\n').toStdString(), text);
      EXPECT_EQ(caption->shownPixelSize(), caption->pixelSizeFor(QWIDGETSIZE_MAX)) << text;
      wrapped += caption->shownText().contains('\n') && !caption->text().contains(' ');
    }
    EXPECT_GT(wrapped, 0) << "a long name without spaces wraps at this width";
  }
}

// Counts the paints of every view of the program while alive, or only of `scope` and the views
// inside it.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QWidget* scope = nullptr) : scope_(scope) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const auto* view = qobject_cast<const QWidget*>(watched);
    if (!scope_ || (view && (view == scope_ || scope_->isAncestorOf(view)))) ++paints;
    return false;
  }

 private:
  const QWidget* scope_;
};

// What the window shows of `area` (its own coordinates).
QImage shownOnScreen(QWidget* window, const QRect& area) {
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .copy(area)
      .convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of one size differ by more than rounding.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 24)
        ++differing;
    }
  }
  return differing;
}

// The first page's buttons carry ornaments that fade while the user is active. Left alone, or in a
// minimised window, the page draws nothing at all.
TEST_F(WikiTab, AnIdleFirstPageAndAMinimisedWindowDrawNoFrames) {
  startProgram();
  openTab();
  ASSERT_NE(wikiRoot(), nullptr);
  const qint64 span = AnimationTicker::setActiveSpan(0);
  // Ornaments that moved for earlier input first play their cycle (5 s) to its end.
  ASSERT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }, 8000));
  settle();
  {
    PaintCounter idle;
    // Long enough for every frame clock and a text cursor's blink (500 ms) to have come round.
    ASSERT_TRUE(timerTicksPassed(100, 6));
    EXPECT_EQ(idle.paints, 0) << "an idle page";
  }
  // Someone moves the mouse: the ornaments fade, so there was something to hold still.
  AnimationTicker::setActiveSpan(60'000);
  {
    PaintCounter active;
    sendMouse(window->windowHandle(), QEvent::MouseMove, {300, 300}, Qt::NoButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return active.paints > 5; }, 2000));
  }
  window->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }, 2000));
  {
    PaintCounter minimised;
    ASSERT_TRUE(timerTicksPassed(100, 6));
    EXPECT_EQ(minimised.paints, 0) << "a minimised window";
  }
  window->showNormal();
  AnimationTicker::setActiveSpan(span);
}

// A facility page opened from the first page comes in the end drawer, whose scrim dims the page.
// Once the drawer has slid in, nothing beneath it draws, though the page's ornaments would fade
// while the user is active; the dimmed part shows the page as it is, also after a resize has laid
// it out anew. Back shows it again, drawn live.
TEST_F(WikiTab, NothingUnderTheEndDrawerDrawsOnceItHasSlidIn) {
  startProgram();
  openTab();
  const qint64 span = AnimationTicker::setActiveSpan(60'000);
  QWidget* button = wikiRoot()->findChild<QWidget*>("app://enddrawer/shop_items");
  ASSERT_NE(button, nullptr);
  wikiRoot()->menuScroll()->ensureWidgetVisible(button);
  settle();
  tap(button);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn("enddrawer") != nullptr; }));
  DrawerEntry* drawer = scaffold()->endDrawer();
  ASSERT_NE(drawer, nullptr);
  const auto slidIn = [&] {
    const int width = DrawerEntry::panelWidth(DrawerEntry::Side::End, drawer->width());
    return !drawer->sliding() &&
           drawer->panel()->geometry() == QRect(drawer->width() - width, 0, width, drawer->height());
  };
  ASSERT_TRUE(QTest::qWaitFor(slidIn));
  settle();
  // The window's picture of the strip the scrim dims, and the page drawn there now under the scrim.
  const auto strip = [&] { return QRect(QPoint(0, 0), QSize(drawer->panel()->x(), window->height())); };
  const auto pageUnderScrim = [&] {
    const QRect area = strip();
    QImage page = scaffold()
                      ->grab(QRect(scaffold()->mapFrom(window, area.topLeft()), area.size()))
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
    QPainter(&page).fillRect(page.rect(), QColor(0, 0, 0, palette::scrimDrawerAlpha));
    return page;
  };
  const auto nothingDrawnBeneath = [&](const char* when) {
    PaintCounter covered(scaffold());
    // Someone moves the mouse over the facility page: the user is active.
    sendMouse(window->windowHandle(), QEvent::MouseMove, drawer->panel()->geometry().center(), Qt::NoButton);
    ASSERT_TRUE(timerTicksPassed(100, 6));
    EXPECT_EQ(covered.paints, 0) << when;
  };
  nothingDrawnBeneath("under the drawer");
  EXPECT_EQ(differingPixels(shownOnScreen(window, strip()), pageUnderScrim()), 0);
  // Narrower, the first page takes one column under the drawer, and the dimmed strip shows it so.
  window->resize(560, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return wikiRoot()->columns() == 1 && slidIn(); }));
  settle();
  EXPECT_EQ(differingPixels(shownOnScreen(window, strip()), pageUnderScrim()), 0);
  nothingDrawnBeneath("under the drawer, after the resize");
  {
    PaintCounter shown(wikiRoot());
    back();
    ASSERT_TRUE(drawerClosed());
    EXPECT_GT(shown.paints, 0);
  }
  // At rest, the window shows the page as drawing it now gives, undimmed.
  AnimationTicker::setActiveSpan(0);
  ASSERT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }, 30'000));
  settle();
  const QRect whole(QPoint(0, 0), window->size());
  EXPECT_EQ(differingPixels(shownOnScreen(window, whole),
                            window->grab(whole).toImage().convertToFormat(QImage::Format_RGB32)),
            0);
  AnimationTicker::setActiveSpan(span);
}

class WikiSearchFieldTest : public WikiTab {
 protected:
  WikiSearchField* field() { return wikiRoot()->searchField(); }
};

TEST_F(WikiSearchFieldTest, SuggestionsComeOnlyAfterThePause) {
  startProgram();
  openTab();
  WikiSearchField* f = field();
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
  const int before = f->requests();
  QTest::keyClicks(f, "ab");
  // Typing only restarts the pause: nothing is asked yet, however fast the machine.
  EXPECT_EQ(f->requests(), before);
  EXPECT_TRUE(f->debounce().isActive());
  EXPECT_EQ(f->debounce().interval(), 300);
  EXPECT_TRUE(f->debounce().isSingleShot());
  QTest::keyClick(f, 'c');
  EXPECT_EQ(f->requests(), before);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->requests() == before + 1; }));
  EXPECT_TRUE(f->boxShown());
  EXPECT_FALSE(f->debounce().isActive());
  // The box lies above the field, at most 360 × 360.
  EXPECT_LE(f->box()->width(), 360);
  EXPECT_LE(f->box()->height(), 360);
  EXPECT_LE(f->box()->geometry().bottom(), f->mapTo(wikiRoot(), QPoint(0, 0)).y());
}

// The empty field offers the recently opened detail pages, newest first, without facility pages;
// a map opened through a marker link among them, as its map's page, which a choice opens.
TEST_F(WikiSearchFieldTest, FocusOnTheEmptyFieldListsTheHistoryAndAChoiceOpensIt) {
  startProgram();
  const std::string first = detailUrl("monsters", firstId("monsters"));
  const std::string second = detailUrl("itemdata", firstId("itemdata"));
  const DataTDRow* marker = Cache::getTableRows("map_markers").front();
  const std::int64_t map = rowread::intOr0(*marker, "map_id");
  go(first);
  go("app://enddrawer/shop_items");
  go(second);
  go(detailUrl("maps", map) + "&markerId=" + std::to_string(std::get<std::int64_t>(marker->id())));
  for (int i = 0; i < 4; ++i) back();
  ASSERT_TRUE(drawerClosed());
  openTab();
  WikiSearchField* f = field();
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->boxShown(); }));
  ASSERT_EQ(f->box()->count(), 3);
  EXPECT_EQ(f->box()->model()->url(0).toStdString(), detailUrl("maps", map));
  EXPECT_EQ(f->box()->model()->url(1).toStdString(), second);
  EXPECT_EQ(f->box()->model()->url(2).toStdString(), first);
  tapAt(f->box()->list()->viewport(), f->box()->list()->visualRect(f->box()->model()->index(0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawerOpen() && shownDetail() != nullptr; }));
  EXPECT_EQ(shownDetail()->delegate().type, "maps");
  EXPECT_EQ(shownDetail()->delegate().id, map);
  EXPECT_FALSE(f->boxShown());
}

TEST_F(WikiSearchFieldTest, ASearchResultOpensInTheDrawer) {
  startProgram();
  openTab();
  WikiSearchField* f = field();
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
  // The first monster's id is part of its search text: typed, it finds that monster first.
  const std::int64_t id = firstId("monsters");
  QTest::keyClicks(f, QString::number(id));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->boxShown() && f->box()->count() > 0; }));
  QTest::keyClick(f, Qt::Key_Down);
  QTest::keyClick(f, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawerOpen() && shownDetail() != nullptr; }));
  EXPECT_EQ(shownDetail()->url(), detailUrl("monsters", id));
}

// A map is found by its name, and its suggestion opens the map's page.
TEST_F(WikiSearchFieldTest, AMapIsFoundByItsName) {
  startProgram();
  openTab();
  const std::int64_t map = firstId("maps");
  const QString name = QString::fromStdString(Local::getMapName(map));
  ASSERT_FALSE(name.isEmpty());
  WikiSearchField* f = field();
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
  QTest::keyClicks(f, name);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !f->debounce().isActive() && f->boxShown() && f->box()->count() > 0; }));
  int found = -1;
  for (int row = 0; row < f->box()->count() && found < 0; ++row) {
    if (f->box()->model()->url(row).toStdString() == detailUrl("maps", map)) found = row;
  }
  ASSERT_GE(found, 0) << name.toStdString();
  tapAt(f->box()->list()->viewport(), f->box()->list()->visualRect(f->box()->model()->index(found)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawerOpen() && shownDetail() != nullptr; }));
  EXPECT_EQ(shownDetail()->delegate().type, "maps");
  EXPECT_EQ(shownDetail()->delegate().id, map);
}

TEST_F(WikiSearchFieldTest, NoMatchSaysSoAndTheClearMarkEmptiesClosesAndLetsGo) {
  startProgram();
  openTab();
  WikiSearchField* f = field();
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
  QTest::keyClicks(f, "qqqqzzzzxxxx");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f->debounce().isActive() && f->boxShown(); }));
  EXPECT_TRUE(f->box()->showsNoMatch());
  tap(f->clearMark());
  settle();
  EXPECT_TRUE(f->text().isEmpty());
  EXPECT_FALSE(f->boxShown());
  EXPECT_FALSE(f->hasFocus());
  // A tap on the page's background ends text entry too.
  f->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->boxShown(); }));
  tapAt(wikiRoot(), QPoint(wikiRoot()->width() / 2, 60));
  settle();
  EXPECT_FALSE(f->hasFocus());
  EXPECT_FALSE(f->boxShown());
}

}  // namespace
