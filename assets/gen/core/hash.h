// A 64-bit FNV-1a hash: enough to tell whether a file's content changed, not for security.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace assets {

class Hash64 {
 public:
  Hash64& add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
    return *this;
  }
  Hash64& add(std::string_view s) { return add(s.data(), s.size()); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace assets
