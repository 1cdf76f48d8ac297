// Any bytes through the GBK conversion: never a crash, always valid UTF-8
// out, and a second round trip changes nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/gbk_codec.h"

namespace {

bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string utf8 = oriwen::GbkToUtf8(bytes);
  if (!IsValidUtf8(utf8)) std::abort();
  std::string gbk = oriwen::Utf8ToGbk(utf8);
  if (oriwen::Utf8ToGbk(oriwen::GbkToUtf8(gbk)) != gbk) std::abort();
  (void)oriwen::Utf8ToGbk(bytes);  // the input as (maybe broken) UTF-8
  return 0;
}
