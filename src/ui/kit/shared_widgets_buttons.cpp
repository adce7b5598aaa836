// The push-button builders over the kit's framed push button, and the tab caption.
#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_tab.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// shared_widgets' navigate button: an icon and caption on a main-style push button.
struct NavigateButtonStyle {
  int height = 20;  // the caption's row
  int minTextPx = tok::textTiny;
  QMargins padding{0, 3, 0, 3};
};
constexpr NavigateButtonStyle kNavigateButton{};

// shared_widgets' bottom button: an icon over a bold caption.
struct BottomButtonStyle {
  int textPx = tok::textLarge;
  int textWeight = 700;
  QMargins padding{10, 3, 10, 3};
};
constexpr BottomButtonStyle kBottomButton{};

// shared_widgets' back button: the back picture on a push button this wide.
constexpr int kBackButtonWidth = 60;

// SharedGame's caption tab.
struct CaptionTabStyle {
  int width = 160;
  int height = 25;
  int textInset = 10;  // from the tab's left edge
  int minTextPx = tok::textBody;
};
constexpr CaptionTabStyle kCaptionTab{};

}  // namespace

namespace shared_widgets {

QWidget* buildNavigateButton(const QString& caption, std::function<void()> onPressed,
                             const NavigateButtonOptions& options) {
  AutoSizeText::Options text;
  text.style = options.textStyle.value_or(AppTheme::cur().button);
  text.maxLines = 1;
  text.minFontSize = kNavigateButton.minTextPx;
  QWidget* row = kit_detail::plainBox();
  row->setFixedHeight(kNavigateButton.height);
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  layout->addStretch(1);
  layout->addWidget(options.icon ? options.icon : kit_detail::plainBox());
  layout->addWidget(new AutoSizeText(caption, text));
  layout->addStretch(1);

  MainStylePushButton::Options button;
  button.normalButtonColor = options.buttonColor.value_or(SharedColor::contrastColor);
  button.enabled = options.enabled;
  button.padding = kNavigateButton.padding;
  auto* push = new MainStylePushButton(std::move(onPressed), row, button);
  // It shares the free width of its row with its neighbours.
  push->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return push;
}

QWidget* buildBottomButton(QWidget* icon, const QString& caption, std::function<void()> onPressed) {
  AutoSizeText::Options text;
  const BottomButtonStyle& st = kBottomButton;
  text.style =
      TextStyle().withColor(palette::secondaryTextOnLight).withSize(st.textPx).withWeight(st.textWeight);
  text.maxLines = 1;
  text.alignment = Qt::AlignCenter;
  text.textAlign = TextAlign::center;
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  layout->setContentsMargins(st.padding);
  if (icon) layout->addWidget(icon, 0, Qt::AlignHCenter);
  layout->addWidget(new AutoSizeText(caption, text));

  MainStylePushButton::Options button;
  button.padding = QMargins();
  return new MainStylePushButton(std::move(onPressed), column, button);
}

QWidget* buildBackButton(std::function<void()> onPressed) {
  auto* face = new StackBox();
  face->addLayer(SharedImage::imgButtonBack(), Qt::AlignCenter);
  MainStylePushButton::Options button;
  button.androidBack = true;  // the back and Escape keys press it while it is shown
  button.cover = kit_detail::plainBox();
  auto* push = new MainStylePushButton(std::move(onPressed), face, button);
  push->setFixedWidth(kBackButtonWidth);
  return push;
}

}  // namespace shared_widgets

QWidget* SharedGame::buildCaptionTab(const QString& text) {
  AutoSizeText::Options o;
  o.style = TextStyle().withColor(SharedColor::contrastColor);
  const CaptionTabStyle& st = kCaptionTab;
  o.minFontSize = st.minTextPx;
  o.maxLines = 1;
  auto* inset = new StackBox();
  inset->addLayer(new AutoSizeText(text, o), {}, QMargins(st.textInset, 0, 0, 0));
  auto* tab = new CustomTab(inset, SharedColor::primaryColor);
  tab->setFixedSize(st.width, st.height);
  return tab;
}
