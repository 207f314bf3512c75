#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// The audio device, opened once for the whole program on first use. When no
// device can be opened the program runs silent: every play call returns at
// once and reports false.
bool AudioAvailable();

// Plays a WAVE file image from memory and returns when it has finished.
// Returns false (after doing nothing) when the data does not decode or no
// device exists.
bool PlayWaveSync(const std::uint8_t* data, std::size_t size);

} // namespace plat
