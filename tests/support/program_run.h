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
  int exitStatus = -1;   // when it exited
  int endingSignal = 0;  // when a signal ended it
  bool overran = false;  // it was killed at the time limit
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
};

ProgramRun runProgram(const std::string& path, const ProgramRunOptions& options);
