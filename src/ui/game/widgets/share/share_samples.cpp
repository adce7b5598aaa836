/*
 * Registers the "share.qr" sample page, built when the shell's sample list asks for it. The page
 * loads the wiki sample data, turns the full sample build into its share link, and shows that link
 * two ways: as a QR code on a light square, and as wrapped selectable text. Below them is a button
 * that starts the picture import. All of this sits in a fixed-width panel centred over the premium
 * table background. Without installed data, the page shows only a notice.
 */
#include "ui/game/widgets/share/share_samples.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/sample_builds.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/game/widgets/share/qr_code_view.h"
#include "ui/game/widgets/share/share_link.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// Narrow enough for a window of about 400 pixels.
constexpr int kPanelWidth = 360;
constexpr int kPanelMargin = 24;

// The link cut into lines of at most `width` pixels: it has no spaces to wrap at.
QString linkLines(const std::string& link, const QFont& font, int width) {
  // Cuts greedily, one character at a time: a line breaks before the character that would make it
  // wider than width. A line always keeps at least one character, even one wider than width alone.
  const QFontMetrics metrics(font);
  QString out;
  QString line;
  for (const QChar c : QString::fromStdString(link)) {
    if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
      out += line + '\n';
      line.clear();
    }
    line += c;
  }
  return out + line;
}

// The code on a light square: a QR code needs contrast around it to be read.
class LightSquare : public QWidget {
 public:
  // The 8-pixel margin adds light around the code beyond its own quiet modules.
  explicit LightSquare(QWidget* child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(child);
  }

 protected:
  // The rounded square is filled behind the child view, so the code's transparent background shows
  // the contrast colour.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SharedColor::contrastColor);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
};

// The dialogs' panel picture behind a column of views.
class PanelBox : public QWidget {
 public:
  // The background is reparented and lowered beneath the column's views; resizeEvent keeps it
  // covering the whole box.
  PanelBox() : background_(SharedImage::imgTableBG()) {
    background_->setParent(this);
    background_->lower();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { background_->setGeometry(rect()); }

 private:
  QWidget* background_;
};

QWidget* buildQrSample() {
  SharedColor::assignDefaults();
  auto* page = new StackBox();
  page->addBackground(SharedImage::imgTableBGPremium());
  if (!loadWikiSampleData()) {
    page->addLayer(new QLabel(QStringLiteral("no installed data set")), Qt::AlignCenter);
    return page;
  }
  // The sample runs without the service client's start-up: the interface language of the data.
  if (Dizezo::appLang.empty()) Dizezo::appLang = "chs";
  const auto build = SampleBuilds::full();
  const std::string link = ShareLink::generateShareUrl(*build);

  auto* panel = new PanelBox();
  panel->setFixedWidth(kPanelWidth);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(kPanelMargin, 20, kPanelMargin, 20);
  column->setSpacing(12);
  column->addWidget(shared_widgets::buildOutlinedText(QString::fromStdString(build->name)), 0,
                    Qt::AlignHCenter);

  // The painter stays empty when the link does not fit in any QR version, and the view then paints
  // nothing.
  std::optional<QrCodePainter> painter;
  if (auto code = QrCode::encode(link)) painter.emplace(std::move(*code));
  auto* square = new LightSquare(new QrCodeView(std::move(painter)));
  // After the 8-pixel margins on each side, the QR view gets a 284 × 284 square to fill.
  square->setFixedSize(300, 300);
  column->addWidget(square, 0, Qt::AlignHCenter);

  const QFont linkFont = AppTheme::cur().caption.font();
  // 312 pixels, which is 360 − 2 × 24, the column's width inside its margins.
  auto* linkText = new QLabel(linkLines(link, linkFont, kPanelWidth - 2 * kPanelMargin));
  linkText->setFont(linkFont);
  QPalette palette = linkText->palette();
  palette.setColor(QPalette::WindowText, AppTheme::cur().caption.colorOr(SharedColor::primaryColor));
  linkText->setPalette(palette);
  linkText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(linkText);

  // The panel is passed as the import's context; the button starts the import and does not keep
  // its future.
  QWidget* importButton = shared_widgets::buildNavigateButton(QStringLiteral("从图片导入配装"),
                                                              [panel] { dialog_scan_qr::scanBuild(panel); });
  column->addWidget(importButton);

  auto* centre = new QWidget();
  // A translucent centre lets the page background show around the panel; the stretches above and
  // below centre it vertically.
  centre->setAttribute(Qt::WA_TranslucentBackground);
  auto* around = new QVBoxLayout(centre);
  around->setContentsMargins(16, 16, 16, 16);
  around->addStretch(1);
  around->addWidget(panel, 0, Qt::AlignHCenter);
  around->addStretch(1);
  page->addLayer(centre);
  return page;
}

}  // namespace

// buildQrSample runs only when the sample is opened, so the data loading and the link happen then,
// not at registration.
void addShareSamples() {
  UiSamples::add("share.qr", buildQrSample);
}
