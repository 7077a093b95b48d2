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

#include <algorithm>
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

int readConsoleEvent(ConsoleKeyEvent& event) {
  INPUT_RECORD record{};
  DWORD read = 0;
  if (ReadConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read) == 0 || read != 1)
    return -1;
  switch (record.EventType) {
    case KEY_EVENT:
      break;
    case MOUSE_EVENT:
      event.kind = ConsoleEventKind::mouse;
      return 1;
    case WINDOW_BUFFER_SIZE_EVENT:
      event.kind = ConsoleEventKind::bufferSize;
      return 1;
    case MENU_EVENT:
      event.kind = ConsoleEventKind::menu;
      return 1;
    default:
      event.kind = ConsoleEventKind::focus;
      return 1;
  }
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  event.kind = ConsoleEventKind::key;
  event.keyDown = key.bKeyDown != 0;
  event.unit = static_cast<char16_t>(key.uChar.UnicodeChar);
  event.virtualKey = key.wVirtualKeyCode;
  return 1;
}

constexpr WindowsCalls kSystemCalls{readFile, writeFile, readConsole, writeConsole,
                                    readConsoleEvent};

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

// The console window's columns and rows, 80 by 25 where it tells none.
COORD consoleWindowSize() {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &screen) == 0) return {80, 25};
  return {static_cast<SHORT>(screen.srWindow.Right - screen.srWindow.Left + 1),
          static_cast<SHORT>(screen.srWindow.Bottom - screen.srWindow.Top + 1)};
}

}  // namespace

void setCompletion(CompletionCandidates candidates) { completion = std::move(candidates); }

bool tabCompletes() { return inputIsConsole && outputIsConsole; }

std::size_t readStandardInput(char* buffer, std::size_t size) {
  // Tab completes on the console, below the prompt that waits, which is written again after a
  // list.
  if (inputIsConsole && outputIsConsole) {
    const COORD window = consoleWindowSize();
    consoleInput.completeWith(completion, std::string(pendingOutput()),
                              static_cast<std::size_t>(std::max<SHORT>(window.X, 1)),
                              static_cast<std::size_t>(std::max<SHORT>(window.Y, 1)));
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
  if (!inputIsConsole || consoleInput.ended()) return;
  writePrompt(kWaitPrompt);
  std::cout.flush();
  if (!std::cout) return;
  // The key's events themselves, not _getwch: it gives 0xE0 both for "à" and before an
  // arrow's code, and so cannot tell one key from the start of another.
  waitForConsoleKey(kSystemCalls);
  writeWholeLine("\n");
}
