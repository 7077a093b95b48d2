// Writing a piece whole through a call that may take less of it than it is given: the loop
// that the terminal layer of every platform writes standard output with, in bytes, or in the
// UTF-16 units of the Windows console.
#pragma once

#include <cerrno>
#include <cstddef>

// Calls `writeSome(bytes, size)` until all `size` units are taken, each time from the first
// unit not yet taken. `writeSome` returns the count it took, or -1 with errno set when it
// failed. Returns 0, or that error number; EIO when a call took nothing of a non-empty piece,
// as it would again and again.
template <class Unit, class WriteSome>
int writeWhole(const Unit* bytes, std::size_t size, WriteSome writeSome) {
  while (size > 0) {
    const auto written = writeSome(bytes, size);
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}
