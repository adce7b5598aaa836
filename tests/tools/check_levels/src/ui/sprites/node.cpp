#include "ui/sprites/root_node.h"
