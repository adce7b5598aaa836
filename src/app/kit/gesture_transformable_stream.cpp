#include "app/kit/gesture_transformable_stream.h"
