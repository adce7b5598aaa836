// The picture under a build card: the project's wallpaper, or the user's own picture stored as
// "custombg.png" in the application support folder.
//
// The user's file may hold any bytes (it is copied unchanged from whatever was picked), so it is
// decoded by content, within the image reader's allocation limit; anything that does not decode
// gives the wallpaper and one log line. A decoded picture is kept, keyed by the file's size and
// time, so the many cards of an editing session share one decoding and a new file is read again.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

class CardBackground {
 public:
  // The application support folder + "/custombg.png"; empty while the folders are not set.
  static QString customPath();
  // The wallpaper for `customBg` 0; otherwise the user's picture when its file exists and
  // decodes, else the wallpaper.
  static QImage load(int customBg);
  static QImage wallpaper();
  // Whether the user's picture is in use: the file exists and decodes.
  static bool customUsable();
};
