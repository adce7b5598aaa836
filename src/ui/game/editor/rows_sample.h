// A sample page of the editor rows, options, titles, the sign-in prompt and a tooltip bubble, for
// screenshots ("kit.rows").
#pragma once

class QWidget;

QWidget* buildKitRowsSample();
