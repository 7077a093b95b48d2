// The terminal layer on POSIX terminals.
//
// Escape sequences written: those of console/terminal_texts.h.
//
// During a wait the terminal is in its key-press mode, and the signals that end or stop the
// program are caught, so that the terminal gets its own mode back before the signal takes
// effect. A signal that was ignored when the wait began is left ignored: no handler is put in
// its place. When a caught signal arrives, its action from before the wait is put back and the
// signal raised again, so it does what it would have done without the wait; if the program
// goes on (after a stop, say), the wait takes up its handler and its mode again. A stop ends
// the prompt's line first, so that the shell writes on a line of its own, and the prompt is
// written anew when the program is continued, below what the shell wrote meanwhile.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <string_view>
#include <type_traits>

#include "terminal/descriptor_io.h"
#include "terminal/terminal.h"
#include "terminal/terminal_texts.h"
#include "terminal/wait_points.h"
#include "output/output.h"

namespace {

const bool stdoutIsTerminal = isatty(STDOUT_FILENO) == 1;
const bool stdinIsTerminal = isatty(STDIN_FILENO) == 1;

constexpr std::array<int, 5> kCaughtSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// The wait's state, in one place: the terminal's own mode and the key-press mode, whether the
// key-press mode is on and whether the prompt shows, and each caught signal's action from
// before the wait. The signal handler reads it, so, but for the two flags, it is only written
// while no handler is installed.
struct WaitState {
  termios ownMode{};
  termios keyMode{};
  volatile std::sig_atomic_t active = 0;
  volatile std::sig_atomic_t promptShown = 0;
  std::array<struct sigaction, kCaughtSignals.size()> savedActions{};
  std::array<bool, kCaughtSignals.size()> caught{};
};
WaitState waitState;

void onSignalDuringWait(int signalNumber);

// The output buffer's first write: the system's write itself, called straight from the buffer,
// where the count it answers is of the buffer's type (as with glibc everywhere); a call that
// converts the count elsewhere.
template <bool kSameCount = std::is_same_v<ssize_t, std::ptrdiff_t>>
struct FirstWrite {
  static constexpr auto call = ::write;
};
template <>
struct FirstWrite<false> {
  static std::ptrdiff_t call(int descriptor, const void* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
  }
};

int writeRestOfStandardOutput(const char* bytes, std::size_t size, std::ptrdiff_t firstAnswer) {
  return writeRest(STDOUT_FILENO, bytes, size, firstAnswer, kSystemCalls);
}

// Writes to the terminal from the signal handler, which cannot use the stream.
void writeToTerminal(std::string_view text) {
  if (stdoutIsTerminal) writeStandardOutput(text.data(), text.size());
}

void catchSignal(std::size_t index) {
  struct sigaction action {};
  action.sa_handler = onSignalDuringWait;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(kCaughtSignals[index], &action, nullptr);
}

void onSignalDuringWait(int signalNumber) {
  const int savedErrno = errno;
  std::size_t index = 0;
  while (kCaughtSignals[index] != signalNumber) ++index;
  if (waitState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &waitState.ownMode);
  const bool redrawPrompt = signalNumber == SIGTSTP && waitState.promptShown != 0;
  if (redrawPrompt) writeToTerminal("\n");
  sigaction(signalNumber, &waitState.savedActions[index], nullptr);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, signalNumber);
  sigprocmask(SIG_UNBLOCK, &signals, nullptr);
  raise(signalNumber);
  // Still running: the signal stopped the program, which has been continued, or its action
  // from before the wait let it go on.
  catchSignal(index);
  if (waitState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &waitState.keyMode);
  if (redrawPrompt) writeToTerminal(kWaitPrompt);
  errno = savedErrno;
}

// Writes the prompt with the caught signals held back meanwhile, so that a handler finds the
// prompt either not yet begun or shown whole, as promptShown says; one that arrives meanwhile
// is taken as soon as the prompt shows.
void showPrompt() {
  atWaitPoint(WaitPoint::keyModeOn);
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signalNumber : kCaughtSignals) sigaddset(&caught, signalNumber);
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &caught, &previous);
  writePrompt(kWaitPrompt);
  std::cout.flush();
  atWaitPoint(WaitPoint::promptWritten);
  waitState.promptShown = 1;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void enterKeyMode() {
  if (tcgetattr(STDIN_FILENO, &waitState.ownMode) != 0) return;
  waitState.keyMode = waitState.ownMode;
  waitState.promptShown = 0;
  waitState.keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  waitState.keyMode.c_cc[VMIN] = 1;
  waitState.keyMode.c_cc[VTIME] = 0;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], nullptr, &waitState.savedActions[i]);
    waitState.caught[i] = waitState.savedActions[i].sa_handler != SIG_IGN;
  }
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (waitState.caught[i]) catchSignal(i);
  }
  waitState.active = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &waitState.keyMode);
}

void leaveKeyMode() {
  if (waitState.active == 0) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &waitState.ownMode);
  waitState.active = 0;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (waitState.caught[i]) sigaction(kCaughtSignals[i], &waitState.savedActions[i], nullptr);
  }
}

bool inputWithin(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&input, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready == 1 && (input.revents & (POLLIN | POLLHUP)) != 0;
}

// The bytes of one key press, read one at a time so that whatever follows the key stays
// unread. A key sends its bytes together, but an escape sequence may still arrive in pieces, so
// each byte after the first is given a moment to follow; a key whose rest does not come in
// that moment, or whose input ends, is over.
class KeyPress {
 public:
  void read() {
    unsigned char first = 0;
    if (!nextByte(first, kNoLimit)) return;
    if (first == kEscape) {
      readEscapeSequence();
    } else {
      readUtf8Continuation(first);
    }
  }

 private:
  static constexpr unsigned char kEscape = 0x1B;
  static constexpr int kNoLimit = -1;
  static constexpr int kGapMilliseconds = 30;

  // False at end of input, or when no byte came within `milliseconds`.
  static bool nextByte(unsigned char& byte, int milliseconds) {
    if (milliseconds != kNoLimit && !inputWithin(milliseconds)) return false;
    return readSome(STDIN_FILENO, &byte, 1) == 1;
  }

  // ESC [ parameters and intermediates, then a final byte (0x40-0x7E); ESC O and one byte; ESC
  // and any other byte (Alt and a key); or ESC alone.
  static void readEscapeSequence() {
    unsigned char byte = 0;
    if (!nextByte(byte, kGapMilliseconds)) return;
    if (byte == '[') {
      do {
        if (!nextByte(byte, kGapMilliseconds)) return;
      } while (byte >= 0x20 && byte < 0x40);
    } else if (byte == 'O') {
      nextByte(byte, kGapMilliseconds);
    }
  }

  // A UTF-8 lead byte tells how many bytes follow it.
  static void readUtf8Continuation(unsigned char lead) {
    int following = 0;
    if ((lead & 0xE0U) == 0xC0U) following = 1;
    if ((lead & 0xF0U) == 0xE0U) following = 2;
    if ((lead & 0xF8U) == 0xF0U) following = 3;
    unsigned char byte = 0;
    for (; following > 0; --following) {
      if (!nextByte(byte, kGapMilliseconds)) return;
    }
  }
};

}  // namespace

bool outputIsTerminal() { return stdoutIsTerminal; }

std::size_t readStandardInput(char* buffer, std::size_t size) {
  if (!inputWithin(0)) {
    atWaitPoint(WaitPoint::inputAwaited);
    std::cout.flush();
  }
  if (!std::cout) return 0;
  const ssize_t count = readSome(STDIN_FILENO, buffer, size);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

int writeStandardOutput(const char* bytes, std::size_t size) {
  return writeAll(STDOUT_FILENO, bytes, size);
}

OutputBuffer::Writer standardOutputWriter() {
  return {FirstWrite<>::call, STDOUT_FILENO, writeRestOfStandardOutput};
}

void clearScreen() {
  if (!stdoutIsTerminal) return;
  writePrompt(kClearSequence);
  std::cout.flush();
}

void waitForKeyPress() {
  if (!stdinIsTerminal) return;
  // The mode is on before the prompt shows, so that no key typed after the prompt is echoed.
  enterKeyMode();
  showPrompt();
  if (std::cout) KeyPress().read();
  leaveKeyMode();
  writeWholeLine("\n");
}
