// Puts the build editor and the weapon-tree dialog into the view registry, in place of their
// stand-ins. The program and the snapshot tool call it after registerStubViews().
#pragma once

void registerEditBuildViews();
