#include "terminal/descriptor_io.h"

#include <cerrno>

#include "terminal/write_whole.h"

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

int writeRest(int descriptor, const char* bytes, std::size_t size, ssize_t firstAnswer,
              const DescriptorCalls& calls) {
  bool answered = true;
  return writeWhole(bytes, size, [&](const char* from, std::size_t count) -> ssize_t {
    for (;;) {
      const ssize_t written = answered ? firstAnswer : calls.write(descriptor, from, count);
      answered = false;
      if (written >= 0) return written;
      if (notReady(errno)) {
        if (!waitUntilReady(descriptor, POLLOUT, calls)) return -1;
      } else if (errno != EINTR) {
        return -1;
      }
    }
  });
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
