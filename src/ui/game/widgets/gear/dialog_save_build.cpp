/*
 * Builds the save dialog of a build and hands back its name, icon and colour. The constructor
 * copies the three values into a shared working build. The editable name bar writes the name into
 * it as it is typed, and the icon and colour cells write their ids through chooseIcon and
 * chooseColour, after which refreshChecks moves each grid's check to the matching cell. Every
 * close (OK, Return, the DialogView callback, a tap outside with the name unfocused) goes through
 * finish, which pops the dialog with an ok result carrying values(). The event filter tracks the
 * name field's focus, so a press on the grids takes that focus away first.
 */
#include "ui/game/widgets/gear/dialog_save_build.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <any>

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/dialog_style.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/game/widgets/gear/build_name_bar.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"

namespace {

// The save-build dialog: the title and name bar over the icon and colour pickers.
struct SaveBuildDialogStyle {
  int side = 320;          // the panel is a square
  int padding = tok::gap;  // the title, the name bar and the pickers from the panel's edges
  int titleHeight = 28;
  qreal titlePt = 16;
  int nameBarTop = 40;
  // Each picker's box: the caption row over the table, placed with its top-left at pickerTop.
  QSize picker{150, 230};
  int pickerTop = 80;
  int captionHeight = 25;  // above a picker's table, the caption's text 4 less
  int captionGap = 4;
  QMargins gridAt{5, 6, 5, 6};  // the grid inside the table's ornaments
  int gridGap = 4;
  int iconCell = 28;
  int colourCell = 28;
  int colourSquare = 16;
  int colourCheckInset = 2;  // the check inside a chosen colour's square
  int iconCheck = 12;        // the check at a chosen icon's lower left
};
constexpr SaveBuildDialogStyle kSaveBuildDialogStyle{};

// Both grids fill row by row, four cells to a row: the cell with index 5 goes to row 1, column 1.
constexpr int kGridColumns = 4;
// The colour preset that leaves the icons untinted.
constexpr int kWhitePreset = 2;

QImage checkImage() {
  return AssetImageCache::load(AssetPaths::pngPath("common/icon_checked"));
}

// One preset of a grid: an icon (drawn white) with the check at its lower left, or a colour
// square with the check in its middle. A tap chooses it.
class SavePresetCell : public QWidget {
 public:
  // `id` is the preset the cell stands for, `colour` chooses the colour size and drawing over the
  // icon ones, and `onChoose` gets the id on a completed tap.
  SavePresetCell(int id, bool colour, std::function<void(int)> onChoose)
      : id_(id), colour_(colour), onChoose_(std::move(onChoose)) {
    const int side = colour ? kSaveBuildDialogStyle.colourCell : kSaveBuildDialogStyle.iconCell;
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // refreshChecks reads the id back through this property, and checkedIcons and checkedColours
    // read the "checked" property, so both must stay in step with the members.
    setProperty("presetId", id);
  }
  void setChecked(bool checked) {
    // An unchanged state returns early, so refreshChecks, which sets every cell, repaints only the
    // cells whose check moved.
    if (checked == checked_) return;
    checked_ = checked;
    setProperty("checked", checked);
    update();
  }
  bool checked() const { return checked_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const SaveBuildDialogStyle& st = kSaveBuildDialogStyle;
    const QRectF box = rect();
    if (colour_) {
      // A colourSquare-wide square centred on the cell: with the 28 cell and the 16 square it
      // spans 6 to 22 on each axis.
      const QRectF square(box.center() - QPointF(st.colourSquare / 2.0, st.colourSquare / 2.0),
                          QSizeF(st.colourSquare, st.colourSquare));
      // An id with no colour falls back to the text colour rather than leaving the square empty.
      p.fillRect(square, shared_widgets::getColorById(id_).value_or(palette::textOnDark));
      const int inset = st.colourCheckInset;
      if (checked_) p.drawImage(square.adjusted(inset, inset, -inset, -inset), checkImage());
      return;
    }
    // The icon is multiplied by the white preset's colour and stretched over the whole cell; a
    // null image draws nothing but the check.
    const QImage icon =
        AssetImageCache::loadTinted(AssetPaths::pngPath(shared_widgets::getIconNameById(id_)),
                                    shared_widgets::getColorById(kWhitePreset), TintMode::multiply);
    if (!icon.isNull()) p.drawImage(box, icon);
    if (checked_)
      p.drawImage(QRectF(0, box.height() - st.iconCheck, st.iconCheck, st.iconCheck), checkImage());
  }
  // Accepting the press keeps it from the parent and makes this cell the one that receives the
  // release.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // The choice fires only when the release lands inside the cell, so a press dragged off it
    // chooses nothing.
    if (rect().contains(event->position().toPoint()) && onChoose_) onChoose_(id_);
  }

 private:
  int id_;
  bool colour_;
  std::function<void(int)> onChoose_;
  bool checked_ = false;
};

// Looks `key` up through Local::tr, with `def` as the fallback text.
QString saveDialogText(const char* key, const char* def) {
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

}  // namespace

DialogSaveBuild::DialogSaveBuild(const UserBuild& build, QWidget* parent)
    : DialogView(
          [this] {
            finish();
            return true;
          },
          parent),
      working_(std::make_shared<UserBuild>()) {
  setObjectName("saveBuildDialog");
  // Only these three values are copied; working_ is what the name bar edits and what values()
  // reads.
  working_->name = build.name;
  working_->iconId = build.iconId;
  working_->colorId = build.colorId;

  const int nameBarHeight = BuildNameBar::kHeight;
  const SaveBuildDialogStyle& st = kSaveBuildDialogStyle;
  const int inner = st.side - 2 * st.padding;  // the title's and the name bar's width
  panel_ = new DialogPanel(surface());
  panel_->setDarkened(true);
  // The square of the title, name and pickers, and the OK row under it.
  panel_->setFixedSize(st.side, st.side + st::dialog.buttonHeight);
  // A tap on the panel itself only drops the name focus and never closes the dialog.
  panel_->onTap = [this] { unfocusName(); };

  auto* title = new QLabel(saveDialogText("loc_qyrn_save_build", "保存新配装"), panel_);
  title->setObjectName("saveBuildTitle");
  QFont font = title->font();
  font.setPointSizeF(st.titlePt);
  title->setFont(font);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, palette::textOnDark);
  title->setPalette(palette);
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setGeometry(st.padding, st.padding, inner, st.titleHeight);

  // The bar shares working_, so typing changes working_->name directly; editable is true, so
  // field() below is not null.
  nameBar_ = new BuildNameBar(working_, true, panel_);
  nameBar_->setGeometry(st.padding, st.nameBarTop, inner, nameBarHeight);
  QLineEdit* field = nameBar_->field();
  // Lets eventFilter keep focused_ in step with the field's focus-in and focus-out.
  field->installEventFilter(this);
  // The dialog is opened to name the build: typed text goes into the field at once, and Return
  // closes with it.
  KeyActivation::focusOnOpen(field);
  connect(field, &QLineEdit::returnPressed, this, [this] { finish(); });

  ok_ = new DialogTextButton(
      MainStyleDialog::defaultOkText(), TextStyle{}, palette::textOnDark, [this] { finish(); }, false,
      panel_);
  ok_->setObjectName("ok");
  // The OK row sits under the square, at y = side, across the panel's whole width.
  ok_->setGeometry(0, st.side, st.side, st::dialog.buttonHeight);
  KeyActivation::makeDefault(ok_);

  auto* icons = new QWidget;
  auto* iconGrid = new QGridLayout(icons);
  iconGrid->setContentsMargins(st.gridGap, st.gridGap, st.gridGap, st.gridGap);
  iconGrid->setSpacing(st.gridGap);
  // Cells follow the order iconPresetNames yields; the vector's size before each push gives the
  // cell's row and column.
  for (const auto& [id, name] : shared_widgets::iconPresetNames()) {
    auto* cell = new SavePresetCell(id, false, [this](int chosen) { chooseIcon(chosen); });
    iconGrid->addWidget(cell, static_cast<int>(iconCells_.size()) / kGridColumns,
                        static_cast<int>(iconCells_.size()) % kGridColumns);
    iconCells_.push_back(cell);
  }
  auto* colours = new QWidget;
  auto* colourGrid = new QGridLayout(colours);
  colourGrid->setContentsMargins(st.gridGap, st.gridGap, st.gridGap, st.gridGap);
  colourGrid->setSpacing(st.gridGap);
  for (const auto& [id, rgb] : shared_widgets::colorPresetNames()) {
    auto* cell = new SavePresetCell(id, true, [this](int chosen) { chooseColour(chosen); });
    colourGrid->addWidget(cell, static_cast<int>(colourCells_.size()) / kGridColumns,
                          static_cast<int>(colourCells_.size()) % kGridColumns);
    colourCells_.push_back(cell);
  }
  QWidget* iconPicker = buildPicker(saveDialogText("loc_qyrn_pick_icon", "图标"), icons);
  iconPicker->setGeometry(QRect(QPoint(st.padding, st.pickerTop), st.picker));
  QWidget* colourPicker = buildPicker(saveDialogText("loc_qyrn_pick_icon_color", "图标颜色"), colours);
  // The colour picker is right-aligned: its x is 320 minus the padding minus 150.
  colourPicker->setGeometry(QRect(QPoint(st.side - st.padding - st.picker.width(), st.pickerTop), st.picker));
  // Checks the copied ids; an id that matches no preset leaves every cell of that grid unchecked.
  refreshChecks();
}

// Must run after panel_ exists and after the grid's cells are added, since the filter goes only
// onto the cells found here.
QWidget* DialogSaveBuild::buildPicker(const QString& caption, QWidget* grid) {
  const SaveBuildDialogStyle& st = kSaveBuildDialogStyle;
  const int pickerWidth = st.picker.width();
  // The caption above the table picture, the grid in the table below it.
  const QRect table(0, st.captionHeight, pickerWidth, st.picker.height() - st.captionHeight);
  auto* picker = new QWidget(panel_);
  auto* label = new QLabel(caption, picker);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette::textOnDark);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignCenter);
  // The label is 21 high, which leaves the 4 gap above the table.
  label->setGeometry(0, 0, pickerWidth, st.captionHeight - st.captionGap);
  QWidget* background = SharedImage::imgTableBG();
  background->setParent(picker);
  background->setGeometry(table);
  auto* area = new QScrollArea(picker);
  area->setWidget(grid);
  // Not resizable: the grid keeps its layout's size and scrolls vertically when it is taller than
  // the area.
  area->setWidgetResizable(false);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFrameShape(QFrame::NoFrame);
  ThemedScrollBars::apply(area);
  area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Inside the frame's ornaments.
  area->setGeometry(table.marginsRemoved(st.gridAt));
  // A press anywhere on the grid takes the focus from the name field.
  area->viewport()->installEventFilter(this);
  grid->installEventFilter(this);
  // A press on a cell goes to the cell, not to the grid or viewport, so each cell needs the filter
  // as well.
  for (QWidget* cell : grid->findChildren<QWidget*>()) cell->installEventFilter(this);
  return picker;
}

SaveBuildValues DialogSaveBuild::values() const {
  return {working_->name, working_->iconId, working_->colorId};
}

// Counts by the "checked" property that setChecked keeps; 0 when the id matches no cell.
int DialogSaveBuild::checkedIcons() const {
  return static_cast<int>(std::count_if(iconCells_.begin(), iconCells_.end(),
                                        [](QWidget* c) { return c->property("checked").toBool(); }));
}

int DialogSaveBuild::checkedColours() const {
  return static_cast<int>(std::count_if(colourCells_.begin(), colourCells_.end(),
                                        [](QWidget* c) { return c->property("checked").toBool(); }));
}

// Records the pick in the working build and moves the check; the id is not matched against the
// presets here.
void DialogSaveBuild::chooseIcon(std::int64_t id) {
  working_->iconId = id;
  refreshChecks();
}

void DialogSaveBuild::chooseColour(std::int64_t id) {
  working_->colorId = id;
  refreshChecks();
}

void DialogSaveBuild::refreshChecks() {
  for (QWidget* cell : iconCells_) {
    static_cast<SavePresetCell*>(cell)->setChecked(cell->property("presetId").toInt() == working_->iconId);
  }
  for (QWidget* cell : colourCells_) {
    static_cast<SavePresetCell*>(cell)->setChecked(cell->property("presetId").toInt() == working_->colorId);
  }
}

// The values travel in the result's data, where showSaveDialog's handler unpacks them as
// SaveBuildValues.
void DialogSaveBuild::finish() {
  DialogRoute::pop(this, DialogResult(DialogAction::ok, values()));
}

bool DialogSaveBuild::nameFocused() const {
  return focused_;
}

void DialogSaveBuild::unfocusName() {
  // Without the name focus there is nothing to take away.
  if (!focused_) return;
  // The focus goes to OK rather than nowhere, so Return still closes the dialog.
  ok_->setFocus(Qt::OtherFocusReason);
  // No focus-out arrives while the window is inactive.
  focused_ = false;
}

// The first tap outside while naming only ends the naming; a second one closes the dialog.
void DialogSaveBuild::tapOutside() {
  if (focused_) {
    unfocusName();
    return;
  }
  finish();
}

void DialogSaveBuild::placePanels() {
  // Centres the panel in the view, its OK row included.
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
}

bool DialogSaveBuild::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes on the field update only focused_. A mouse press on any other watched object
  // (viewports, grids, cells) drops the name focus. Every event is then passed on to DialogView.
  if (watched == nameBar_->field()) {
    if (event->type() == QEvent::FocusIn) focused_ = true;
    if (event->type() == QEvent::FocusOut) focused_ = false;
  } else if (event->type() == QEvent::MouseButtonPress) {
    unfocusName();
  }
  return DialogView::eventFilter(watched, event);
}

namespace dialog_save_build {

void showSaveDialog(const UserBuild& build, std::function<void(const SaveBuildValues& values)> callback) {
  AppOp::showDialogWidget(new DialogSaveBuild(build),
                          [callback = std::move(callback)](int action, std::any data) {
                            // Only action 1 whose data holds SaveBuildValues reaches the callback;
                            // any other result is dropped.
                            if (action != 1 || !callback) return;
                            if (const auto* values = std::any_cast<SaveBuildValues>(&data)) callback(*values);
                          });
}

}  // namespace dialog_save_build

#include "moc_dialog_save_build.cpp"
