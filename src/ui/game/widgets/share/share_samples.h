// The sample view of build sharing ("share.qr") for screenshots: the full sample build's share
// link as a QR code, with the link and the picture import's button.
#pragma once

// Registers the sample with the shell's sample list.
void addShareSamples();
