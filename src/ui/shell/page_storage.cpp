/*
 * Keeps every value in one function-local static hash, created on first use and kept until the
 * process ends.
 */
#include "ui/shell/page_storage.h"

#include <QtCore/QHash>

namespace {

QHash<QString, QVariant>& bucket() {
  static QHash<QString, QVariant> values;
  return values;
}

}  // namespace

QVariant PageStorage::read(const QString& key) {
  return bucket().value(key);
}

void PageStorage::write(const QString& key, const QVariant& value) {
  // Writing an existing key replaces its value.
  bucket().insert(key, value);
}

void PageStorage::clear() {
  bucket().clear();
}
