// The home tab's views with fixed content, for the snapshot tool.
#pragma once

// "home.event_hint": the event-quest page whose web engine cannot start (the install hint);
// "home.event_browser_hint": the same page in a program built without a web view;
// "home.event_page": the page over the program's own web view.
void addHomeSamples();
