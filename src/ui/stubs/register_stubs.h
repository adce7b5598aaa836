// Fills every slot of the ViewRegistry with its stand-in, for tests, benchmarks and snapshot samples
// that build only part of the program; the program itself never calls it.
#pragma once

void registerStubViews();
