// The atlas file format: members, types, order and the image path.
#include <gtest/gtest.h>

#include <string>

#include "ui/sprites/plain/atlas_format.h"

namespace {

// The frames are listed b before a, so a result in this order can only come from file order, not
// from sorting by name; b also carries a fractional y of 5.5 and an unknown "extra" member, which
// parsing must accept.
const char* kAtlas = R"({
  "frames": {
    "b.png": {"frame": {"x": 2, "y": 4, "w": 30, "h": 20}, "rotated": false, "trimmed": true,
              "spriteSourceSize": {"x": 3, "y": 5.5, "w": 30, "h": 20}, "sourceSize": {"w": 40, "h": 40},
              "extra": 1},
    "a.png": {"frame": {"x": 40, "y": 0, "w": 8, "h": 16}, "rotated": true, "trimmed": false,
              "spriteSourceSize": {"x": 0, "y": 0, "w": 16, "h": 8}, "sourceSize": {"w": 16, "h": 8}}
  },
  "meta": {"image": "sheet.png", "size": {"w": 64, "h": 64}}
})";

TEST(AtlasParse, ReadsFramesInFileOrderWithRectanglesAsDoubles) {
  const AtlasParseResult result = parseAtlas(kAtlas, "texturesheets/map12.json");
  ASSERT_TRUE(result.atlas) << result.error;
  const Atlas& atlas = *result.atlas;
  EXPECT_EQ(atlas.imagePath, "texturesheets/sheet.png");
  ASSERT_EQ(atlas.frames.size(), 2u);
  const AtlasFrame& b = atlas.frames[0];
  EXPECT_EQ(b.name, "b.png");
  // AtlasRect holds edges, not a size. The frame's x 2 and w 30 give left 2 and right 32, and its
  // y 4 and h 20 give top 4 and bottom 24. The source rectangle likewise gives 3 + 30 = 33 and 5.5
  // + 20 = 25.5.
  EXPECT_EQ(b.frame, (AtlasRect{2, 4, 32, 24}));
  EXPECT_EQ(b.sourceRect, (AtlasRect{3, 5.5, 33, 25.5}));
  EXPECT_EQ(b.sourceWidth, 40);
  EXPECT_FALSE(b.rotated);
  EXPECT_TRUE(b.trimmed);
  EXPECT_EQ(atlas.frames[1].name, "a.png");
  EXPECT_TRUE(atlas.frames[1].rotated);
}

TEST(AtlasParse, ImagePathFollowsTheJsonsFolder) {
  const std::string text = R"({"frames": {}, "meta": {"image": "N.png"}})";
  EXPECT_EQ(parseAtlas(text, "texturesheets/map12.json").atlas->imagePath, "texturesheets/N.png");
  EXPECT_EQ(parseAtlas(text, "a/b/icons.json").atlas->imagePath, "a/b/N.png");
  // With no folder in the JSON path, the image name is used unchanged.
  EXPECT_EQ(parseAtlas(text, "icons.json").atlas->imagePath, "N.png");
}

TEST(AtlasParse, MalformedAtlasesNameWhatIsWrong) {
  const std::string frame = R"("frame": {"x": 0, "y": 0, "w": 1, "h": 1})";
  const std::string rotated = R"("rotated": false)";
  const std::string trimmed = R"("trimmed": false)";
  const std::string source = R"("spriteSourceSize": {"x": 0, "y": 0, "w": 1, "h": 1})";
  const std::string size = R"("sourceSize": {"w": 1, "h": 1})";
  // Wraps one record as the only frame, named f, in an atlas whose meta is valid, so any error can
  // only come from the record.
  auto atlas = [](const std::string& record) {
    return R"({"frames": {"f": {)" + record + R"(}}, "meta": {"image": "i.png"}})";
  };
  // Each case breaks exactly one thing, and expected need only be a substring of the error, so the
  // wording around it may change.
  const struct {
    std::string text;
    std::string expected;  // part of the error
  } cases[] = {
      {"not json", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"frames": {}})", "\"meta\""},
      {R"({"frames": {}, "meta": {}})", "\"image\""},
      {R"({"frames": {}, "meta": {"image": 3}})", "\"image\" has the wrong type"},
      {R"({"meta": {"image": "i.png"}})", "\"frames\""},
      {atlas(rotated + "," + trimmed + "," + source + "," + size), "\"frame\""},
      {atlas(frame + "," + trimmed + "," + source + "," + size), "\"rotated\""},
      {atlas(frame + "," + rotated + "," + source + "," + size), "\"trimmed\""},
      {atlas(frame + "," + rotated + "," + trimmed + "," + size), "\"spriteSourceSize\""},
      {atlas(frame + "," + rotated + "," + trimmed + "," + source), "\"sourceSize\""},
      {atlas(R"("frame": {"x": "0", "y": 0, "w": 1, "h": 1},)" + rotated + "," + trimmed + "," + source +
             "," + size),
       "frames.f.frame: \"x\" has the wrong type"},
      {atlas(frame + R"(, "rotated": 0,)" + trimmed + "," + source + "," + size),
       "\"rotated\" has the wrong type"},
      {atlas(frame + "," + rotated + "," + trimmed + "," + source + R"(, "sourceSize": {"w": 1})"), "\"h\""},
      {R"({"frames": {"f": 1}, "meta": {"image": "i.png"}})", "not an object"},
  };
  // Every case must yield no atlas and an error naming the fault. For nested members the error
  // carries the path, as in frames.f.frame.
  for (const auto& c : cases) {
    const AtlasParseResult result = parseAtlas(c.text, "t/a.json");
    EXPECT_FALSE(result.atlas) << c.text;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.text << " → " << result.error;
  }
  // The complete record parses.
  EXPECT_TRUE(
      parseAtlas(atlas(frame + "," + rotated + "," + trimmed + "," + source + "," + size), "t/a.json").atlas);
}

}  // namespace
