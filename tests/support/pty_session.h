// Test support: a program run on a pseudo-terminal, typed at and read like an operator would.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

// How the program is started.
struct PtyStart {
  // As a job of a shell the program runs in a process group of its own, below a parent in the
  // same session, so that stop signals from the terminal take effect as they do in a shell.
  bool asShellJob = false;
  // The program starts with the terminal signals in their default actions, but for these,
  // ignored as under nohup or in a background job.
  std::vector<int> ignoredSignals;
  // Standard output sent to this file instead of the terminal, which standard input stays
  // on. The file takes at most `outputFileSizeLimit` bytes (0: no limit), with SIGXFSZ
  // ignored, so that a write past the limit fails.
  std::string outputFile;
  std::size_t outputFileSizeLimit = 0;
  // Standard input a pipe that type() writes to, instead of the terminal, which standard
  // output stays on.
  bool inputThroughAPipe = false;
  // "NAME=value" settings added to the program's environment.
  std::vector<std::string> environment;
};

class PtySession {
 public:
  explicit PtySession(const std::string& path, const PtyStart& start = PtyStart());
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types `keys` as if at the keyboard.
  void type(const std::string& keys) const;

  // Reads until `text` appears in what the program wrote after the previous text waited for;
  // false on time-out or when the program has closed the terminal first.
  bool readUntil(const std::string& text,
                 std::chrono::milliseconds timeLimit = std::chrono::milliseconds(5000));

  // Reads what the program writes until it has written nothing for `quiet`, or has closed
  // the terminal; the next text waited for is looked for after all of it.
  void readAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(200));

  // Everything the program has written so far, with the terminal's line ends ("\r\n").
  const std::string& screen() const { return screen_; }

  // The terminal's current mode.
  termios mode() const;
  void setMode(const termios& mode) const;

  pid_t pid() const { return program_; }

  // Gives the terminal `columns` columns, as a window resized.
  void resize(unsigned short columns) const;

  // Closes our side of the terminal, as a hang-up does.
  void hangUp();

  // Waits for the program to end; its wait status, or -1 on time-out.
  int waitForEnd(std::chrono::milliseconds timeLimit = std::chrono::milliseconds(5000));

  // Waits until the program is stopped; false on time-out.
  bool waitForStop(std::chrono::milliseconds timeLimit = std::chrono::milliseconds(5000)) const;

 private:
  int master_ = -1;
  int input_ = -1;      // where type() writes: the terminal, or the input pipe
  pid_t child_ = -1;    // the process we wait for
  pid_t program_ = -1;  // the program itself: the child, or the shell job below it
  bool reaped_ = false;
  std::string screen_;
  std::size_t seen_ = 0;  // where the previous text waited for ended
};
