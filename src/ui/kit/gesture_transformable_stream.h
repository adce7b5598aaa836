// The owner's channel of GestureTransformableData records to its pan-and-zoom views. Every view
// subscribed to it applies each record; a view's subscription ends with the view.
#pragma once

#include <QObject>

#include "base/kit_models/gesture_transformable_data.h"

class GestureTransformableStream : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void add(const GestureTransformableData& data) { emit record(data); }

 Q_SIGNALS:
  void record(const GestureTransformableData& data);
};
