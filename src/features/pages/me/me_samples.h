// The "me" pages as named samples for the snapshot tool: "me.builds", "me.talismans" and
// "me.decorations" (the "me" page on that tab), "me.builds.select" (two builds selected),
// "me.talismans.search" (a filter typed) and "stars.sort" (the starred page in sort mode).
// They show the current user data: run with the program's start-up and a signed-in account
// (ui_snapshot --signed-in) to see collections, else they show the sign-in prompt.
#pragma once

void addMeSamples();
