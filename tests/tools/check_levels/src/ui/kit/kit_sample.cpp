#include "ui/kit/palette.h"
