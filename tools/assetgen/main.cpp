// assetgen: draws the kit's fixed pictures of the asset manifest into the assets folder.
//
//   assetgen --manifest FILE --out DIR [--list FILE]
//
// Only "kit" rows are drawn; "data" rows belong to the data-set generator. The pictures are our
// own shapes, drawn without fonts, so two runs give identical bytes. --list writes the names
// drawn, one per line, for the checks that every file has one writer.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageWriter>

#include <cstdio>

#include "asset_manifest.h"
#include "asset_painter.h"

namespace {

bool save(const QImage& image, const QString& path, bool jpeg) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, jpeg ? "jpeg" : "png");
  if (jpeg)
    writer.setQuality(88);
  else
    writer.setCompression(9);
  const QImage out =
      jpeg ? image.convertToFormat(QImage::Format_RGB32) : image.convertToFormat(QImage::Format_ARGB32);
  return writer.write(out) && file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({"manifest", "The asset manifest.", "file"});
  parser.addOption({"out", "The assets folder.", "dir"});
  parser.addOption({"list", "Where to write the names drawn.", "file"});
  parser.process(app);
  if (!parser.isSet("manifest") || !parser.isSet("out")) {
    std::fprintf(stderr, "usage: assetgen --manifest FILE --out DIR [--list FILE]\n");
    return 2;
  }
  const AssetManifest manifest = readAssetManifest(parser.value("manifest").toStdString());
  for (const std::string& e : manifest.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
  if (!manifest.errors.empty()) return 1;
  const QString out = parser.value("out");
  QByteArray list;
  int failures = 0;
  for (const AssetRow& row : manifest.rows) {
    if (row.writer != AssetRow::Writer::kit) continue;
    std::string error;
    const QImage image = paintAsset(row, error);
    const QString file = out + "/" + QString::fromStdString(row.fileName());
    const bool jpeg = file.endsWith(".jpg");
    if (image.isNull() || !save(image, file, jpeg)) {
      std::fprintf(stderr, "assetgen: line %d: %s: %s\n", row.line, row.name.c_str(),
                   error.empty() ? "cannot write the file" : error.c_str());
      ++failures;
      continue;
    }
    list += QByteArray::fromStdString(row.name) + '\n';
  }
  if (parser.isSet("list")) {
    QSaveFile file(parser.value("list"));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size() || !file.commit()) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
