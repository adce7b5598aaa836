// The meal simulator's view samples for ui_snapshot.
#pragma once

void addMealSamples();
