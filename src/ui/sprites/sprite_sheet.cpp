/*
 * Loads a texture atlas in two stages: a worker task reads and parses the JSON file, then the
 * completion asks imageMap_ for the image, and the image completion stores one SpriteTexture per
 * frame. Both completions are delivered through guard_, so resetting guard_ in dispose or the
 * destructor drops any still to come. setPending keeps each sheet's pending_ flag and the shared
 * counter in step, so a sheet adds at most one to the count however many loads it starts or ends.
 */
#include "ui/sprites/sprite_sheet.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QFuture>
#include <QtCore/QObject>

#include <atomic>

#include "base/sdk/core/logger.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/when_finished.h"
#include "ui/sprites/plain/atlas_format.h"

namespace {

// The number of sheets whose pending_ flag is set; setPending changes it only when a flag flips.
std::atomic<int> gPendingSheetLoads{0};

const Logger& sheetLog() {
  return Logger::get("sprites.sheet");
}

// Runs on a worker thread: a file that cannot be opened yields no atlas and the file's error text,
// otherwise the parser's result.
AtlasParseResult readAtlasFile(const QString& root, const QString& path) {
  QFile file(root + "/" + path);
  if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, file.errorString().toStdString()};
  const QByteArray bytes = file.readAll();
  return parseAtlas(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    path.toStdString());
}

}  // namespace

SpriteSheet::SpriteSheet(QString assetRoot)
    : root_(assetRoot.isEmpty() ? AssetPaths::root() : std::move(assetRoot)),
      imageMap_(root_),
      guard_(std::make_unique<QObject>()) {}

SpriteSheet::~SpriteSheet() {
  // Completions are dropped before the count is lowered, so a load under way ends without running
  // and stops counting.
  guard_.reset();
  setPending(false);
}

int SpriteSheet::pendingLoads() {
  return gPendingSheetLoads.load();
}

void SpriteSheet::setPending(bool pending) {
  // A repeated value changes nothing, so a second load started while one is pending, or a fail
  // after dispose, cannot count twice.
  if (pending == pending_) return;
  pending_ = pending;
  gPendingSheetLoads += pending ? 1 : -1;
}

void SpriteSheet::loadFromJson(const QString& path, std::function<void()> done) {
  // dispose leaves guard_ null; a fresh receiver lets the sheet load again.
  if (!guard_) guard_ = std::make_unique<QObject>();
  setPending(true);
  auto parsed = QtConcurrent::run(readAtlasFile, root_, path);
  whenFinished(guard_.get(), parsed, [this, path, done = std::move(done)](AtlasParseResult result) mutable {
    if (!result.atlas) {
      fail(path, result.error);
      return;
    }
    const QString imagePath = QString::fromStdString(result.atlas->imagePath);
    // The image name comes from the file: it must stay inside the asset folder.
    if (!AssetPaths::isSafeName(imagePath)) {
      fail(path, "unsafe image path \"" + result.atlas->imagePath + "\"");
      return;
    }
    // The parsed atlas is kept in the image callback until the image arrives.
    auto atlas = std::make_shared<Atlas>(std::move(*result.atlas));
    imageMap_.loadImage(imagePath, guard_.get(),
                        [this, path, atlas, done = std::move(done)](QPixmap image, QString error) {
                          if (image.isNull()) {
                            fail(path, "image " + atlas->imagePath + ": " + error.toStdString());
                            return;
                          }
                          finishLoad(*atlas, std::move(image));
                          done();
                        });
  });
}

void SpriteSheet::finishLoad(const Atlas& atlas, QPixmap image) {
  image_ = std::move(image);
  // The cached tints were cut from the previous image, so they go with the old textures; a later
  // frame with an existing name replaces the earlier one.
  textures_.clear();
  tints_.clear();
  textures_.reserve(atlas.frames.size());
  for (const AtlasFrame& frame : atlas.frames)
    textures_.insert_or_assign(frame.name, SpriteTexture(image_, frame));
  loaded_ = true;
  setPending(false);
}

// Leaves loaded_ and any textures of an earlier load as they were; `done` is never called.
void SpriteSheet::fail(const QString& path, const std::string& reason) {
  sheetLog().warning("atlas " + path.toStdString() + " not loaded: " + reason);
  setPending(false);
}

const SpriteTexture* SpriteSheet::texture(std::string_view name) const {
  const auto it = textures_.find(std::string(name));
  return it == textures_.end() ? nullptr : &it->second;
}

void SpriteSheet::dispose() {
  guard_.reset();
  setPending(false);
  image_ = QPixmap();
  textures_.clear();
  tints_.clear();
  loaded_ = false;
  imageMap_.dispose();
}
