#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The LZARI encoder of the data tools: the classic 1989 coder (binary-tree match search,
// same models, same ending), so its streams are what the engine's decoder reads.
// The result is the coded stream alone, without the length word; empty input gives no bytes.
std::vector<uint8_t> LzariEncode(const uint8_t* text, size_t size);
