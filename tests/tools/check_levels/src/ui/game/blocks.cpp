#include "ui/game/blocks.h"
