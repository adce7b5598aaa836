/*
 * Reads an atlas JSON document into an Atlas, turning every parse or shape problem into an error
 * message instead of an exception. The text goes through the bounded JSON reader. A small reader
 * struct then fetches required members by type, carrying a dotted path such as frames.<name>.frame
 * for its messages. The first failure ends the whole parse, and no partial atlas is returned.
 */
#include "ui/sprites/plain/atlas_format.h"

#include <nlohmann/json.hpp>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"

namespace {

using Json = nlohmann::ordered_json;

// A required member of `object` with the given kind; throws the member's path otherwise.
struct AtlasReader {
  std::string where;

  const Json& member(const Json& object, const char* name, Json::value_t kind) const {
    const auto it = object.find(name);
    if (it == object.end()) throw std::runtime_error(where + ": missing \"" + name + "\"");
    // A float request accepts any number, so integer and fractional values both pass; every other
    // kind must match exactly.
    const bool ok = kind == Json::value_t::number_float ? it->is_number() : it->type() == kind;
    if (!ok) throw std::runtime_error(where + ": \"" + name + "\" has the wrong type");
    return *it;
  }
  const Json& object(const Json& parent, const char* name) const {
    return member(parent, name, Json::value_t::object);
  }
  double number(const Json& parent, const char* name) const {
    return member(parent, name, Json::value_t::number_float).get<double>();
  }
  bool flag(const Json& parent, const char* name) const {
    return member(parent, name, Json::value_t::boolean).get<bool>();
  }
  AtlasRect rect(const Json& parent, const char* name) const {
    const Json& r = object(parent, name);
    const AtlasReader inner{where + "." + name};
    const double x = inner.number(r, "x"), y = inner.number(r, "y");
    // Converts x, y, w, h into left, top, right, bottom: x 10 and w 32 give left 10 and right 42.
    return {x, y, x + inner.number(r, "w"), y + inner.number(r, "h")};
  }
};

}  // namespace

AtlasParseResult parseAtlas(std::string_view text, std::string_view jsonPath) {
  AtlasParseResult result;
  Json root;
  try {
    root = bounded_json::parseOrdered(text);
  } catch (const DecodeError&) {
    result.error = "not JSON";
    return result;
  }
  if (!root.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  try {
    const AtlasReader top{"atlas"};
    const Json& meta = top.object(root, "meta");
    const std::string image =
        AtlasReader{"meta"}.member(meta, "image", Json::value_t::string).get<std::string>();
    Atlas atlas;
    // The image name is taken relative to the JSON's folder: "texturesheets/icons.json" with image
    // "icons.png" gives "texturesheets/icons.png"; a path without a slash keeps the bare name.
    const std::size_t slash = jsonPath.rfind('/');
    atlas.imagePath =
        slash == std::string_view::npos ? image : std::string(jsonPath.substr(0, slash)) + "/" + image;
    const Json& frames = top.object(root, "frames");
    atlas.frames.reserve(frames.size());
    // Ordered JSON keeps the file's member order, so frames come out in file order.
    for (const auto& [name, record] : frames.items()) {
      const AtlasReader in{"frames." + name};
      if (!record.is_object()) throw std::runtime_error(in.where + ": not an object");
      AtlasFrame f;
      f.name = name;
      f.frame = in.rect(record, "frame");
      f.rotated = in.flag(record, "rotated");
      f.trimmed = in.flag(record, "trimmed");
      f.sourceRect = in.rect(record, "spriteSourceSize");
      const Json& size = in.object(record, "sourceSize");
      const AtlasReader sizeIn{in.where + ".sourceSize"};
      f.sourceWidth = sizeIn.number(size, "w");
      f.sourceHeight = sizeIn.number(size, "h");
      atlas.frames.push_back(std::move(f));
    }
    // The atlas is set only after every frame has been read.
    result.atlas = std::move(atlas);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}
