/*
 * Registers named snapshot samples with UiSamples. Each factory makes sure the shared colours are
 * set, builds one dialog, popup or toast with fixed sample content, and wraps it in a
 * DialogSampleBackdrop. The six dialogs get the barrier shade; the choose popup and the toast are
 * shown on the bare picture.
 */
#include "ui/dialogs/dialog_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "ui/dialogs/choose_popup.h"
#include "ui/dialogs/dialog_edit_multiline_text.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/dialog_sample_backdrop.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/dialogs/shared_dialog_group_selector.h"
#include "ui/kit/image_views.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/toast_layer.h"
#include "ui/shell/ui_samples.h"

namespace {

// Ten rows with only a name. Icon, custom view and data stay empty, so each row shows its
// auto-sized name text.
std::vector<DialogCommonSelectionItem> sampleItems() {
  std::vector<DialogCommonSelectionItem> items;
  const char* names[] = {"大剑",   "太刀", "片手剑", "双剑",   "大锤",
                         "狩猎笛", "长枪", "铳枪",   "斩击斧", "盾斧"};
  for (const char* name : names) {
    DialogCommonSelectionItem item;
    item.name = QString::fromUtf8(name);
    items.push_back(std::move(item));
  }
  return items;
}

void prepare() {
  // Defaults are assigned only when no colours are assigned yet, so colours set earlier are kept.
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
}

}  // namespace

void addDialogSamples() {
  UiSamples::add("dialog.confirm", [] {
    prepare();
    return new DialogSampleBackdrop(
        new SharedDialogConfirmation("确认退出", QString::fromUtf8("主人是否要退出喵?")), true);
  });
  UiSamples::add("dialog.notify", [] {
    prepare();
    return new DialogSampleBackdrop(
        new SharedDialogConfirmation("无法连接网络", "请检查网络连接是否正常", false, true), true);
  });
  UiSamples::add("dialog.selection", [] {
    prepare();
    // Current index 7 is within the ten items, so that row is marked and scrolled into view once
    // shown.
    return new DialogSampleBackdrop(new SharedDialogCommonSelection("武器类型", 7, sampleItems()), true);
  });
  UiSamples::add("dialog.group", [] {
    prepare();
    return new DialogSampleBackdrop(new SharedDialogGroupSelector(1, {"分组一", "分组二", "分组三"}), true);
  });
  UiSamples::add("dialog.multiline", [] {
    prepare();
    return new DialogSampleBackdrop(new DialogEditMultilineText("修改配装说明", "第一行\n第二行"), true);
  });
  UiSamples::add("dialog.main_style", [] {
    prepare();
    MainStyleDialog::Options o;
    o.width = 360;
    o.height = 240;
    o.title = "筛选";
    o.okText = MainStyleDialog::defaultOkText();
    o.cancelText = MainStyleDialog::defaultCancelText();
    auto* body = new QLabel("内容");
    // The label has no rect, so placePanels centres it across at its size hint, 90 from the
    // panel's top.
    o.children.push_back({body, {}, 90});
    return new DialogSampleBackdrop(new MainStyleDialog(o), true);
  });
  UiSamples::add("popup.choose", [] {
    prepare();
    // An action sheet as callers build one: rows of white text on the popup's panel, hairlines
    // between them.
    auto* sheet = new QWidget;
    sheet->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const char* const texts[] = {"复制配装码", "分享链接", "保存图片"};
    for (int i = 0; i < 3; ++i) {
      auto* row = new DialogTextButton(
          QString::fromUtf8(texts[i]), TextStyle{}.withSize(16), Qt::white,
          [sheet, i] { ChoosePopup::close(sheet, i); }, false);
      row->setFixedHeight(50);
      column->addWidget(row);
    }
    // A started promise the popup can report into; the sample keeps no future of it.
    auto promise = std::make_shared<QPromise<std::optional<int>>>();
    promise->start();
    return new DialogSampleBackdrop(new ChoosePopup(sheet, promise), false);
  });
  UiSamples::add("toast", [] {
    prepare();
    // No view: the backdrop shows only the picture. It is sized here, unlike the other samples,
    // before the banner is placed on it.
    auto* backdrop = new DialogSampleBackdrop(nullptr, false);
    backdrop->resize(800, 600);
    auto* label = new QLabel(QString::fromUtf8("下载错误，请重试"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(10, 10, 10, 15);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // The banner is parented to the backdrop, which keeps it; the pointer itself is not stored.
    new ToastBanner(label, ToastLayer::warningColor(), backdrop);
    return static_cast<QWidget*>(backdrop);
  });
}
