// The round back button of the end drawer's pages (detail, facility and meal pages): a 48 × 48
// floating button with a back arrow that, like Escape and the system back action while it is
// shown, calls AppOp::goBack for its page — on the first page above the drawer's empty root the
// drawer closes, on a deeper page the page below comes back.
#pragma once

class QWidget;

// The button for the page `context`.
QWidget* buildDrawerBackButton(QWidget* context);
// Where the button goes: at the start when the setting "user_setting_back_position" is 0, at the
// end for any other value (2 by default).
bool drawerBackAtStart();
