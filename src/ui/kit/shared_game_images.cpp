// SharedGame: caption bands, button faces and stroke backgrounds of the theme.
#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "ui/flow/flow_widget.h"
#include "ui/kit/image_views.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"

namespace {

// Around the main button's ornament's picture.
constexpr QMargins kMainButtonOrnamentPadding{3, 2, 3, 2};

// A transparent widget with nothing in it; the three line-background builders return it, so
// callers still get a widget to put in a layout.
QWidget* emptyBox() {
  auto* box = new QWidget();
  box->setAttribute(Qt::WA_TranslucentBackground);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return box;
}

// A view of `name` multiplied by a palette colour read on every rebuild.
QWidget* strokeBackground(const char* name, QColor (*color)()) {
  // The builder lambda calls `color()` on each run, so a rebuild signalled through colorState
  // picks up the current palette value. `name` is held as a raw pointer, so it must outlive the
  // view; every caller passes a string literal.
  auto* view = new FlowWidget(&SharedGame::colorState(), [name, color](FlowWidget&) -> QWidget* {
    return SharedImage::getAssetImage(name, color(), TintMode::multiply);
  });
  view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return view;
}

}  // namespace

FlowVoid& SharedGame::colorState() {
  // Built on the first call and never deleted; every strokeBackground view listens to this one
  // state.
  static FlowVoid* state = new FlowVoid();  // lives for the process
  return *state;
}

NineSliceView* SharedGame::captionBGHalf() {
  // The centre comes from the kit's nine-slice table by the same raw name; for this picture it is
  // {10, 1, 92, 20}. The picture is multiplied by primaryColor, which is getNineSlice's default
  // mode.
  return SharedImage::getNineSlice("ui/ui_caption_bg_half", SharedImage::centreOf("ui/ui_caption_bg_half"),
                                   SharedColor::primaryColor);
}

NineSliceView* SharedGame::captionBGTab() {
  return SharedImage::getNineSlice("ui/ui_caption_bg_tab", SharedImage::centreOf("ui/ui_caption_bg_tab"),
                                   SharedColor::primaryColor);
}

NineSliceView* SharedGame::getFullCaption(const QColor& color) {
  return SharedImage::getNineSlice("ui/ui_caption_bg_full", SharedImage::centreOf("ui/ui_caption_bg_full"),
                                   color);
}

NineSliceView* SharedGame::getMainButton(const QColor& color) {
  return SharedImage::getNineSlice("ui/ui_button_main_menu", SharedImage::centreOf("ui/ui_button_main_menu"),
                                   color);
}

QWidget* SharedGame::getMainButtonDecor(const QColor& color) {
  // The padded picture is the box's only ImageView, which lets buildMainButton reach it with
  // findChild to turn and animate it.
  auto* box = new QWidget();
  box->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(kMainButtonOrnamentPadding);
  layout->addWidget(SharedImage::getAssetImage("ui/ui_button_decor_right", color, TintMode::multiply));
  return box;
}

QWidget* SharedGame::strokeIconBg() {
  // A lambda with no captures converts to the plain function pointer that strokeBackground takes,
  // and it reads backgroundColor again at each rebuild.
  return strokeBackground("ui/stroke_icon_bg_10", [] { return SharedColor::backgroundColor; });
}

QWidget* SharedGame::strokeSubIconBg() {
  return strokeBackground("ui/stroke_icon_bg_5", [] { return SharedColor::backgroundColor; });
}

QWidget* SharedGame::strokeLineBgSync() {
  return strokeBackground("ui/stroke_line_bg_0", [] { return SharedColor::primaryColorActive; });
}

QWidget* SharedGame::strokeLineBg() {
  // No picture is drawn for this background; only the empty, see-through box is returned.
  return emptyBox();
}
QWidget* SharedGame::strokeSubLineBg() {
  return emptyBox();
}
QWidget* SharedGame::strokeCardLineBg() {
  return emptyBox();
}

ImageView* SharedGame::iconBg() {
  // Shows the same picture as strokeIconBg, but the colour is read once, here, and a change to
  // colorState does not rebuild it.
  return SharedImage::getAssetImage("ui/stroke_icon_bg_10", SharedColor::backgroundColor, TintMode::multiply);
}

QString SharedGame::getGameIconName(int n) {
  // For example, n = 7 gives "img_icon_prop/img_icon_prop_7".
  return "img_icon_prop/img_icon_prop_" + QString::number(n);
}

QWidget* SharedGame::getGameIcon(int n) {
  // Loaded through the wiki asset helper, not through SharedImage.
  return shared_wiki_widgets::getAssetImage(getGameIconName(n));
}
