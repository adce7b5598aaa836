// A texture atlas loaded from the asset folder: its image and its named textures.
//
// `loadFromJson` reads and parses the JSON in a worker task, then loads the image (ImageMap);
// `done` runs on the interface thread once every texture is stored. A load that fails (missing
// file, text that is not an atlas, an image path that would leave the asset folder, an image that
// does not decode) logs the reason and never completes. Loads still under way are counted, so
// waits for a quiet interface can include them. Disposing, also before the load ends, drops the
// textures and the image and cancels the completion.
#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/sprites/image_map.h"
#include "ui/sprites/sprite_texture.h"
#include "ui/sprites/tint_cache.h"

class QObject;
struct Atlas;

class SpriteSheet {
 public:
  // Reads below `assetRoot`; empty means the installed asset folder (AssetPaths::root()).
  explicit SpriteSheet(QString assetRoot = {});
  ~SpriteSheet();
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // `path` is below the asset folder ("texturesheets/icons.json").
  void loadFromJson(const QString& path, std::function<void()> done);

  // The texture of that name, or none.
  const SpriteTexture* texture(std::string_view name) const;
  const QPixmap& image() const { return image_; }
  bool loaded() const { return loaded_; }
  std::size_t textureCount() const { return textures_.size(); }
  // Tinted copies of this atlas's pictures, for the batches that draw from it.
  TintCache& tints() const { return tints_; }

  void dispose();

  // Loads of every sheet still under way.
  static int pendingLoads();

 private:
  void finishLoad(const Atlas& atlas, QPixmap image);
  void fail(const QString& path, const std::string& reason);
  void setPending(bool pending);

  QString root_;
  QPixmap image_;
  std::unordered_map<std::string, SpriteTexture> textures_;
  ImageMap imageMap_;
  mutable TintCache tints_;
  bool loaded_ = false;
  bool pending_ = false;
  // The receiver of the completions; deleting it cancels those still to come. Declared last so it
  // goes first.
  std::unique_ptr<QObject> guard_;
};
