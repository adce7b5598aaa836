// The plain motions' target does not link the scene graph's.
#include "ui/sprites/root_node.h"
