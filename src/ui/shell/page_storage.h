// The per-run page storage: small states of views that outlive the views keeping them (the tab a
// page showed) until the program ends, so a page built again after a restart of the view tree or a
// return to its stack opens as it was left. Nothing is written to disk. Interface thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

class PageStorage {
 public:
  // The value stored under `key`, or an invalid QVariant.
  static QVariant read(const QString& key);
  static void write(const QString& key, const QVariant& value);
  // Forgets everything, as a new process would (tests).
  static void clear();
};
