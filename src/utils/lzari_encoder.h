#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The LZARI encoder of the data tools: the classic 1989 coder (binary-tree match search,
// same models, same ending), so its streams are what the engine's decoder reads.
// The result is the coded stream alone, without the length word; empty input gives no bytes.
std::vector<uint8_t> LzariEncode(const uint8_t* text, size_t size);
// Every byte coded as a character, without the match search: still a stream the decoder reads.
// On a long run of one byte the adaptive model makes this the coder's densest output (a
// character can cost under 0.014 bits), far denser than matches; the tests use it to check
// what the data file must accept.
std::vector<uint8_t> LzariEncodeLiterals(const uint8_t* text, size_t size);
