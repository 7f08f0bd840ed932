// A FILE* that writes into memory, for code that prints to a stream.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"

namespace platform::testing {

class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&buf_, &size_)) {}
  ~MemoryFile() {
    if (file_) std::fclose(file_);
    std::free(buf_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(buf_, size_);
  }
  std::vector<std::string> lines() { return splitLines(text()); }

 private:
  char* buf_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace platform::testing
