#include "ui/kit/html_text_view.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextFrame>

#include <cmath>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/image_tint.h"
#include "ui/kit/kit_seams.h"

QVariant AssetOnlyDocument::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::ImageResource) {
    QString picture;
    if (name.scheme() == "asset")
      picture = name.path();
    else if (name.scheme().isEmpty() && name.host().isEmpty())
      picture = name.path();
    if (picture.endsWith(".png")) picture.chop(4);
    if (!picture.isEmpty() && AssetPaths::isSafeName(picture)) {
      // "asset:name?tint=AARRGGBB" multiplies the picture by that colour.
      std::optional<QColor> tint;
      const QString tintText = QUrlQuery(name).queryItemValue("tint");
      if (tintText.size() == 8) {
        bool ok = false;
        const QRgb argb = tintText.toUInt(&ok, 16);
        if (ok) tint = QColor::fromRgba(argb);
      }
      const QImage image =
          tint ? AssetImageCache::loadTinted(AssetPaths::pngPath(picture), tint, TintMode::multiply)
               : AssetImageCache::load(AssetPaths::pngPath(picture));
      if (!image.isNull()) return image;
    }
  }
  // Never the base implementation: it would read local files named by the text.
  ++refused_;
  return {};
}

HtmlTextView::HtmlTextView(const QString& html, const QFont& font, const QColor& textColor,
                           const QColor& linkColor, QWidget* parent)
    : QWidget(parent), document_(new AssetOnlyDocument(this)), textColor_(textColor), linkColor_(linkColor) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  document_->setDocumentMargin(0);
  document_->setDefaultFont(font);
  document_->setDefaultStyleSheet(QString("a { color: %1; }").arg(linkColor.name(QColor::HexRgb)));
  document_->setHtml(html);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  onLink_ = [](const QString& href) { LinkHandler::dispatch(href); };
  connect(document_, &QTextDocument::contentsChanged, this, [this] {
    heights_.clear();
    natural_.reset();
  });
}

// Measuring lays the one document out at the width asked (a clone would be a plain QTextDocument,
// which loads local files named by the text); painting and hit tests lay it out at the view's
// width again when a measure left it at another.
void HtmlTextView::layOutAt(qreal width) const {
  // QTextDocument lays the whole text out again on every setTextWidth, even to the same width.
  if (document_->textWidth() != width) document_->setTextWidth(width);
}

QSize HtmlTextView::sizeHint() const {
  if (!natural_) {
    layOutAt(-1);
    natural_ = QSize(static_cast<int>(std::ceil(document_->idealWidth())),
                     static_cast<int>(std::ceil(document_->size().height())));
  }
  return *natural_;
}

QSize HtmlTextView::minimumSizeHint() const {
  return {0, 0};
}

int HtmlTextView::heightForWidth(int w) const {
  for (const auto& [width, height] : heights_)
    if (width == w) return height;
  layOutAt(w);
  const int h = static_cast<int>(std::ceil(document_->size().height()));
  // A few widths at most are asked for while a layout settles.
  if (heights_.size() >= 8) heights_.erase(heights_.begin());
  heights_.emplace_back(w, h);
  return h;
}

void HtmlTextView::resizeEvent(QResizeEvent*) {
  layOutAt(width());
}

void HtmlTextView::paintEvent(QPaintEvent*) {
  layOutAt(width());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.palette.setColor(QPalette::Text, textColor_);
  context.palette.setColor(QPalette::Link, linkColor_);
  context.clip = QRectF(rect());
  document_->documentLayout()->draw(&p, context);
}

QString HtmlTextView::anchorAt(const QPoint& pos) const {
  layOutAt(width());
  return document_->documentLayout()->anchorAt(pos);
}

void HtmlTextView::mousePressEvent(QMouseEvent* event) {
  pressedAnchor_ = anchorAt(event->position().toPoint());
  if (pressedAnchor_.isEmpty()) return QWidget::mousePressEvent(event);
  event->accept();
}

void HtmlTextView::mouseReleaseEvent(QMouseEvent* event) {
  const QString anchor = anchorAt(event->position().toPoint());
  const QString pressed = std::exchange(pressedAnchor_, QString());
  if (pressed.isEmpty()) return QWidget::mouseReleaseEvent(event);
  event->accept();  // a link tap is always handled here
  if (anchor == pressed && onLink_) onLink_(anchor);
}

void HtmlTextView::mouseMoveEvent(QMouseEvent* event) {
  setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}

#include "moc_html_text_view.cpp"
