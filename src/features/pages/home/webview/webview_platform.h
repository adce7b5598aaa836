// The program's web view: Qt WebEngine when the program was built with it, none otherwise.
#pragma once

// Before the application object exists: what the platform's web view needs of it.
void prepareWebViewPlatform();
// Installs the platform's backend (nothing to install without one).
void installWebViewPlatform();
