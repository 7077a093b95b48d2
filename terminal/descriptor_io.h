// Reading and writing a descriptor the way the terminal layer does on POSIX systems: a call a
// signal interrupted is made again; a descriptor that is not ready (a non-blocking one, made so
// by whoever shares it with us, answers EAGAIN) is waited for with poll, so no byte is lost or
// taken for an error; and a write cut short goes on from the first byte it did not take.
//
// The system calls come as a parameter, so that a test can cut writes short, refuse them for a
// while or fail them.
#pragma once

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

struct DescriptorCalls {
  ssize_t (*read)(int descriptor, void* bytes, std::size_t size);
  ssize_t (*write)(int descriptor, const void* bytes, std::size_t size);
  int (*poll)(pollfd* descriptors, nfds_t count, int milliseconds);
};

// The kernel's own.
inline constexpr DescriptorCalls kSystemCalls{::read, ::write, ::poll};

// What is left of writeAll() after a first write that did not take the whole piece, from that
// write's answer.
int writeRest(int descriptor, const char* bytes, std::size_t size, ssize_t firstAnswer,
              const DescriptorCalls& calls);

// Writes all `size` bytes: 0, or the error number of the call that failed. The usual write,
// which takes the whole piece at once, costs no more than its own call.
inline int writeAll(int descriptor, const char* bytes, std::size_t size,
                    const DescriptorCalls& calls = kSystemCalls) {
  const ssize_t written = calls.write(descriptor, bytes, size);
  if (written >= 0 && static_cast<std::size_t>(written) == size) return 0;
  return writeRest(descriptor, bytes, size, written, calls);
}

// Reads at most `size` bytes, waiting until there are some: their count, 0 at end of input, or
// -1 on an error.
ssize_t readSome(int descriptor, void* bytes, std::size_t size,
                 const DescriptorCalls& calls = kSystemCalls);
