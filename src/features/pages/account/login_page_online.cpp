// The account information page of the account dialog, and the user's picture, nickname and id
// that the main drawer shows too.
#include <QtCore/QMargins>
#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/dizezo.h"
#include "domain/account/account_texts.h"
#include "features/pages/account/account_buttons.h"
#include "features/pages/account/login_page.h"
#include "features/pages/account/login_page_style.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/remote_image_cache.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The account information page: the user's picture, name and id, rows of facts and bindings, the
// account's buttons.
struct AccountInfoStyle {
  // The account page's column is this wide whatever the window's width.
  int columnWidth = 360;
  QMargins userIconPadding{0, tok::gap, 0, 20};
  int picture = 60;  // the user's picture, a circle
  int nameTextPx = tok::textTitle;
  int nameIndent = 3;
  int uidTextPx = 9;
  qreal minTextPx = tok::textMin;              // the page's texts shrink down to this
  QMargins dividerPadding{0, tok::gap, 0, 0};  // above a section divider
  int dividerTextPx = tok::textSmall;
  int rowHeight = 45;
  QMargins rowPadding{50, tok::gapSmall, 50, tok::gapSmall};
  int rowTextPx = tok::textBody;
  int rowBoldTextPx = tok::textSmall;  // a row's value that is a state or an action
  int actionGap = 2;                   // between an action's text and its chevron
  int chevron = 20;
  int buttonTextPx = tok::textLarge;
  int buttonPadding = tok::gapSmall;  // around a button, on every side
  int buttonGap = tok::gapSmall;      // above each button
};
constexpr AccountInfoStyle kAccountInfoStyle{};

// A picture in a circle; it shows `fallback` until (and unless) the picture at `url` arrives.
class CirclePicture : public QWidget {
 public:
  // The fallback shows from the start and stays until setImage replaces it.
  CirclePicture(const QImage& fallback, int side) : image_(fallback) { setFixedSize(side, side); }
  void setImage(const QImage& image) {
    image_ = image;
    update();
  }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.setClipPath(circle);
    // With no image at all, a disc of the divider colour fills the circle.
    if (image_.isNull()) {
      p.fillRect(rect(), palette::accountDivider);
      return;
    }
    // Cover: the shorter side fills the circle.
    const QSizeF s = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // Centred, so the overflow is cut evenly by the circle: a 120 × 60 image in a 60 box scales to
    // 120 × 60 and is drawn at x = −30.
    p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), image_);
  }

 private:
  QImage image_;
};

QWidget* onlineDivider(const char* key, const char* defaultText) {
  auto* box = new QWidget;
  const AccountInfoStyle& st = kAccountInfoStyle;
  auto* column = new QVBoxLayout(box);
  // The padding sits only above the divider.
  column->setContentsMargins(st.dividerPadding);
  TextStyle style;
  style.color = palette::accountPageText;
  style.size = st.dividerTextPx;
  auto* label = new AutoSizeText(
      AccountTexts::tr(key, defaultText),
      {.style = style, .minFontSize = st.minTextPx, .maxLines = 1, .alignment = Qt::AlignCenter});
  column->addWidget(
      shared_widgets::buildHorizontalDivider(label, palette::accountPageText, st::loginPage.dividerPadding));
  return box;
}

// A row of a fact: its name at the start, its value at the end.
QWidget* infoRow(QWidget* start, QWidget* end) {
  // The fixed height keeps every row alike; the start's stretch of 1 pushes the value to the end.
  auto* row = new QWidget;
  row->setFixedHeight(kAccountInfoStyle.rowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kAccountInfoStyle.rowPadding);
  layout->addWidget(start, 1);
  layout->addWidget(end, 0, Qt::AlignVCenter);
  return row;
}

AutoSizeText* rowText(const QString& text, bool bold,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  TextStyle style;
  style.color = palette::accountPageText;
  // A bold value uses rowBoldTextPx, which the style sets to a smaller size than plain row text.
  style.size = bold ? kAccountInfoStyle.rowBoldTextPx : kAccountInfoStyle.rowTextPx;
  if (bold) style.weight = QFont::Bold;
  return new AutoSizeText(
      text,
      {.style = style, .minFontSize = kAccountInfoStyle.minTextPx, .maxLines = 1, .alignment = alignment});
}

QString channelLabel(TavChannel channel) {
  switch (channel) {
    case TavChannel::Email:
      return AccountTexts::tr("tav_loc_email", "邮箱账号");
    case TavChannel::Weixin:
      return AccountTexts::tr("tav_loc_wechat", "微信账号");
    case TavChannel::Apple:
      return AccountTexts::tr("tav_loc_apple", "苹果账号");
    // Channels other than these three get an empty label.
    default:
      return {};
  }
}

bool loadsOverWeb(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

}  // namespace

QImage LoginPage::imgIconAnonymous() {
  // Decoded once by the picture cache; looked up anew so a changed asset folder is followed.
  return AssetImageCache::load(AssetPaths::pngPath("icon_anonymous"));
}

QWidget* LoginPage::buildUserIcon(const std::optional<UserBaseInfo>& info) {
  auto* box = new QWidget;
  box->setObjectName("userIcon");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(kAccountInfoStyle.userIconPadding);
  // The anonymous icon shows first and is replaced only when a fetched picture arrives.
  auto* picture = new CirclePicture(imgIconAnonymous(), kAccountInfoStyle.picture);
  picture->setObjectName("userPicture");
  column->addWidget(picture, 0, Qt::AlignHCenter);
  // No account, or an empty picture address, leaves the anonymous icon without any fetch.
  if (info && !info->imgUrl.empty()) {
    const QUrl url(QString::fromStdString(info->imgUrl));
    if (loadsOverWeb(url)) {
      RemoteImageCache::instance().fetch(url, picture, [picture](const QImage& image) {
        // A failed picture keeps the anonymous icon.
        if (!image.isNull()) picture->setImage(image);
      });
    }
  }
  return box;
}

QWidget* LoginPage::buildUserName(const UserBaseInfo& info) {
  TextStyle style;
  style.color = palette::accountPageText;
  style.size = kAccountInfoStyle.nameTextPx;
  style.weight = QFont::Bold;
  auto* name =
      new AutoSizeText(QString::fromStdString(info.nickName), {.style = style,
                                                               .minFontSize = kAccountInfoStyle.minTextPx,
                                                               .maxLines = 1,
                                                               .alignment = Qt::AlignCenter});
  name->setObjectName("userName");
  // The name is moved right by nameIndent.
  name->setContentsMargins(kAccountInfoStyle.nameIndent, 0, 0, 0);
  // Expanding lets the name take the full width to centre in before it shrinks.
  name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return name;
}

QWidget* LoginPage::buildUserPTID() {
  // The id comes from the service client's ptid at the time of the call.
  auto* label = new QLabel("UID: " + QString::number(Dizezo::ptid));
  label->setObjectName("userPtid");
  label->setAlignment(Qt::AlignCenter);
  TextStyle style;
  style.size = kAccountInfoStyle.uidTextPx;
  label->setFont(style.font());
  // Black at 63 %: at 45 % the id read at 2.9:1 where the glass lies over the open drawer's shade
  // (the dialog opens from the drawer's account row).
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, palette::accountHintText);
  label->setPalette(pal);
  return label;
}

QWidget* LoginPage::buildOnlineInfo() {
  // The page and its column are made on the first call; later calls only refill the column.
  if (!onlinePage_) {
    onlinePage_ = new QWidget;
    auto* outer = new QHBoxLayout(onlinePage_);
    kit_detail::noMargins(outer);
    auto* column = new QWidget;
    column->setMaximumWidth(kAccountInfoStyle.columnWidth);
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    outer->addWidget(column, 1, Qt::AlignTop | Qt::AlignHCenter);
    onlineColumn_ = new QVBoxLayout(column);
    kit_detail::flush(onlineColumn_);
    column->setFixedWidth(kAccountInfoStyle.columnWidth);
  }
  // Rebuilt from the record as the service client holds it now.
  while (QLayoutItem* item = onlineColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const std::optional<UserBaseInfo>& info = Dizezo::userInfo;
  // Without a user record the page stays empty.
  if (!info) return onlinePage_;

  onlineColumn_->addWidget(buildUserIcon(info));
  onlineColumn_->addWidget(buildUserName(*info));
  onlineColumn_->addWidget(buildUserPTID());
  onlineColumn_->addWidget(onlineDivider("tav_loc_divider_user_info", "账号信息"));
  onlineColumn_->addWidget(infoRow(
      rowText(AccountTexts::tr("tav_loc_account_create_time", "账号创建时间"), false),
      rowText(LoginPageModel::creationDate(info->createTime), false, Qt::AlignRight | Qt::AlignVCenter)));
  for (const TavChannel channel : {TavChannel::Email, TavChannel::Weixin, TavChannel::Apple}) {
    const QString name = "bindRow" + QString::number(static_cast<int>(channel));
    // A bound channel gets a plain row: the e-mail address for e-mail, the translated "bound" text
    // for the others.
    if (!info->checkNotBound(channel)) {
      const QString shown = channel == TavChannel::Email
                                ? QString::fromStdString(info->email.value_or(std::string()))
                                : AccountTexts::tr("tav_loc_binded", "已绑定");
      onlineColumn_->addWidget(
          named(name, infoRow(rowText(channelLabel(channel), false), rowText(shown, true))));
      continue;
    }
    // An unbound channel gets a tappable row ending in the bind action's text and a chevron.
    auto* action = new QWidget;
    auto* actionRow = new QHBoxLayout(action);
    kit_detail::noMargins(actionRow);
    actionRow->setSpacing(kAccountInfoStyle.actionGap);
    actionRow->addWidget(rowText(AccountTexts::tr("tav_loc_do_bind", "去绑定"), true));
    actionRow->addWidget(new StandardIconView(StandardIcon::chevronRight, kAccountInfoStyle.chevron,
                                              palette::accountPageText));
    // E-mail opens the model's binding page; any other channel is handed to bindThirdParty.
    auto* row = new TapArea(infoRow(rowText(channelLabel(channel), false), action), [this, channel] {
      if (channel == TavChannel::Email) {
        model_->openBindEmail();
      } else {
        model_->bindThirdParty(channel);
      }
    });
    row->setCursor(Qt::PointingHandCursor);
    onlineColumn_->addWidget(named(name, row));
  }
  onlineColumn_->addWidget(onlineDivider("tav_loc_divider_account_operation", "账号功能"));
  auto addButton = [this](const QString& name, const char* key, const char* defaultText, const QColor& fill,
                          const QColor& caption, std::function<void()> onTap) {
    // Each button sets its own fill and caption colour on the raised look.
    auto* button = new AccountButton(AccountTexts::tr(key, defaultText), AccountButton::Look::raised, caption,
                                     kAccountInfoStyle.buttonTextPx, std::move(onTap));
    button->setFill(fill);
    const int padding = kAccountInfoStyle.buttonPadding;
    button->setContentsMargins(padding, padding, padding, padding);
    // The gap is added above each button, the first one included.
    onlineColumn_->addSpacing(kAccountInfoStyle.buttonGap);
    onlineColumn_->addWidget(named(name, button), 0, Qt::AlignHCenter);
  };
  // Changing the password is offered only once e-mail is bound.
  if (!info->checkNotBound(TavChannel::Email))
    addButton("modifyPassword", "tav_loc_modify_password", "修改密码", palette::accountActionFill,
              palette::accountActionText, [this] { model_->openReset(); });
  addButton("deleteAccount", "tav_loc_delete_account", "删除账号", palette::accountDangerFill,
            palette::accountDangerText, [this] { model_->deleteAccount(); });
  addButton("logout", "tav_loc_logout", "登出账号", palette::accountActionFill, palette::accountActionText,
            [this] { model_->logout(); });
  // The stretch keeps the rows at the top when the page is taller than they are.
  onlineColumn_->addStretch(1);
  return onlinePage_;
}
