// Test support: runs a program with its standard input fed from a string and its standard
// output and error collected, ending it when it overruns a time limit.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ProgramRun {
  std::string output;
  std::vector<std::string> writes;  // the output write by write, when asked for
  std::string errors;
  std::size_t inputTaken = 0;  // bytes of `input` the program's input pipe took
  std::string inputUnread;     // what the pipe still held at the end, with `closeOutputAtPause`
  int exitStatus = -1;         // when it exited
  int endingSignal = 0;        // when a signal ended it
  bool overran = false;        // it was killed at the time limit
};

struct ProgramRunOptions {
  std::string input;
  std::string inputFile;   // standard input is this file instead of `input`
  std::string outputFile;  // standard output goes to this file instead of being collected
  // Standard output is a socket that keeps each write apart (of at most 64 KiB), and `writes`
  // lists them.
  bool collectWrites = false;
  // Bytes the program may write to `outputFile`; 0: no limit. It starts with SIGXFSZ ignored,
  // so that a write past the limit fails instead of ending the program.
  std::size_t outputFileSizeLimit = 0;
  std::chrono::milliseconds timeLimit{10000};
  std::size_t addressSpaceLimit = 0;  // bytes of virtual memory the program may have; 0: no limit
  // The program's ends of its input and output pipes are non-blocking, as a parent sharing
  // them may make them.
  bool nonBlockingPipes = false;
  std::chrono::milliseconds pauseBeforeEachRead{0};  // a slow reader of the output
  // A slow typist: the input is written in pieces of at most `inputPieceSize` bytes (0: as
  // much as the pipe takes), with `pauseBeforeEachWrite` before each.
  std::size_t inputPieceSize = 0;
  std::chrono::milliseconds pauseBeforeEachWrite{0};
  // Output bytes read before the output is closed, as `head -c` does; 0: all of them.
  std::size_t outputReadLimit = 0;
  bool pipeSignalIgnored = false;  // the program starts with SIGPIPE ignored
  // For the program with wait pauses (support/wait_point_pauses.cpp): it is paused at this
  // point, and the input is held back until it has paused there; then the output is closed,
  // and only then is the input written, whose first byte ends the pause.
  std::string closeOutputAtPause;
};

ProgramRun runProgram(const std::string& path, const ProgramRunOptions& options);
