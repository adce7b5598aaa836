// The kit's HTML renderer: a prepared fragment drawn with Qt's rich-text layout, links reported
// on tap, and no resource loaded except installed pictures.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A document that loads only installed pictures ("asset:" + picture name, or a bare picture
// name); every other resource, local or remote, is refused.
class AssetOnlyDocument : public QTextDocument {
  Q_OBJECT

 public:
  explicit AssetOnlyDocument(QObject* parent = nullptr) : QTextDocument(parent) {}
  // Resources asked for and refused (diagnostics and tests).
  int refusedCount() const { return refused_; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  int refused_ = 0;
};

class HtmlTextView : public QWidget {
  Q_OBJECT

 public:
  // `html` must be prepared already (prepareHtml). Text without colour of its own is drawn in
  // `textColor`, links in `linkColor`.
  HtmlTextView(const QString& html, const QFont& font, const QColor& textColor, const QColor& linkColor,
               QWidget* parent = nullptr);

  // A tapped link goes here (default: LinkHandler::dispatch).
  void setLinkHandler(std::function<void(const QString&)> handler) { onLink_ = std::move(handler); }
  AssetOnlyDocument* document() const { return document_; }
  QString plainText() const { return document_->toPlainText(); }
  // The link under `pos`, empty when none.
  QString anchorAt(const QPoint& pos) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Lays the document out at `width` (−1: unbounded) unless it is laid out there already: a
  // layout costs the whole text, and layouts ask for the same widths again and again.
  void layOutAt(qreal width) const;

  AssetOnlyDocument* document_;
  // Measured heights by width, and the natural size; dropped when the text changes.
  mutable std::vector<std::pair<int, int>> heights_;
  mutable std::optional<QSize> natural_;
  QColor textColor_;
  QColor linkColor_;
  QString pressedAnchor_;
  std::function<void(const QString&)> onLink_;
};
