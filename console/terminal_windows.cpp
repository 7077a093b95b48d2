// The terminal layer on the Windows console.
//
// Escape sequences written: those of console/terminal_texts.h, once the console's
// escape-sequence mode is on; without it the console API clears the screen.
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <iostream>

#include "console/terminal.h"
#include "console/terminal_texts.h"
#include "console/write_whole.h"
#include "output/output.h"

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
    writePrompt(kClearSequence);
    std::cout.flush();
  } else {
    clearThroughConsoleApi();
  }
}

bool outputIsTerminal() { return outputIsConsole; }

std::size_t readStandardInput(char* buffer, std::size_t size) {
  // Windows has no cheap way to ask a console or pipe whether input is ready: flush always.
  std::cout.flush();
  if (!std::cout) return 0;
  const int count = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

int writeStandardOutput(const char* bytes, std::size_t size) {
  return writeWhole(bytes, size, [](const char* from, std::size_t count) {
    // _write takes an unsigned count and answers an int one.
    return _write(1, from, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
  });
}

void waitForKeyPress() {
  if (!inputIsConsole) return;
  writePrompt(kWaitPrompt);
  std::cout.flush();
  if (!std::cout) return;
  // _getch reads a key without echo; an extended key such as an arrow sends 0 or 0xE0 first.
  const int key = _getch();
  if (key == 0 || key == 0xE0) _getch();
  writeLine("");
}
