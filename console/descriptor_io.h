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

#include <cstddef>

struct DescriptorCalls {
  ssize_t (*read)(int descriptor, void* bytes, std::size_t size);
  ssize_t (*write)(int descriptor, const void* bytes, std::size_t size);
  int (*poll)(pollfd* descriptors, nfds_t count, int milliseconds);
};

// The kernel's own.
extern const DescriptorCalls kSystemCalls;

// Writes all `size` bytes: 0, or the error number of the call that failed.
int writeAll(int descriptor, const char* bytes, std::size_t size,
             const DescriptorCalls& calls = kSystemCalls);

// Reads at most `size` bytes, waiting until there are some: their count, 0 at end of input, or
// -1 on an error.
ssize_t readSome(int descriptor, void* bytes, std::size_t size,
                 const DescriptorCalls& calls = kSystemCalls);
