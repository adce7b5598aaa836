// Sample views of the page frame and the full-screen card for the snapshot tool ("page_frame",
// "full_screen_card").
#pragma once

void addFrameSamples();
