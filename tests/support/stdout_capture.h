// Test support: collects what the code under test writes to std::cout while it lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

class StdoutCapture {
 public:
  StdoutCapture() : saved_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~StdoutCapture() { std::cout.rdbuf(saved_); }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // Everything written since the last take, then forgets it.
  std::string take() {
    std::string text = buffer_.str();
    buffer_.str({});
    return text;
  }

  // The same, split at line ends; every line must be ended.
  std::vector<std::string> takeLines() {
    std::vector<std::string> lines;
    std::istringstream text(take());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::ostringstream buffer_;
  std::streambuf* saved_;
};
