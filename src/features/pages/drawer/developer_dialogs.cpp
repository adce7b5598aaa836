#include "features/pages/drawer/developer_dialogs.h"

#include <QtCore/QSize>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QPointer>

#include <algorithm>
#include <array>
#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "features/pages/drawer/drawer_parts.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wrap_box.h"

namespace {

// The developer page's colour dialogs: the game's colour swatches, the theme's colour tiles and
// the colour picker.
struct DeveloperDialogStyle {
  int width = 320;  // the panel's least size
  int height = 320;
  int contentTop = 58;  // below the title (24 px, 20 from the top), so that the two never touch
  int swatch = 28;      // a game colour's square
  int swatchesWidth = 300;
  QSize tileLine{100, 28};  // one line of a theme colour's tile (its name, its value)
  QSize tile{100, 56};      // the two lines
  int tilesWidth = 306;
  int tileMargin = 1;         // around a swatch or a tile
  int pickerSideRoom = 40;    // the panel's width beyond the picker's
  int pickerBottomRoom = 20;  // below the picker
};
constexpr DeveloperDialogStyle kDeveloperDialogStyle{};

}  // namespace

namespace developer_dialogs {

namespace {

constexpr int kSwatchCount = 14;
const QColor kClearBarrier(0, 0, 0, 0);

// A box filled with `fill` holding `text` in outlined type.
class FilledLabel : public QWidget {
 public:
  FilledLabel(const QColor& fill, const QString& text, QSize size) {
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, fill);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    kit_detail::noMargins(layout);
    layout->addWidget(shared_widgets::buildOutlinedText(text));
  }
};

// `view` inside a thin margin.
QWidget* withMargin(QWidget* view) {
  const int margin = kDeveloperDialogStyle.tileMargin;
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->addWidget(view);
  box->setFixedSize(view->width() + 2 * margin, view->height() + 2 * margin);
  return box;
}

struct ThemeColour {
  const char* key;
  const char* label;  // the default text of the key
  const QColor* colour;
};

std::array<ThemeColour, 8> themeColours() {
  return {{{"loc_qyrn_dev_colour_primary", "主要颜色", &SharedColor::primaryColor},
           {"loc_qyrn_dev_colour_primary_active", "主要颜色(活跃)", &SharedColor::primaryColorActive},
           {"loc_qyrn_dev_colour_accent", "次要颜色", &SharedColor::accentColor},
           {"loc_qyrn_dev_colour_contrast", "对比颜色", &SharedColor::contrastColor},
           {"loc_qyrn_dev_colour_inactive", "不活跃颜色", &SharedColor::inactiveColor},
           {"loc_qyrn_dev_colour_background", "背景颜色", &SharedColor::backgroundColor},
           {"loc_qyrn_dev_colour_info", "提示颜色", &SharedColor::infoColor},
           {"loc_qyrn_dev_colour_selected", "选中颜色", &SharedColor::selectColor}}};
}

MainStyleDialog::Child at(QWidget* view, int top, int width, int panelWidth) {
  const int height = view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
  return {view, QRect((panelWidth - width) / 2, top, width, height), top};
}

}  // namespace

MainStyleDialog* buildColorTest() {
  const DeveloperDialogStyle& st = kDeveloperDialogStyle;
  const int rows = static_cast<int>(Cache::getTableRows("colors").size());
  auto* swatches = new WrapBox();
  swatches->setObjectName("colorSwatches");
  // The table comes with the downloaded data: fewer rows show what there is, an unreadable colour
  // text shows white.
  for (int i = 0; i < std::min(kSwatchCount, rows); ++i) {
    swatches->add(withMargin(
        new FilledLabel(shared_widgets::getGameColorById(i), QString::number(i), {st.swatch, st.swatch})));
  }
  MainStyleDialog::Options o;
  o.width = st.width;
  o.height = st.height;
  o.title = drawer_parts::loc("loc_qyrn_dev_test_title", "测试");
  o.okText = MainStyleDialog::defaultOkText();
  o.children = {at(swatches, st.contentTop, st.swatchesWidth, o.width)};
  // OK closes with ok: the frame leaves closing to its caller.
  auto self = std::make_shared<QPointer<MainStyleDialog>>();
  o.onOk = [self] {
    if (*self) DialogRoute::pop(*self, DialogResult(DialogAction::ok));
  };
  auto* dialog = new MainStyleDialog(o);
  *self = dialog;
  dialog->setObjectName("colorTestDialog");
  return dialog;
}

void showColorTest() {
  AppOp::showDialogWidget(buildColorTest(), {});
}

MainStyleDialog* buildThemeColors() {
  const DeveloperDialogStyle& st = kDeveloperDialogStyle;
  auto* tiles = new WrapBox();
  tiles->setObjectName("themeTiles");
  const std::array<ThemeColour, 8> colours = themeColours();
  for (int index = 0; index < static_cast<int>(colours.size()); ++index) {
    const QColor colour = *colours[index].colour;
    auto* pair = new QWidget();
    auto* column = new QVBoxLayout(pair);
    kit_detail::flush(column);
    column->addWidget(
        new FilledLabel(colour, drawer_parts::loc(colours[index].key, colours[index].label), st.tileLine));
    column->addWidget(new FilledLabel(
        colour, QString::fromStdString(drawer_settings::argbText(colour.rgba())), st.tileLine));
    pair->setFixedSize(st.tile);
    auto* tile = new TapArea(pair, [index, colour] { showColorPicker(index, colour); });
    tile->setObjectName(QString("themeTile%1").arg(index));
    tile->setFixedSize(st.tile);
    tiles->add(withMargin(tile));
  }
  MainStyleDialog::Options o;
  o.width = st.width;
  o.height = st.height;
  o.title = drawer_parts::loc("loc_qyrn_dev_theme_colours", "主题颜色");
  o.children = {at(tiles, st.contentTop, st.tilesWidth, o.width)};
  auto* dialog = new MainStyleDialog(o);
  dialog->setObjectName("themeColorsDialog");
  return dialog;
}

void showThemeColors() {
  AppOp::showDialogWidget(buildThemeColors(), {}, nullptr, kClearBarrier);
}

MainStyleDialog* buildColorPicker(int index, const QColor& color) {
  auto* picker = new QColorDialog(color);
  picker->setObjectName("colorPicker");
  picker->setWindowFlags(Qt::Widget);
  picker->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel |
                     QColorDialog::DontUseNativeDialog);
  // Only the saturation-value area, the hue slider and the value fields: the stock dialog's colour
  // wells and their buttons do not fit the panel and pick nothing the fields cannot.
  for (QWidget* child : picker->findChildren<QWidget*>()) {
    const QString kind = child->metaObject()->className();
    if (kind.contains("WellArray") || qobject_cast<QPushButton*>(child)) child->hide();
  }
  for (QLabel* label : picker->findChildren<QLabel*>()) {
    if (label->buddy() && label->buddy()->metaObject()->className() == QString("QtPrivate::QWellArray"))
      label->hide();
    if (label->text().contains("&Basic") || label->text().contains("&Custom")) label->hide();
  }
  QObject::connect(picker, &QColorDialog::currentColorChanged, picker, [index](const QColor& changed) {
    consolePrint("change color: " + std::to_string(index));
    SharedColor::changeColor(index, changed);
  });
  // The panel takes the whole picker (320 × 320 at least): the platform's picker with its
  // value fields does not fit a smaller box, and a field cut off cannot be used.
  const DeveloperDialogStyle& st = kDeveloperDialogStyle;
  const QSize hint = picker->sizeHint();
  MainStyleDialog::Options o;
  o.width = std::max(st.width, hint.width() + st.pickerSideRoom);
  o.height = std::max(st.height, st.contentTop + hint.height() + st.pickerBottomRoom);
  o.title = drawer_parts::loc("loc_qyrn_dev_pick_colour", "挑选颜色");
  o.children = {MainStyleDialog::Child{
      picker, QRect((o.width - hint.width()) / 2, st.contentTop, hint.width(), hint.height()),
      st.contentTop}};
  auto* dialog = new MainStyleDialog(o);
  dialog->setObjectName("colorPickerDialog");
  return dialog;
}

void showColorPicker(int index, const QColor& color) {
  AppOp::showDialogWidget(buildColorPicker(index, color), {}, nullptr, kClearBarrier);
}

QColorDialog* pickerIn(QWidget* dialog) {
  return dialog ? dialog->findChild<QColorDialog*>("colorPicker") : nullptr;
}

}  // namespace developer_dialogs
