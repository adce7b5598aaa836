// Fills the end drawer's seven facility slots with their pages.
#pragma once

void registerFacilityPages();
