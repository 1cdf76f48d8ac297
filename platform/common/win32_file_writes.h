#pragma once
// Writing to files on Windows, shared by the settings store and the take
// files.
#include <windows.h>

#include <cstddef>

namespace oriwen {

// Writes the whole buffer to an open file at its current position, in
// pieces of at most 1 MiB (WriteFile counts in a DWORD and may write less
// than asked); false at the first failed or empty write.
bool WriteWholeBuffer(HANDLE file, const void* data, std::size_t size);

}  // namespace oriwen
