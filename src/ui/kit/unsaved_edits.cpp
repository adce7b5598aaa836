/*
 * Registers a page's check for unsaved changes as a QObject child of the page, so anyIn finds
 * every one under a widget and asks each.
 */
#include "ui/kit/unsaved_edits.h"

#include <QtWidgets/QWidget>

#include <algorithm>

UnsavedEdits::UnsavedEdits(QWidget* page, std::function<bool()> pending)
    : QObject(page), pending_(std::move(pending)) {
  setObjectName("unsavedEdits");
}

bool UnsavedEdits::anyIn(const QWidget* scope) {
  if (!scope) return false;
  const QList<UnsavedEdits*> all = scope->findChildren<UnsavedEdits*>();
  return std::any_of(all.begin(), all.end(), [](const UnsavedEdits* u) { return u->pending(); });
}

#include "moc_unsaved_edits.cpp"
