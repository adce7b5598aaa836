/*
 * Draws a build's name bar in one of two modes chosen at construction. The editable mode writes
 * each change in its line edit straight into the shared build and marks it modified, with a clear
 * glyph that empties and refocuses the field. The read-only mode shows the name as outlined text
 * beside a pencil and makes the whole bar a tap target that opens the save dialog, whose answer
 * rewrites the name, icon and colour and fires the user data's builds notifier. A pattern child
 * outside the layout is laid under everything on each resize.
 */
#include "ui/game/widgets/gear/build_name_bar.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "ui/game/widgets/gear/dialog_save_build.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"

namespace {

// The build's name bar: the framed icon, the name or its field, and the clear or edit glyph.
struct BuildNameBarStyle {
  int height = BuildNameBar::kHeight;
  int hintWidth = 240;  // the width the bar asks for
  QMargins padding{3, 0, 10, 0};
  int nameLeft = 50;  // where the name starts
  int nameLines = 0;  // a read-only name wider than its room wraps to more lines at its size
  int iconFrame = 32;
  int icon = 20;
  int clearGlyph = 20;
  int pencilFrame = 24;
  int pencilGlyph = 16;
  qreal nameStroke = tok::thickOutline;
  qreal radius = tok::corner;
  qreal hairline = tok::hairline;
  int patternInset = tok::gapSmall;  // the pattern under the name, from both ends
};
// The one instance every function here reads; the struct's defaults are the only values in use.
constexpr BuildNameBarStyle kBuildNameBarStyle{};

// The build's icon on the stroke icon frame.
QWidget* framedIcon(const UserBuild& build) {
  const BuildNameBarStyle& st = kBuildNameBarStyle;
  auto* box = new StackBox();
  box->setFixedSize(st.iconFrame, st.iconFrame);
  box->addBackground(SharedGame::strokeIconBg());
  QWidget* icon =
      shared_widgets::buildBuildIcon(static_cast<int>(build.iconId), static_cast<int>(build.colorId));
  // A 20 px icon centred in the 32 px frame leaves 6 px of frame on each side.
  icon->setFixedSize(st.icon, st.icon);
  box->addLayer(icon, Qt::AlignCenter);
  return box;
}

}  // namespace

BuildNameBar::BuildNameBar(std::shared_ptr<UserBuild> build, bool editable, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
  const BuildNameBarStyle& st = kBuildNameBarStyle;
  setObjectName("buildNameBar");
  // A read-only name too long for one line takes more, and the bar grows to hold them.
  if (editable) {
    setFixedHeight(st.height);
  } else {
    setMinimumHeight(st.height);
  }
  // Not in the layout: resizeEvent sizes it by hand, and it lets mouse events through so presses
  // on it reach the bar.
  QWidget* pattern = SharedImage::imgTablePattern();
  pattern->setParent(this);
  pattern->setObjectName("namePattern");
  pattern->setAttribute(Qt::WA_TransparentForMouseEvents);
  pattern_ = pattern;

  auto* row = new QHBoxLayout(this);
  kit_detail::flush(row);
  row->setContentsMargins(st.padding);
  row->addWidget(framedIcon(*build_), 0, Qt::AlignVCenter);
  // Makes the name start at nameLeft from the bar's edge: 50 - 3 left padding - 32 icon frame
  // gives 15 px of spacing.
  row->addSpacing(st.nameLeft - st.padding.left() - st.iconFrame);

  const QColor contrast = kit_detail::validOr(SharedColor::contrastColor, palette::textOnDark);
  if (editable) {
    field_ = new QLineEdit(QString::fromStdString(build_->name));
    field_->setObjectName("buildNameField");
    field_->setFrame(false);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, palette::textOnDark);
    // A clear base lets the bar's painted fill show behind the text.
    palette.setColor(QPalette::Base, palette::clear);
    palette.setColor(QPalette::PlaceholderText, palette::hintOnDark);
    field_->setPalette(palette);
    field_->setPlaceholderText(QString::fromStdString(Local::tr("loc_qyrn_build_name", {.def = "配装名称"})));
    // The filter below selects the whole name whenever the field gains or loses focus.
    field_->installEventFilter(this);
    // No notifier fires here, unlike the save dialog's answer, so other views see the new name
    // only when something else refreshes them.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
      build_->name = text.toStdString();
      build_->modified = true;
    });
    row->addWidget(field_, 1);
    clear_ = new TapArea(new StandardIconView(StandardIcon::removeCircle, st.clearGlyph, contrast),
                         [this] { clear(); });
    clear_->setObjectName("buildNameClear");
    row->addWidget(clear_, 0, Qt::AlignVCenter);
  } else {
    OutlinedText::Options options;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    options.maxLines = st.nameLines;
    options.strokeWidth = st.nameStroke;
    options.strokeColor = SharedColor::primaryColor;
    options.style = AppTheme::cur().name.withColor(contrast);
    auto* name = new OutlinedText(QString::fromStdString(build_->name), options);
    name->setObjectName("buildName");
    // With no minimum width and an ignored horizontal policy, a long name cannot widen the bar; it
    // takes the stretch the row gives it.
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1);
    auto* pencil = new StackBox();
    pencil->setFixedSize(st.pencilFrame, st.pencilFrame);
    pencil->addBackground(SharedGame::strokeSubIconBg());
    pencil->addLayer(new StandardIconView(StandardIcon::edit, st.pencilGlyph, contrast), Qt::AlignCenter);
    row->addWidget(pencil, 0, Qt::AlignVCenter);
    // The cursor shows that the whole read-only bar opens the save dialog.
    setCursor(Qt::PointingHandCursor);
  }
}

void BuildNameBar::clear() {
  // A read-only bar has no field, so its clear does nothing.
  if (!field_) return;
  AppOp::postFrame(this, [this] {
    field_->clear();
    field_->setFocus(Qt::OtherFocusReason);
  });
}

void BuildNameBar::openSaveDialog() {
  // The callback holds its own reference, so the build outlives the bar if the bar is destroyed
  // before the dialog answers.
  std::shared_ptr<UserBuild> build = build_;
  dialog_save_build::showSaveDialog(*build, [build](const SaveBuildValues& values) {
    build->name = values.name;
    build->iconId = values.iconId;
    build->colorId = values.colorId;
    build->modified = true;
    // The notifier fires only while a current user data exists; the build is changed either way.
    if (const auto userData = UserData::current()) userData->buildsChanged.rebuild();
  });
}

QSize BuildNameBar::sizeHint() const {
  // The hint ignores wrapped lines; a read-only bar grows past this height only through its
  // minimum-height layout.
  return {kBuildNameBarStyle.hintWidth, kBuildNameBarStyle.height};
}

void BuildNameBar::paintEvent(QPaintEvent*) {
  const BuildNameBarStyle& st = kBuildNameBarStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath bar;
  // The hairline straddles the outline: inset by half its width.
  const qreal half = st.hairline / 2;
  bar.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.radius, st.radius);
  p.fillPath(bar, palette::nameBar);
  p.setPen(QPen(palette::outlineDark, st.hairline));
  p.drawPath(bar);
}

void BuildNameBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pattern lies under the name, a little in from both ends.
  const int inset = kBuildNameBarStyle.patternInset;
  pattern_->setGeometry(rect().adjusted(inset, 0, -inset, 0));
  // Kept beneath the icon, name and glyph so they paint over it.
  pattern_->lower();
}

void BuildNameBar::mousePressEvent(QMouseEvent* event) {
  // In the editable mode the field handles its own presses, so the bar does not track taps.
  if (editable() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  event->accept();
}

void BuildNameBar::mouseReleaseEvent(QMouseEvent* event) {
  if (editable() || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // A tap needs a press that began on this bar and a release inside it; dragging out before
  // releasing cancels it.
  const bool tap = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (tap) openSaveDialog();
}

bool BuildNameBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // After the field's own handling, which places the cursor.
    QTimer::singleShot(0, field_, [field = field_] { field->selectAll(); });
  }
  // The event is not consumed, so the field still handles it.
  return QWidget::eventFilter(watched, event);
}

namespace build_widgets {

// The bar is created without a parent; whatever it is added to takes ownership of it.
BuildNameBar* buildBuildName(std::shared_ptr<UserBuild> build, bool editable) {
  return new BuildNameBar(std::move(build), editable);
}

}  // namespace build_widgets

#include "moc_build_name_bar.cpp"
