// Draws one kit picture of the manifest: our own deterministic shapes and colours.
#pragma once

#include <QtGui/QImage>

#include <string>

#include "asset_manifest.h"

// The picture of `row` (a kit row), or a null image with `error` set for an unknown kind or shape.
QImage paintAsset(const AssetRow& row, std::string& error);
