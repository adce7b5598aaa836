// A result card painted as one view: a list of pieces (a rectangle, how to paint it, what a tap
// on it does, the tooltip a press on it shows, a name for tests), placed by a Qt box layout of
// leaves that ask for room as the views they stand for did. Only the pieces meeting the exposed
// area are painted. A press and a release on the same piece run its action; a press on a piece
// with a tooltip shows the kit's tooltip bubble over it as long as the press lasts and a moment
// after; Tab and Shift+Tab move the keyboard focus through the pieces that act, Space, Enter and
// Return run the focused one, and the kit's focus ring shows it.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AnchoredOverlay;
class QBoxLayout;
class QLayout;

class ResultCardView : public QWidget {
  Q_OBJECT

 public:
  // The lines a piece's text shows and where they lie, for tests to tell whether it shows whole.
  struct ShownText {
    QRect box;
    QStringList lines;  // "…" ends a shortened one
  };
  struct Piece {
    QRect rect;  // set by the layout
    std::function<void(QPainter&, const QRect&)> paint;
    std::function<void()> action;
    QString tooltip;
    QRect anchor;  // where the tooltip points (its centre); empty: the piece's centre
    QString name;  // what tests find it by, for example "gear6/pin"
    QString text;  // what it shows, for tests
    int level = 0;
    // Of a piece that shows a name: what it shows placed at a rectangle (for tests).
    std::function<ShownText(const QRect&)> shown;
  };

  explicit ResultCardView(QWidget* parent = nullptr);
  ~ResultCardView() override;

  // Building: pieces paint in the order they are added; a press goes to the last one added that
  // holds the point and acts or has a tooltip.
  int addPiece(Piece piece);
  Piece& piece(int index) { return pieces_[static_cast<std::size_t>(index)]; }
  // The layout that places the pieces (its leaves set the pieces' rectangles).
  void setPieceLayout(std::unique_ptr<QBoxLayout> layout);
  // `piece` takes the rectangle `part` of that layout gets (a row's tap area over its contents).
  void bindToLayout(int piece, QLayout* part) { bound_.emplace_back(piece, part); }

  // Inspection: the `nth` piece named `name` (null if none), and every piece so named.
  const Piece* find(const QString& name, int nth = 0) const;
  std::vector<const Piece*> findAll(const QString& name) const;
  // Whether the keyboard focus ring shows now, and on which piece.
  int focusedPiece() const { return ringShown_ ? focused_ : -1; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void place();
  int pieceAt(QPoint point) const;
  // The next piece that acts after (or before) `from`, or -1.
  int nextActing(int from, bool forward) const;
  void setFocused(int index, bool ring);
  void setTooltipShown(int index, bool shown);
  void run(int index);

  std::vector<Piece> pieces_;
  std::unique_ptr<QBoxLayout> layout_;
  std::vector<std::pair<int, QLayout*>> bound_;
  int pressed_ = -1;
  bool tooltipDown_ = false;  // the pressed piece's tooltip shows for this press
  QPoint pressedAt_;          // global position of the press
  int focused_ = -1;
  bool ringShown_ = false;
  std::map<int, QPointer<AnchoredOverlay>> tooltips_;  // made on a piece's first press
};
