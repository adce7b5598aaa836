/*
 * Shows search hits as a painted list above the search field. The model turns each hit into a data
 * entry and its row, and the delegate paints an icon, a name and a type name for each. The box
 * frames the list, or a no-match label when the model is empty. Each setHits resets the model,
 * which toggles the list and the label and scrolls back to the top. The measured size grows with
 * the row count up to a cap.
 */
#include "features/wiki/pages/root/wiki_suggestion_box.h"

#include <QtCore/QMargins>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The suggestion box under the root's search field: one painted row per hit.
struct WikiSuggestionStyle {
  int maxWidth = 360;
  int maxHeight = 360;
  int rowHeight = 40;
  int frame = 32;  // the stroke frame behind a hit's icon
  int icon = 24;
  int rowPadding = 6;  // before the frame, after the type name, and around the name
  int typeTextPx = tok::textBody;
  int nameTextPx = tok::textLarge;
  int nameMinTextPx = 9;         // a long name shrinks to this before it is cut short
  QMargins padding{4, 4, 4, 4};  // around the list inside the box
  qreal radius = 6;
  qreal border = 1;
};
constexpr WikiSuggestionStyle kWikiSuggestionStyle{};

// One suggestion: the icon on its frame, the name shrinking to fit, the type name at the end.
class SuggestionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Every row reports the same fixed size, which suits the list's uniform item sizes. The width
    // is the box's maximum width, not the row's actual width.
    return {kWikiSuggestionStyle.maxWidth, kWikiSuggestionStyle.rowHeight};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const WikiSuggestionStyle& st = kWikiSuggestionStyle;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
      p->fillRect(r, palette::rowHighlight);
    }
    // The 32 px frame is centred on the row and nudged 1 px down. In a 40 px row at top 0,
    // center().y() is 19, so the frame spans 4 to 35.
    const QRect frame(r.left() + st.rowPadding, r.center().y() - st.frame / 2 + 1, st.frame, st.frame);
    // The frame's path is built once, on the first paint.
    static const QString frameFile = AssetPaths::pngPath(QStringLiteral("ui/stroke_icon_bg_10"));
    p->drawImage(frame,
                 AssetImageCache::loadTinted(frameFile, SharedColor::backgroundColor, TintMode::sourceIn));
    const QImage icon = index.data(WikiSuggestionModel::iconRole).value<QImage>();
    if (!icon.isNull()) {
      // The 24 px icon is centred in the frame, again nudged by 1 px. With the frame at x 6..37,
      // center().x() is 21, so the icon spans 10 to 33.
      const QRect box(frame.center().x() - st.icon / 2 + 1, frame.center().y() - st.icon / 2 + 1, st.icon,
                      st.icon);
      p->drawImage(box, icon);
    }
    const QString type = index.data(WikiSuggestionModel::typeNameRole).toString();
    QFont typeFont = AppTheme::cur().caption.font();
    typeFont.setPixelSize(st.typeTextPx);
    const int typeWidth = QFontMetrics(typeFont).horizontalAdvance(type);
    const QRect typeRect(r.right() - st.rowPadding - typeWidth, r.top(), typeWidth, r.height());
    p->setFont(typeFont);
    p->setPen(SharedColor::accentColor);
    p->drawText(typeRect, Qt::AlignVCenter | Qt::AlignRight, type);
    // The name shrinks down to its least size before it is cut short.
    const QString name = index.data(Qt::DisplayRole).toString();
    // The name runs from 6 px after the frame to 6 px before the type name. With the frame ending
    // at 37 and the type name starting at 300, it starts at 44 and is 300 − 37 − 12 = 251 wide.
    const QRect nameRect(frame.right() + 1 + st.rowPadding, r.top(),
                         typeRect.left() - frame.right() - 2 * st.rowPadding, r.height());
    QFont nameFont = AppTheme::cur().body.font();
    int size = st.nameTextPx;
    nameFont.setPixelSize(size);
    // The font drops one pixel at a time from the large text size while the name is too wide,
    // stopping at 9 px. A name that is still too wide at that size is elided with a trailing
    // ellipsis.
    while (size > st.nameMinTextPx && QFontMetrics(nameFont).horizontalAdvance(name) > nameRect.width()) {
      nameFont.setPixelSize(--size);
    }
    p->setFont(nameFont);
    p->setPen(SharedColor::contrastColor);
    p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, nameRect.width()));
    p->restore();
  }
};

}  // namespace

WikiSuggestionModel::WikiSuggestionModel(QObject* parent) : QAbstractListModel(parent) {}

// Hits whose table has no data entry are dropped, so the model can have fewer rows than hits. The
// name cache is cleared with the items, so a row number never finds an old name.
void WikiSuggestionModel::setHits(const std::vector<WikiSearchHit>& hits) {
  beginResetModel();
  items_.clear();
  names_.clear();
  items_.reserve(hits.size());
  for (const WikiSearchHit& hit : hits) {
    if (std::shared_ptr<DataEntry> entry = DataEntry::of(hit.table))
      items_.push_back({std::move(entry), hit.row});
  }
  endResetModel();
}

int WikiSuggestionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant WikiSuggestionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Suggestion& s = items_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: {
      // Display names are made on first request, with HTML tags stripped, and kept per row until
      // the next reset.
      auto it = names_.find(index.row());
      if (it == names_.end()) {
        it = names_
                 .emplace(index.row(), QString::fromStdString(
                                           Local::removeHtmlTags(s.entry->entryName(*s.row).toStdString())))
                 .first;
      }
      return it->second;
    }
    case typeNameRole:
      return s.entry->typeName();
    case iconRole: {
      const AssetImageRef ref = s.entry->iconRef(*s.row);
      // The icon's name is resolved to a PNG path, and the image is tinted by multiplying it with
      // the tint the wiki widgets give the reference.
      const QString file = AssetPaths::pngPath(AssetPaths::resolve(QString::fromStdString(ref.name)));
      return AssetImageCache::loadTinted(file, shared_wiki_widgets::assetRefTint(ref.tint),
                                         TintMode::multiply);
    }
    default:
      return {};
  }
}

QString WikiSuggestionModel::url(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const Suggestion& s = items_[static_cast<std::size_t>(row)];
  return s.entry->url(*s.row);
}

WikiSuggestionBox::WikiSuggestionBox(QWidget* parent)
    : QFrame(parent),
      model_(new WikiSuggestionModel(this)),
      list_(new QListView(this)),
      noMatch_(new QLabel(this)) {
  setObjectName("wikiSuggestions");
  // A translucent background lets whatever lies beneath show outside the rounded path that
  // paintEvent fills.
  setAttribute(Qt::WA_TranslucentBackground);
  list_->setObjectName("wikiSuggestionList");
  list_->setModel(model_);
  list_->setItemDelegate(new SuggestionDelegate(list_));
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  // The list never takes the focus, so typing stays in the search field while that field's arrow
  // keys drive the selection.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setMouseTracking(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  ThemedScrollBars::apply(list_);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { emit chosen(index.row()); });
  noMatch_->setObjectName("wikiNoMatch");
  noMatch_->setText(QString::fromStdString(
      Local::tr("loc_common_no_matching_suggestion", Local::TrOptions{.def = "没有匹配项目"})));
  noMatch_->setAlignment(Qt::AlignCenter);
  QPalette palette = noMatch_->palette();
  palette.setColor(QPalette::WindowText, SharedColor::contrastColor);
  noMatch_->setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kWikiSuggestionStyle.padding);
  layout->addWidget(list_);
  layout->addWidget(noMatch_);
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // After each reset exactly one of the list and the no-match label is visible, and the list
    // starts at its top.
    list_->setVisible(model_->rowCount() > 0);
    noMatch_->setVisible(model_->rowCount() == 0);
    list_->scrollToTop();
  });
  noMatch_->hide();
}

int WikiSuggestionBox::count() const {
  return model_->rowCount();
}

int WikiSuggestionBox::current() const {
  const QModelIndex index = list_->currentIndex();
  // A current index that is not selected, as after clearSelection, counts as no row, -1.
  return index.isValid() && list_->selectionModel()->isSelected(index) ? index.row() : -1;
}

void WikiSuggestionBox::setCurrent(int row) {
  // An out-of-range row, such as -1, clears the selection instead of moving it.
  if (row < 0 || row >= count()) {
    list_->clearSelection();
    return;
  }
  const QModelIndex index = model_->index(row);
  list_->setCurrentIndex(index);
  list_->scrollTo(index);
}

QSize WikiSuggestionBox::measure(int width) const {
  const WikiSuggestionStyle& st = kWikiSuggestionStyle;
  // An empty model still measures one row, which leaves room for the no-match label. With 3 hits
  // and a 300 px field the size is 300 × (3·40 + 8 = 128); 10 hits would give 408, capped at 360.
  const int rows = std::max(1, count());
  const int margins = st.padding.top() + st.padding.bottom();
  return {std::min(width, st.maxWidth), std::min(st.maxHeight, rows * st.rowHeight + margins)};
}

bool WikiSuggestionBox::showsNoMatch() const {
  return count() == 0;
}

void WikiSuggestionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const WikiSuggestionStyle& st = kWikiSuggestionStyle;
  const qreal half = st.border / 2;
  path.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.radius, st.radius);
  // Opaque, so the menu under the box never shows through its rows.
  QColor fill = SharedColor::primaryColor;
  fill.setAlpha(255);
  p.fillPath(path, fill);
  p.setPen(QPen(palette::rowLine, st.border));
  p.drawPath(path);
}

#include "moc_wiki_suggestion_box.cpp"
