#include "ui/kit/gesture_transformable_stream.h"
