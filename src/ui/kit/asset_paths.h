// Where the installed pictures are, and which picture names may be loaded.
//
// A picture name is a path below the asset folder without ".png" ("img_icon_item/img_icon_item_248").
// Names come from downloaded tables, so they are outside input: a name that could leave the asset
// folder or carries unexpected characters is replaced by the question mark (logged once per name).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

class AssetPaths {
 public:
  static constexpr const char* kQuestionMark = "base/item_questionmark";

  // The asset folder. Unless set, the first existing of: <program dir>/../share/ollaro/assets,
  // <program dir>/assets, and the build tree's assets folder above the program.
  static QString root();
  static void setRoot(const QString& folder);

  // Letters, digits and "_./-" only, no "..", not absolute, not empty.
  static bool isSafeName(QStringView name);
  // The name to show: the question mark for an empty or unsafe name, else `name`.
  static QString resolve(const QString& name);
  // root + "/" + resolve(name) + ".png".
  static QString pngPath(const QString& name);
  // root + "/" + file, for the few pictures named with their ending ("ui/bg.jpg"); an unsafe
  // file name gives the question mark's path.
  static QString filePath(const QString& file);
};
