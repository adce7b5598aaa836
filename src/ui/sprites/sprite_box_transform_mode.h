// How a sprite box maps its root node's coordinates onto itself.
#pragma once

enum class SpriteBoxTransformMode {
  nativePoints,  // one root unit is one pixel of the box
  letterbox,     // the larger of the two axis scales, overflow centred
  stretch,       // each axis scaled on its own
  scaleToFit,    // the smaller of the two axis scales, spare room centred
  fixedWidth,    // the root's width fills the box; its height follows the box
  fixedHeight,   // the root's height fills the box; its width follows the box
};
