// Atlases written into a test folder.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <filesystem>
#include <string>
#include <vector>

struct FixtureFrame {
  std::string name;
  int x, y, w, h;
  bool rotated = false;
  int sx = 0, sy = 0;        // where the stored part lies in the full picture
  int fullW = 0, fullH = 0;  // the full picture; 0 = the frame's size
};

// Writes `<folder>/<jsonName>` naming `imageName` (written too, unless `image` is null).
inline void writeAtlas(const std::filesystem::path& folder, const std::string& jsonName,
                       const std::string& imageName, const QImage& image,
                       const std::vector<FixtureFrame>& frames) {
  std::filesystem::create_directories((folder / jsonName).parent_path());
  std::string json = "{\"frames\": {";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const FixtureFrame& f = frames[i];
    // Frame, source and full sizes are all of the upright picture, also for a rotated one.
    const int fullW = f.fullW ? f.fullW : f.w, fullH = f.fullH ? f.fullH : f.h;
    const int sw = f.w, sh = f.h;
    json += (i ? "," : "") + std::string("\"") + f.name + "\": {\"frame\": {\"x\": " + std::to_string(f.x) +
            ", \"y\": " + std::to_string(f.y) + ", \"w\": " + std::to_string(f.w) +
            ", \"h\": " + std::to_string(f.h) + "}, \"rotated\": " + (f.rotated ? "true" : "false") +
            ", \"trimmed\": false, \"spriteSourceSize\": {\"x\": " + std::to_string(f.sx) +
            ", \"y\": " + std::to_string(f.sy) + ", \"w\": " + std::to_string(sw) +
            ", \"h\": " + std::to_string(sh) + "}, \"sourceSize\": {\"w\": " + std::to_string(fullW) +
            ", \"h\": " + std::to_string(fullH) + "}}";
  }
  json += "}, \"meta\": {\"image\": \"" + imageName + "\"}}";
  QFile file(QString::fromStdString((folder / jsonName).string()));
  file.open(QIODevice::WriteOnly);
  file.write(json.data(), static_cast<qint64>(json.size()));
  file.close();
  if (!image.isNull()) {
    const auto imagePath = (folder / jsonName).parent_path() / imageName;
    image.save(QString::fromStdString(imagePath.string()), "PNG");
  }
}
