// The home tab's views with fixed content, for the snapshot tool.
#pragma once

// "home.event_hint": the event-quest page without a web view.
void addHomeSamples();
