// A 64-bit hash: enough to tell whether a file's content changed, not for security.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace assets {

class Hash64 {
 public:
  // Eight bytes a step with MurmurHash64A's mix, the rest FNV-1a's byte by byte: a picture's
  // pixels are most of what is hashed, and a byte a step took 7 % of the generator's time.
  Hash64& add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t k;
      std::memcpy(&k, p + i, 8);
      k *= kMix;
      k ^= k >> 47;
      k *= kMix;
      h_ ^= k;
      h_ *= kMix;
    }
    for (; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
    return *this;
  }
  Hash64& add(std::string_view s) { return add(s.data(), s.size()); }
  std::uint64_t value() const { return h_; }

 private:
  static constexpr std::uint64_t kMix = 0xc6a4a7935bd1e995ull;
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace assets
