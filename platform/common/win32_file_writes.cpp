#include "platform/common/win32_file_writes.h"

#include <algorithm>

namespace oriwen {

bool WriteWholeBuffer(HANDLE file, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    auto piece = static_cast<DWORD>(std::min<std::size_t>(size - done, std::size_t{1} << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace oriwen
