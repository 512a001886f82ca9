#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Whether an XM module is shorter than its own headers say: its header, every pattern's header
// and packed data, every instrument's header, sample headers and sample data, in the file's
// order. Such a file was cut short (a copy or download that stopped halfway); the player takes it
// all the same and plays silence where the rest should be, so only this tells. False for a file
// that is no XM of version 1.04 (the one every tracker writes since 1995): nothing is known of
// its length.
bool XmCutShort(const uint8_t* bytes, size_t size);

}
