// JPEG encoding with every colour channel at full resolution (4:4:4), which Qt's own writer does
// not offer: it subsamples colour, blurring the thin coloured lines of build cards.
#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

// The image as a baseline JPEG of the given quality (1–100), chroma not subsampled. Empty on
// failure.
QByteArray encodeJpeg444(const QImage& image, int quality);
