// The picture templates and their filling: every template fills in with its own defaults, a part's
// ids stay its own, and a parameter or entity that a template does not declare is an error rather
// than a picture that silently lost a colour.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "picture_sources.h"
#include "svg_picture.h"

namespace {

TEST(SvgPicture, EveryTemplateFillsInWithItsDefaults) {
  ASSERT_GT(pictureSources().size(), 100u);
  std::set<std::string_view> names;
  for (const PictureSource& source : pictureSources()) {
    SCOPED_TRACE(std::string(source.name));
    EXPECT_TRUE(names.insert(source.name).second);
    const std::string text = SvgPicture(48, 48).add(source.name).text();
    EXPECT_EQ(text.find('&'), std::string::npos) << "an entity is left unfilled";
    EXPECT_NE(text.find("<g>"), std::string::npos);
  }
}

TEST(SvgPicture, PartsKeepTheirOwnIdsAndParameters) {
  SvgPicture picture(48, 48);
  picture.add("items/potion", {{"fill", "#123456"}}).add("items/potion", {}, "translate(10 0)");
  const std::string text = picture.text();
  // The second potion's outline refers to its own shape, not the first's.
  EXPECT_NE(text.find("id=\"p1-shape1\""), std::string::npos);
  EXPECT_NE(text.find("id=\"p2-shape1\""), std::string::npos);
  EXPECT_NE(text.find("xlink:href=\"#p2-shape1\""), std::string::npos);
  EXPECT_EQ(text.find("\"#shape1\""), std::string::npos);
  // The parameter reaches the first part only; the second keeps the default.
  EXPECT_NE(text.find("#123456"), std::string::npos);
  EXPECT_NE(text.find("#f4f4f4"), std::string::npos);
  EXPECT_NE(text.find("<g transform=\"translate(10 0)\">"), std::string::npos);
}

TEST(SvgPicture, UnknownTemplatesAndParametersAreErrors) {
  SvgPicture picture(48, 48);
  EXPECT_THROW(picture.add("items/no_such_item"), std::runtime_error);
  EXPECT_THROW(picture.add("items/potion", {{"colour", "#000000"}}), std::runtime_error);
}

TEST(SvgPicture, ValuesAreWrittenAsSvgReadsThem) {
  EXPECT_EQ(svg::colour(0xFF0A0B0C), "#0a0b0c");
  EXPECT_EQ(svg::colour(0x80FFFFFF), "#ffffff");
  EXPECT_EQ(svg::number(1.25), "1.25");
  EXPECT_EQ(svg::number(-0.0001), "0");
  EXPECT_EQ(svg::number(23), "23");
  EXPECT_EQ(hslArgb(0, 1, 0.5), 0xFFFF0000u);
  EXPECT_EQ(mixArgb(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF808080u);
}

}  // namespace
