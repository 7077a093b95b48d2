// Test support: bytes that differ all along, so that a piece sent twice or from the wrong place
// shows in what was written.
#pragma once

#include <cstddef>
#include <string>

inline std::string distinctBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('!' + i % 89);
  return bytes;
}
