#include "features/pages/drawer/language_sheet.h"

#include <QtCore/QMargins>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "features/pages/drawer/drawer_parts.h"
#include "ui/dialogs/choose_popup.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The bottom sheet that asks for a language: title, message, one button per choice, cancel.
struct LanguageSheetStyle {
  QMargins padding{12, 12, 12, 4};
  int spacing = 6;  // between the title, the message and the choices
  int titlePx = tok::textLarge;
  int actionHeight = 40;  // a choice's or cancel's button
  int actionTextPx = 15;
  int rule = 1;  // the faint line above each button
  int minTextPx = tok::textTiny;
  int messageHeight = 100;  // the app-language message with its check line
  int messageGap = 4;       // between that message and the check line
  int messageTextPx = tok::textBody;
  int checkGap = 2;  // between the check box and its label
  int checkBox = 12;
  int checkTextPx = tok::textBody;
};
constexpr LanguageSheetStyle kLanguageSheetStyle{};

AutoSizeText* sheetText(const QString& text, qreal size, int weight, const QColor& color, int maxLines) {
  AutoSizeText::Options o;
  o.style.color = color;
  o.style.size = size;
  o.style.weight = weight;
  o.minFontSize = kLanguageSheetStyle.minTextPx;
  o.maxLines = maxLines;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  return new AutoSizeText(text, o);
}

// A full-width button of the sheet: its label centred, a faint line above it.
QWidget* sheetButton(const QString& label, int weight, std::function<void()> onTap) {
  auto* text = sheetText(label, kLanguageSheetStyle.actionTextPx, weight, palette::textOnDark, 1);
  auto* button = new TapArea(text, std::move(onTap));
  button->setFixedHeight(kLanguageSheetStyle.actionHeight);
  return button;
}

QFrame* line() {
  auto* rule = new QFrame();
  rule->setFixedHeight(kLanguageSheetStyle.rule);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(palette::css(palette::rowHighlight)));

  return rule;
}

}  // namespace

LanguageSheet::LanguageSheet(const QString& title, QWidget* message, const std::vector<QString>& actions,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName("languageSheet");
  const LanguageSheetStyle& st = kLanguageSheetStyle;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.padding);
  column->setSpacing(st.spacing);
  auto* heading = sheetText(title, st.titlePx, 700, palette::textOnDark, 2);
  heading->setObjectName("sheetTitle");
  column->addWidget(heading);
  if (message) column->addWidget(message);

  auto* list = new QWidget();
  auto* rows = new QVBoxLayout(list);
  kit_detail::flush(rows);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    rows->addWidget(line());
    QWidget* button =
        sheetButton(actions[i], 400, [this, i] { ChoosePopup::close(this, static_cast<int>(i)); });
    button->setObjectName(QString("sheetAction%1").arg(i));
    actions_.push_back(button);
    rows->addWidget(button);
  }
  auto* scroll = new QScrollArea();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  ThemedScrollBars::apply(scroll);
  // As high as every action while the window allows; shorter, it scrolls.
  scroll->setMinimumHeight(st.actionHeight);
  scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  const int full = static_cast<int>(actions.size()) * (st.actionHeight + st.rule);
  scroll->setMaximumHeight(full);
  list->setMinimumHeight(full);
  column->addWidget(scroll, 1);
  column->addWidget(line());
  cancel_ = sheetButton(drawer_parts::loc("loc_common_cancel", "取消"), 700,
                        [this] { ChoosePopup::close(this, -1); });
  cancel_->setObjectName("sheetCancel");
  column->addWidget(cancel_);
}

AlsoDataLanguageMessage::AlsoDataLanguageMessage(std::shared_ptr<bool> flag, QWidget* parent)
    : QWidget(parent), flag_(std::move(flag)) {
  const LanguageSheetStyle& st = kLanguageSheetStyle;
  setFixedHeight(st.messageHeight);
  column_ = new QVBoxLayout(this);
  kit_detail::noMargins(column_);
  column_->setSpacing(st.messageGap);
  column_->addWidget(
      sheetText(drawer_parts::loc("loc_common_change_app_language_comment",
                                  "App的语言将改变界面、提示、对话框以及与您交互时的语言，如果希望"
                                  "更改游戏内容的语言，请修改「数据集语言」"),
                st.messageTextPx, 400, palette::dimTextOnDark, 0),
      1);
  toggle_ = nullptr;
  rebuildToggle();
}

void AlsoDataLanguageMessage::rebuildToggle() {
  const bool on = *flag_;
  auto* line = new QWidget();
  auto* row = new QHBoxLayout(line);
  kit_detail::noMargins(row);
  const LanguageSheetStyle& st = kLanguageSheetStyle;
  row->setSpacing(st.checkGap);
  row->addStretch(1);
  auto* box = new SharedCheckBox(on);
  box->setFixedSize(st.checkBox, st.checkBox);
  row->addWidget(box, 0, Qt::AlignVCenter);
  AutoSizeText::Options o;
  // The sheet is dark: the label keeps the settings' weights, in light colours that read on it (the
  // active colour's pale tint while the flag is on).
  o.style.color = on ? palette::activeInkOnDark : palette::dimTextOnDark;
  o.style.size = st.checkTextPx;
  o.style.weight = on ? 800 : 400;
  o.minFontSize = st.minTextPx;
  o.maxLines = 2;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  row->addWidget(
      new AutoSizeText(drawer_parts::loc("loc_common_change_data_language_too", "同时修改数据集语言"), o));
  row->addStretch(1);
  auto* tappable = new TapArea(line, [this] {
    *flag_ = !*flag_;
    // Redraws after the tap has finished with the old line.
    QMetaObject::invokeMethod(
        this, [this] { rebuildToggle(); }, Qt::QueuedConnection);
  });
  tappable->setObjectName("alsoDataLanguage");
  if (toggle_) {
    kit_detail::replaceView(column_, toggle_, tappable);
  } else {
    column_->addWidget(tappable);
  }
  toggle_ = tappable;
}

#include "moc_language_sheet.cpp"
