// Where the kit meets subsystems that are built on top of it.
//
// Each seam is a small interface with one process-wide implementation, installed at start-up by
// the layer that provides it (the game-data cache, the localisation layer, the shell's
// navigation). Until one is installed the kit uses the neutral behaviour noted on each.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <memory>
#include <optional>
#include <string>

class QWidget;

// An entry of a wiki table as the rich texts link to it.
struct KitWikiEntry {
  QString url;                                    // its app:// page
  QString name;                                   // in the first data language
  QString iconName;                               // picture name under the assets folder, or empty
  std::optional<QColor> iconTint = std::nullopt;  // multiplied into the picture, when given
};

// What the kit reads of the game data.
class KitGameData {
 public:
  virtual ~KitGameData() = default;
  // The text of column "Colour 1" of the row at `position` (from 0) of table "colors"; none
  // when the table or the row does not exist.
  virtual std::optional<std::string> gameColourText(int position) const = 0;
  // Whether the client version is an early one (the menu buttons then stop animating).
  virtual bool checkBelowVersion() const = 0;
  // The entry `id` of the wiki table registered under `type`; none for a key without a table or
  // an id without a row. Not overridden: no entries.
  virtual std::optional<KitWikiEntry> wikiEntry(const QString& /*type*/, qint64 /*id*/) const {
    return std::nullopt;
  }

  // None installed: no colour rows, not an early version.
  static void install(std::shared_ptr<const KitGameData> data);
  static const KitGameData* current();
};

// What the kit needs of the localisation layer.
class KitLocal {
 public:
  virtual ~KitLocal() = default;
  // The localised text of `key`, or `defaultText` when it has none.
  virtual QString tr(const QString& key, const QString& defaultText) const = 0;
  // Expands the reference tags of `text` (bounded in depth by the implementation).
  virtual QString replaceRef(const QString& text) const = 0;

  // None installed: every key gives its default text and no tag is expanded.
  static void install(std::shared_ptr<const KitLocal> local);
  static QString localize(const QString& key, const QString& defaultText);
  static QString expandRefs(const QString& text);
};

// Where tapped links go.
class LinkHandler {
 public:
  virtual ~LinkHandler() = default;
  // An "app:" address, for the application's own navigation.
  virtual void navigate(const QString& appUrl) = 0;
  // An http or https address, for the system's browser.
  virtual void openUrl(const QUrl& url) = 0;

  // None installed: "app:" addresses are logged and dropped, web addresses go to the desktop's
  // URL handler.
  static void install(std::shared_ptr<LinkHandler> handler);
  // The rule for every link of the kit: "app:" to navigate, http and https to openUrl, any
  // other scheme ignored with a log line. Always handled (the caller reports the tap as used).
  static void dispatch(const QString& href);
};

// The page stacks views live in.
class PageStackAccess {
 public:
  virtual ~PageStackAccess() = default;
  // Goes back one page, without sliding, in the nearest page stack above `view` (or `view`
  // itself); nothing when no stack encloses it.
  virtual void popPage(QWidget* view) = 0;

  // None installed: nothing is popped.
  static void install(std::shared_ptr<PageStackAccess> access);
  static void pop(QWidget* view);
};
