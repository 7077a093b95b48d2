#include "console/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

const DescriptorCalls kSystemCalls{::read, ::write, ::poll};

namespace {

bool notReady(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until `descriptor` is ready for `events`, or has an error or hang-up for the next call to
// report; false, with errno set, when poll itself fails.
bool waitUntilReady(int descriptor, short events, const DescriptorCalls& calls) {
  pollfd watched{descriptor, events, 0};
  int ready = 0;
  do {
    ready = calls.poll(&watched, 1, -1);
  } while (ready < 0 && errno == EINTR);
  return ready >= 0;
}

}  // namespace

int writeAll(int descriptor, const char* bytes, std::size_t size, const DescriptorCalls& calls) {
  while (size > 0) {
    const ssize_t written = calls.write(descriptor, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (written == 0) {
      return EIO;  // a write that takes nothing of a non-empty piece would do so forever
    } else if (notReady(errno)) {
      if (!waitUntilReady(descriptor, POLLOUT, calls)) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

ssize_t readSome(int descriptor, void* bytes, std::size_t size, const DescriptorCalls& calls) {
  for (;;) {
    const ssize_t count = calls.read(descriptor, bytes, size);
    if (count >= 0) return count;
    if (notReady(errno)) {
      if (!waitUntilReady(descriptor, POLLIN, calls)) return -1;
    } else if (errno != EINTR) {
      return -1;
    }
  }
}
