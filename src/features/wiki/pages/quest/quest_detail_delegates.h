// Puts the quest and NPC-mission detail pages into the cache's class factories, under the class
// names the cache lists for "quests" and "activities".
#pragma once

struct CacheClassFactories;

void addQuestDetailDelegates(CacheClassFactories& classes);
