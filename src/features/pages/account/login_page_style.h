// The sizes of the account dialog's pages, shared by the files of the login page (its header,
// its forms, the sign-in page and the account information page).
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// The dialog's pages around the forms: the header's round buttons, the sign-in extras, the
// comment above a form and the section dividers.
struct LoginPageStyle {
  QMargins headerPadding{30, 40, 30, 0};
  int circleButton = 40;                  // the back and close buttons
  int circleGlyph = 20;                   // centred in them
  qreal circleInset = 1;                  // the white face inside the button's square
  qreal circleShadowDrop = 1;             // the shadow under the face, this much lower
  QMargins dividerPadding{15, 0, 15, 0};  // a section divider's lines from the column's ends
  int buttonTextPx = 20;                  // a form's main button (sign in, sign up, bind, change, recover)
  int linkTextPx = tok::textTitle;        // "forgot password"
  int rememberHeight = 24;
  int rememberTextPx = tok::textLarge;    // the remember caption, shrinking
  int rememberMinTextPx = tok::textBody;  // down to this when the row is narrow
  int rememberHalo = 1;                   // the room the caption's halo takes at both ends
  QMargins rememberPadding{4, 0, 4, 0};
  int rememberGap = 8;  // between the check box and its caption
  int rememberWidth = 300;
  int bottomSpace = 20;  // below the sign-in page
  int commentTextPx = tok::textTitle;
  QMargins commentPadding{50, 30, 50, 0};
  qreal recoveryHintPx = 17;  // the password recovery's one field: a larger, upright hint
};

namespace st {
inline constexpr LoginPageStyle loginPage{};
}  // namespace st
