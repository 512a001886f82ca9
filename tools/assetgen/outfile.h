#pragma once
#include <cstddef>
#include <string>

// Writes a whole file, or ends the generator with a message naming it.
void WriteWholeFile(const std::string& path, const void* data, size_t size);
