// The terminal layer on the Windows console.
//
// Escape sequences written: those of console/terminal_texts.h, once the console's
// escape-sequence mode is on; without it the console API clears the screen.
//
// The console is read and written in UTF-16, whatever its code pages, which stay as they are;
// pipes and files are read in binary and written in the C runtime's text mode
// (terminal/windows_io.h).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <iostream>
#include <string>
#include <utility>

#include "output/output.h"
#include "terminal/terminal.h"
#include "terminal/terminal_texts.h"
#include "terminal/windows_io.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the console's units are UTF-16");

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

const bool outputIsConsole = isConsole(STD_OUTPUT_HANDLE);
const bool inputIsConsole = isConsole(STD_INPUT_HANDLE);

int readFile(char* bytes, unsigned size) { return _read(0, bytes, size); }
int writeFile(const char* bytes, unsigned size) { return _write(1, bytes, size); }

long readConsole(char16_t* units, unsigned long room, unsigned long initial, bool wakeOnTab) {
  CONSOLE_READCONSOLE_CONTROL control{};
  control.nLength = sizeof control;
  control.nInitialChars = initial;
  control.dwCtrlWakeupMask = wakeOnTab ? 1UL << '\t' : 0;
  DWORD read = 0;
  if (ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), units, room, &read, &control) == 0) {
    errno = EIO;
    return -1;
  }
  return static_cast<long>(read);
}

long writeConsole(const char16_t* units, unsigned long count) {
  DWORD written = 0;
  if (WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), units, count, &written, nullptr) == 0) {
    errno = EIO;
    return -1;
  }
  return static_cast<long>(written);
}

static_assert(KEY_EVENT == kKeyEventType, "the console's key events are told by their type");

int readConsoleEvent(ConsoleInputRecord& event) {
  INPUT_RECORD record{};
  DWORD read = 0;
  if (ReadConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read) == 0 || read != 1)
    return -1;
  event = {record.EventType, false, 0, 0};
  if (record.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    event.keyDown = key.bKeyDown != 0;
    event.unit = static_cast<char16_t>(key.uChar.UnicodeChar);
    event.virtualKey = key.wVirtualKeyCode;
  }
  return 1;
}

int consoleWindow(ConsoleWindow& window) {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &screen) == 0) return -1;
  window = {screen.srWindow.Left, screen.srWindow.Top, screen.srWindow.Right,
            screen.srWindow.Bottom};
  return 1;
}

constexpr WindowsCalls kSystemCalls{readFile,     writeFile,        readConsole,
                                    writeConsole, readConsoleEvent, consoleWindow};

// A file or pipe is read in binary from the start: the C runtime's text mode would end the
// input at a 0x1A byte.
struct BinaryFileInput : FileInput {
  BinaryFileInput() {
    if (!inputIsConsole) _setmode(0, _O_BINARY);
  }
};

BinaryFileInput fileInput;
ConsoleInput consoleInput;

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
    writePrompt(kClearSequence);
    std::cout.flush();
  } else {
    clearThroughConsoleApi();
  }
}

namespace {

// The console's output mode when the run began, which clearing the screen changes.
DWORD ownOutputMode = 0;
std::atomic<bool> outputModeSaved{false};

// Ctrl-C, Ctrl-Break and the console's closing end the program, after the mode is given back.
BOOL WINAPI onConsoleControl(DWORD /*event*/) {
  endTerminalSession();
  return FALSE;
}

}  // namespace

void beginTerminalSession() {
  if (!outputIsConsole) return;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &ownOutputMode) == 0) return;
  outputModeSaved = true;
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void endTerminalSession() {
  if (outputModeSaved.exchange(false))
    SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), ownOutputMode);
}

bool outputIsTerminal() { return outputIsConsole; }

namespace {

CompletionCandidates completion;

}  // namespace

void setCompletion(CompletionCandidates candidates) { completion = std::move(candidates); }

bool tabCompletes() { return inputIsConsole && outputIsConsole; }

std::size_t readStandardInput(char* buffer, std::size_t size) {
  // Tab completes on the console, below the prompt that waits, which is written again after a
  // list.
  if (inputIsConsole && outputIsConsole) {
    consoleInput.completeWith(completion, std::string(pendingOutput()));
  }
  // Windows has no cheap way to ask a console or pipe whether input is ready: flush always.
  std::cout.flush();
  if (!std::cout) return 0;
  return inputIsConsole ? consoleInput.read(buffer, size, kSystemCalls)
                        : fileInput.read(buffer, size, kSystemCalls);
}

int writeStandardOutput(const char* bytes, std::size_t size) {
  return outputIsConsole ? writeToConsole(bytes, size, kSystemCalls)
                         : writeToFile(bytes, size, kSystemCalls);
}

namespace {

// The whole piece is written by the first write, or fails there.
std::ptrdiff_t writeSomeOfStandardOutput(int /*descriptor*/, const void* bytes, std::size_t size) {
  const int error = writeStandardOutput(static_cast<const char*>(bytes), size);
  if (error == 0) return static_cast<std::ptrdiff_t>(size);
  errno = error;
  return -1;
}

int writeRestOfStandardOutput(const char* /*bytes*/, std::size_t /*size*/,
                              std::ptrdiff_t /*firstAnswer*/) {
  return errno;
}

}  // namespace

OutputBuffer::Writer standardOutputWriter() {
  return {writeSomeOfStandardOutput, 1, writeRestOfStandardOutput};
}

void waitForKeyPress() {
  if (!inputIsConsole) return;
  const auto showPrompt = [] {
    writePrompt(kWaitPrompt);
    std::cout.flush();
    return static_cast<bool>(std::cout);
  };
  // The key's events themselves, not _getwch: it gives 0xE0 both for "à" and before an
  // arrow's code, and so cannot tell one key from the start of another.
  if (consoleInput.waitForKey(showPrompt, kSystemCalls)) writeWholeLine("\n");
}
