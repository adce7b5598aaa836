// A header without a source of its own, in a folder the samples share with the ui target.
#pragma once
#include "ui/game/blocks.h"
