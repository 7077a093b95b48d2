// The terminal layer in its two forms, chosen at compile time: the Windows console API, and
// POSIX terminals. Nothing else in the program knows which platform it runs on.
//
// Escape sequences written: ESC[H (cursor home), ESC[2J (clear the screen), ESC[3J (clear the
// scroll-back).
#include "console/terminal.h"

#include <iostream>

namespace {

constexpr const char* kClearSequence = "\x1b[H\x1b[2J\x1b[3J";
constexpr const char* kWaitPrompt = "Press any key to continue . . .";

}  // namespace

#ifdef _WIN32

#include <conio.h>
#include <io.h>
#include <windows.h>

namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

const bool outputIsConsole = isConsole(STD_OUTPUT_HANDLE);
const bool inputIsConsole = isConsole(STD_INPUT_HANDLE);

// Turns on the console's handling of escape sequences; false on consoles without it.
bool enableEscapeSequences() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  return GetConsoleMode(output, &mode) != 0 &&
         SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void clearThroughConsoleApi() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (GetConsoleScreenBufferInfo(output, &screen) == 0) return;
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  const COORD home{0, 0};
  DWORD written = 0;
  FillConsoleOutputCharacterA(output, ' ', cells, home, &written);
  FillConsoleOutputAttribute(output, screen.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(output, home);
}

}  // namespace

void clearScreen() {
  if (!outputIsConsole) return;
  static const bool escapes = enableEscapeSequences();
  std::cout.flush();
  if (escapes) {
    std::cout << kClearSequence << std::flush;
  } else {
    clearThroughConsoleApi();
  }
}

std::size_t readStandardInput(char* buffer, std::size_t size) {
  // Windows has no cheap way to ask a console or pipe whether input is ready: flush always.
  std::cout.flush();
  const int count = _read(0, buffer, static_cast<unsigned>(size));
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

void waitForKeyPress() {
  if (!inputIsConsole) return;
  std::cout << kWaitPrompt << std::flush;
  // _getch reads a key without echo; an extended key such as an arrow sends 0 or 0xE0 first.
  const int key = _getch();
  if (key == 0 || key == 0xE0) _getch();
  std::cout << std::endl;
}

#else

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
const bool inputIsTerminal = isatty(STDIN_FILENO) == 1;

// The terminal's state during a wait, in one place: the mode it had before, the key-press mode,
// and whether the key-press mode is on. Signal handlers read it, so it is only written while
// those handlers are not installed.
struct KeyModeState {
  termios ownMode{};
  termios keyMode{};
  volatile std::sig_atomic_t active = 0;
};
KeyModeState keyModeState;

constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, kEndingSignals.size()> savedEndingActions{};
struct sigaction savedStopAction {};

void giveTerminalItsOwnMode() {
  if (keyModeState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &keyModeState.ownMode);
}

void setDefaultAction(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

void unblock(int signalNumber) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, signalNumber);
  sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

// Ends the program by the signal, as it would have without the handler, once the terminal has
// its mode back.
void onEndingSignal(int signalNumber) {
  giveTerminalItsOwnMode();
  setDefaultAction(signalNumber);
  unblock(signalNumber);
  raise(signalNumber);
}

void installStopHandler();

// Stops with the terminal in its own mode; when continued, takes up the key-press mode again.
void onStopSignal(int /*signalNumber*/) {
  const int savedErrno = errno;
  giveTerminalItsOwnMode();
  setDefaultAction(SIGTSTP);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  installStopHandler();
  if (keyModeState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &keyModeState.keyMode);
  errno = savedErrno;
}

void install(int signalNumber, void (*handler)(int), struct sigaction* saved) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, saved);
}

void installStopHandler() { install(SIGTSTP, onStopSignal, nullptr); }

void enterKeyMode() {
  if (tcgetattr(STDIN_FILENO, &keyModeState.ownMode) != 0) return;
  keyModeState.keyMode = keyModeState.ownMode;
  keyModeState.keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keyModeState.keyMode.c_cc[VMIN] = 1;
  keyModeState.keyMode.c_cc[VTIME] = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    install(kEndingSignals[i], onEndingSignal, &savedEndingActions[i]);
  }
  install(SIGTSTP, onStopSignal, &savedStopAction);
  keyModeState.active = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &keyModeState.keyMode);
}

void leaveKeyMode() {
  if (keyModeState.active == 0) return;
  giveTerminalItsOwnMode();
  keyModeState.active = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &savedEndingActions[i], nullptr);
  }
  sigaction(SIGTSTP, &savedStopAction, nullptr);
}

// Reads what is there, retrying when a signal interrupted the read; 0 at end of input.
ssize_t readInput(void* bytes, std::size_t size) {
  ssize_t count = 0;
  do {
    count = read(STDIN_FILENO, bytes, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

bool moreInputWithin(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, milliseconds) == 1 && (input.revents & POLLIN) != 0;
}

// One key press. A key sends its bytes together, but an escape sequence may still arrive in
// pieces, so after a lone ESC the rest of a sequence is given a moment to follow.
void readKeyPress() {
  constexpr unsigned char kEscape = 0x1B;
  constexpr int kSequenceGapMilliseconds = 30;
  std::array<unsigned char, 32> bytes{};
  const ssize_t count = readInput(bytes.data(), bytes.size());
  if (count == 1 && bytes[0] == kEscape && moreInputWithin(kSequenceGapMilliseconds)) {
    readInput(bytes.data(), bytes.size());
  }
}

}  // namespace

std::size_t readStandardInput(char* buffer, std::size_t size) {
  if (!moreInputWithin(0)) std::cout.flush();
  const ssize_t count = readInput(buffer, size);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

void clearScreen() {
  if (outputIsTerminal) std::cout << kClearSequence << std::flush;
}

void waitForKeyPress() {
  if (!inputIsTerminal) return;
  // The mode is on before the prompt shows, so that no key typed after the prompt is echoed.
  enterKeyMode();
  std::cout << kWaitPrompt << std::flush;
  readKeyPress();
  leaveKeyMode();
  std::cout << std::endl;
}

#endif
