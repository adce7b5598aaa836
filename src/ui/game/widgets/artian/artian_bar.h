// Artian digits drawn as icon bars: each part's icon with its bonus and element in the corners,
// then the five reinforcement rolls' bonus icons.
//
// Both bars first fill an empty digit list with eleven zeros, in place (the caller's list then
// holds them). A digit no bonus or element answers to (only outside numbers hold one) draws
// nothing in its place.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

// One row of eight 32 × 32 cells (parts 1–3, rolls 1–5), corner icons 16 × 16: 256 × 32, scaled
// down to fit a narrower place.
QWidget* buildArtianBar(std::int64_t weaponId, std::vector<std::int64_t>& artianIds,
                        QWidget* parent = nullptr);
// Two rows of 64 × 64 cells (parts 1–3 and roll 1; rolls 2–5), corner icons 40 × 40: 256 × 128,
// scaled down to fit a narrower place.
QWidget* buildArtianBarSplit(std::int64_t weaponId, std::vector<std::int64_t>& artianIds,
                             QWidget* parent = nullptr);
// The split bar at its nominal 256 × 128, unscaled, for callers that scale it themselves (the
// build editor's gear rows, the build card).
QWidget* buildArtianBarSplitContent(std::int64_t weaponId, std::vector<std::int64_t>& artianIds,
                                    QWidget* parent = nullptr);

// The game icon number of a bonus icon index (a roll's digit, or a part's bonus digit + 1):
// 1 attack (0), 2 affinity (3), 3 sharpness (2) or ammo (9) on types 11 and 12, 4 element (1);
// −1 (nothing) for 0 and anything outside 1–4.
int bonusIconNumber(std::int64_t index, int weaponType);
// That icon, or an empty view for −1.
QWidget* buildBonusIcon(std::int64_t index, int weaponType);

// Puts the split bar in its view-registry slot (the build editor and the build card read it there).
void registerArtianBar();
