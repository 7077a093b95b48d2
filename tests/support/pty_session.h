// Test support: a program run on a pseudo-terminal, typed at and read like an operator would.
//
// Everything the test gives the terminal (its mode, its size) is set before the program starts,
// and what the test compares against is what it gave: the program may change the terminal at
// any moment after it starts. Every wait waits for what the program writes or does, within a
// time limit generous enough for a machine busy with other work, and the program's output is
// read whenever the session waits or types, so that neither side blocks the other.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// How long a session waits for the program before it gives up: long enough for a busy machine,
// where the program may not run for seconds.
inline constexpr std::chrono::milliseconds kPatience{30000};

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
  // The terminal's mode when the program starts: a new terminal's, changed by this.
  std::function<void(termios&)> changeMode;
  // The terminal's size when the program starts.
  unsigned short columns = 80;
  unsigned short rows = 24;
};

// A terminal's mode as `stty -g` tells it: every flag and character, to compare two modes by.
std::string modeOf(const termios& mode);

class PtySession {
 public:
  explicit PtySession(const std::string& path, const PtyStart& start = PtyStart());
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types `keys` as if at the keyboard, reading what the program writes meanwhile; throws when
  // the program takes none of what is left within `timeLimit`.
  void type(const std::string& keys, std::chrono::milliseconds timeLimit = kPatience);

  // Reads until `text` appears in what the program wrote after the previous text waited for;
  // false on time-out or when the program has closed the terminal first.
  bool readUntil(const std::string& text, std::chrono::milliseconds timeLimit = kPatience);

  // Reads until the program writes anything not read yet; false on time-out or when the
  // program has closed the terminal.
  bool readMore(std::chrono::milliseconds timeLimit = kPatience);

  // Everything the program has written so far, with the terminal's line ends ("\r\n").
  const std::string& screen() const { return screen_; }

  // The terminal's mode as the program started with it, and its mode now.
  const termios& startMode() const { return startMode_; }
  termios mode() const;

  pid_t pid() const { return program_; }

  // Gives the terminal `columns` columns, as a window resized.
  void resize(unsigned short columns) const;

  // Closes our side of the terminal, as a hang-up does, with the program stopped until the
  // hang-up is whole.
  void hangUp();

  // Waits for the program to end, then reads the rest of what it wrote: its wait status, or -1
  // on time-out.
  int waitForEnd(std::chrono::milliseconds timeLimit = kPatience);

  // Waits until the program is stopped; false on time-out.
  bool waitForStop(std::chrono::milliseconds timeLimit = kPatience) const;

  // Writes `mark` on the terminal as a program of its own would: the terminal hands it on
  // after all it took before, so that, once readUntil() finds it, what precedes it on the
  // screen is all the program had written. Meant for a program that writes nothing meanwhile,
  // as one stopped.
  void writeMark(const std::string& mark) const;

 private:
  // Waits until the terminal has something, or says it is closed, and reads it into screen():
  // false on time-out or once it is closed.
  bool readWithin(std::chrono::steady_clock::time_point deadline);
  void readAvailable();
  // Whether the terminal has no program left to read from, or we hung it up.
  bool closed() const { return programClosed_; }

  int master_ = -1;
  int input_ = -1;      // where type() writes: the terminal, or the input pipe
  pid_t child_ = -1;    // the process we wait for
  pid_t program_ = -1;  // the program itself: the child, or the shell job below it
  bool reaped_ = false;
  bool programClosed_ = false;
  termios startMode_{};
  std::string screen_;
  std::size_t seen_ = 0;  // where the previous text waited for ended
};
