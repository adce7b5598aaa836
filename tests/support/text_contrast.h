// How readable painted text is: the WCAG contrast ratio, and a probe that renders a widget tree
// the way the screen shows it and measures every text it paints against what lies under it.
//
// The probe is a paint device whose engine draws everything into a picture exactly as the raster
// engine would (same clips, transforms, opacity), and, before each text run is drawn, reads the
// picture under the run: so the pairs it reports are what the views actually paint, whatever
// colours or roles they were made of. The kit's outlined texts reach it as finished pictures of
// themselves, which it reads as text (their glyphs against their outline, or against what lies
// under them when they have none); scaled boxes draw their content through it while it renders.
// Any other text a view paints into a picture first is not measured.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <vector>

class QWidget;

namespace text_contrast {

// The WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double ratio(const QColor& a, const QColor& b);
// `top` painted over the opaque `under`.
QColor paintedOver(const QColor& top, const QColor& under);

// One run of text as painted.
struct PaintedText {
  QString text;
  QRect box;         // the run's glyph band on the picture, as far as it is visible
  QColor ink;        // the pen, with the painter's opacity in its alpha
  QColor fill;       // the opaque colour under the part of the run that reads worst
  double ratio = 0;  // of the ink painted over `fill`, against `fill`
  QString painter;   // the widget under the run: class and object name, innermost first
};

// Renders `root` (shown and laid out) over an opaque `base` and returns every visible text run it
// painted. A run drawn again at once within two pixels (a halo or a shadow under the text) is one
// run: the last, measured against what lay under the first.
std::vector<PaintedText> paintedTexts(QWidget* root, const QColor& base = Qt::black);

}  // namespace text_contrast
