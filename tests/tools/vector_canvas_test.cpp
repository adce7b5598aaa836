// The stand-in's vector painter, which draws its news pictures: coverage at pixel edges, shapes
// and strokes united by winding (no part blended twice), transforms and gradients.
#include <gtest/gtest.h>

#include "vector_canvas.h"

namespace {

int alphaAt(const Image& img, int x, int y) {
  return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
}

// One picture unit per pixel.
struct Pixels {
  Image img{8, 8};
  Canvas canvas{img, 8, 8};
};

TEST(VectorCanvas, CoverageFollowsTheShapeToTheSample) {
  struct Case {
    const char* what;
    double x, y, w, h;
    std::vector<std::tuple<int, int, int>> alphas;  // x, y, alpha
  } cases[] = {
      {"a whole pixel", 1, 1, 1, 1, {{1, 1, 255}, {0, 1, 0}, {2, 1, 0}, {1, 0, 0}, {1, 2, 0}}},
      {"half of two pixels", 0.5, 0, 1, 1, {{0, 0, 128}, {1, 0, 128}, {2, 0, 0}}},
      {"a quarter", 3.5, 3.5, 0.5, 0.5, {{3, 3, 64}, {4, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pixels p;
    Path rect;
    rect.rect(c.x, c.y, c.w, c.h);
    p.canvas.fill(rect, 0xFF000000);
    for (const auto& [x, y, alpha] : c.alphas) EXPECT_NEAR(alphaAt(p.img, x, y), alpha, 1) << x << "," << y;
  }
}

TEST(VectorCanvas, OverlapsOfOneFillOrStrokeAreBlendedOnce) {
  // Half-transparent ink: a pixel painted twice would come out more opaque.
  Pixels filled;
  Path two;
  two.rect(0, 0, 4, 4).rect(2, 2, 4, 4);  // same winding, overlapping in (2..4, 2..4)
  filled.canvas.fill(two, 0x80000000);
  EXPECT_EQ(alphaAt(filled.img, 3, 3), alphaAt(filled.img, 1, 1));
  EXPECT_EQ(alphaAt(filled.img, 1, 1), 0x80);

  // A stroke's segments and round joins overlap at every corner.
  Pixels stroked;
  Path square;
  square.rect(2, 2, 4, 4);
  stroked.canvas.stroke(square, 2, 0x80000000);
  EXPECT_EQ(alphaAt(stroked.img, 2, 2), alphaAt(stroked.img, 4, 2)) << "corner and edge";
  EXPECT_EQ(alphaAt(stroked.img, 4, 4), 0) << "inside the outline";
}

TEST(VectorCanvas, TransformsAndGradientsMapDesignPoints) {
  Image img(10, 10);
  Canvas canvas(img, 100, 100);  // ten units per pixel
  canvas.save();
  canvas.translate(50, 0);
  canvas.scale(0.5);
  Path rect;
  rect.rect(0, 0, 20, 20);  // lands on pixel (5, 0)
  canvas.fill(rect, 0xFF000000);
  canvas.restore();
  EXPECT_EQ(alphaAt(img, 5, 0), 255);
  EXPECT_EQ(alphaAt(img, 4, 0), 0);
  EXPECT_EQ(alphaAt(img, 6, 0), 0);

  const Paint ramp = Canvas::linear({0, 0}, {100, 0}, 0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(ramp(0, 50) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(ramp(100, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(ramp(50, 0) & 0xFF, 0x80u);
  EXPECT_EQ(ramp(-20, 0), ramp(0, 0)) << "clamped before its start";
}

}  // namespace
