// The channel of JSON event texts from a MapController (and the map view itself) to the map
// scene. Subscribers connect with Qt::QueuedConnection, so an event is handled after the code that
// sent it has returned, in the order sent.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class MapEventStream : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void add(const QString& text) { emit event(text); }

 Q_SIGNALS:
  void event(const QString& text);
};
