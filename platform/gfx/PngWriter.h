#pragma once

#include "platform/gfx/Surface.h"

#include <string>

namespace plat {

// Saves the surface as a 24-bit PNG (uncompressed deflate blocks: large, but
// readable by every viewer) so that people can look at what a test drew.
bool SavePng(const Surface& surface, const std::string& path);

} // namespace plat
