#include "ui/dialogs/shared_dialog_group_selector.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/dialogs/dialog_route.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_metrics.h"
#include "ui/kit/theme_palette.h"

namespace {

// Between the groups' names, one under another.
constexpr int kGroupSelectorGap = 8;

QColor orWhite(const QColor& c) {
  return c.isValid() ? c : palette::textOnDark;
}

// The marked group's name: the selection colour at full strength. The colour itself is a wash for
// the background of selected rows (35 %): as a text on the dark layer it read at 2:1.
QColor markedInk() {
  QColor ink = orWhite(SharedColor::selectColor);
  ink.setAlpha(255);
  return ink;
}

}  // namespace

SharedDialogGroupSelector::SharedDialogGroupSelector(int selected, const QStringList& groups, QWidget* parent)
    : DialogView(
          [this] {
            closeWith(0, -1);
            return true;
          },
          parent) {
  setObjectName("groupSelector");
  column_ = new QWidget(surface());
  auto* layout = new QVBoxLayout(column_);
  layout->setSpacing(kGroupSelectorGap);
  const TextStyle& style = AppTheme::cur().name;
  for (int i = 0; i < groups.size(); ++i) {
    auto* label = new QLabel(groups[i]);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, i == selected ? markedInk() : orWhite(SharedColor::contrastColor));
    label->setPalette(palette);
    auto* tap = new TapArea(label, [this, i] { closeWith(1, i); });
    tap->setObjectName("group" + QString::number(i));
    groups_.push_back(tap);
    layout->addWidget(tap, 0, Qt::AlignHCenter);
  }
  back_ = shared_widgets::buildFloatingButton(
      StandardIcon::arrowLeft, [this] { closeWith(0, -1); }, SharedColor::primaryColorActive);
  back_->setParent(surface());
  back_->setObjectName("back");
}

void SharedDialogGroupSelector::closeWith(int action, int index) {
  if (action == 1) {
    DialogRoute::pop(this, DialogResult(DialogAction::ok, index));
  } else {
    DialogRoute::pop(this, DialogResult(DialogAction::cancel));
  }
}

void SharedDialogGroupSelector::tapOutside() {
  closeWith(0, -1);
}

void SharedDialogGroupSelector::placePanels() {
  const QSize c = column_->sizeHint().boundedTo(size());
  column_->setGeometry((width() - c.width()) / 2, (height() - c.height()) / 2, c.width(), c.height());
  const QSize b = back_->sizeHint();
  // The floating slot of the bottom start corner, where a page's floating button stands.
  const int margin = st::floatingButton.cornerMargin;
  back_->setGeometry(margin, height() - b.height() - margin, b.width(), b.height());
}

void SharedDialogGroupSelector::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), palette::scrimSheet);
}

#include "moc_shared_dialog_group_selector.cpp"
