// Puts the wiki's views into the shell's view registry: the wiki tab (TabWiki) and the end drawer
// (SubDrawer). The program, the snapshot tool and the tests that run the whole shell call it once,
// after the stubs.
#pragma once

void registerWikiViews();
