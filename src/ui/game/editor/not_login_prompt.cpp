// shared_widgets::buildNotLogin: declared with the kit's builders, built here over the wiki's
// centred paragraph.
#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"

namespace {

// Above and below the "not signed in" caption.
constexpr QMargins kNotLoginCaptionPadding{0, 15, 0, 15};

// The HTML that goes to KitLocal::localize together with its key: three centred 16 px paragraphs
// of text, separated by two paragraphs that hold only a line break, and then an empty paragraph.
// It is one string so that buildWikiHtml renders it as a single block.
const char* const kOnlineServiceInfo =
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\">APP使用云服务提供数据存储</span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\"><br></span></p>"
    "<p style=\"text-align:center;\"><span "
    "style=\"font-size:16px;\">您的数据可以在登录后跨平台访问</span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\"><br></span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\">点按以注册/登录</span></p>"
    "<p></p>";

}  // namespace

namespace shared_widgets {

// Builds a new view on each call. The column has equal stretches above and below, so the caption
// and the HTML block sit in its vertical middle. The column is wrapped in a tap area, and the
// caller gets that area.
QWidget* buildNotLogin() {
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(content);
  kit_detail::flush(column);
  column->addStretch(1);

  AutoSizeText::Options o;
  o.style = AppTheme::cur().name;
  o.maxLines = 1;
  // The minimum font size equals the style's own size, or 16 when the style sets none, so the
  // one-line caption is never shrunk below its theme size.
  o.minFontSize = o.style.size.value_or(16);
  o.alignment = Qt::AlignCenter;
  auto* caption = new AutoSizeText(
      KitLocal::localize(QStringLiteral("loc_common_not_login"), QStringLiteral("您尚未登录")), o);
  // The stretches on both sides centre the caption horizontally, and the margins put 15 px above
  // and below it.
  auto* captionRow = new QHBoxLayout();
  captionRow->setContentsMargins(kNotLoginCaptionPadding);
  captionRow->addStretch(1);
  captionRow->addWidget(caption);
  captionRow->addStretch(1);
  column->addLayout(captionRow);
  column->addWidget(shared_wiki_widgets::buildWikiHtml(KitLocal::localize(
      QStringLiteral("loc_qyrn_online_service_info"), QString::fromUtf8(kOnlineServiceInfo))));
  column->addStretch(1);

  // The whole area, its empty parts included, opens the account dialog; its result is not used.
  auto* area = new TapArea(content, nullptr);
  area->setOnTap([area] { KitAccount::requestLogin(area); });
  // The tap area expands both ways, so the tap target fills all the space its parent gives it
  // rather than only the text's size hint.
  area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return area;
}

}  // namespace shared_widgets
