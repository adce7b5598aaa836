// Decoded and tinted pictures, shared by every view that shows them.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <optional>

#include "ui/kit/image_tint.h"

class AssetImageCache {
 public:
  // The picture in `path`, decoded once; a null image when the file is missing or unreadable
  // (not remembered, so a file that appears later is found).
  static QImage load(const QString& path);
  // `load(path)` tinted, made once per path, colour and mode.
  static QImage loadTinted(const QString& path, const std::optional<QColor>& color, TintMode mode);
  // Forgets everything (tests, and a restart that replaces the asset folder).
  static void clear();
};
