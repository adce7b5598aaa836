// Hands the real build card to the view registry (the editor's preview, the share dialog and the
// full-screen card ask it for one); called after the stubs are registered.
#pragma once

void registerBuildCardViews();
