#include "ui/kit/gesture_transformable_stream.h"

#include "moc_gesture_transformable_stream.cpp"
