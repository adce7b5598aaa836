// The program's web view: Qt WebEngine when the program was built with it, none otherwise.
#pragma once

// Before the application object exists: what the platform's web view needs of it. Also keeps
// standard error quiet while nothing fails: Chromium logs only what ends it (unless
// QTWEBENGINE_CHROMIUM_FLAGS asks for more), and the notes Qt's engine writes as it starts go to
// the log instead.
void prepareWebViewPlatform();
// Installs the platform's backend (nothing to install without one).
void installWebViewPlatform();
