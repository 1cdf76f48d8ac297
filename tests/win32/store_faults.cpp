// store-faults.exe: the settings store on a file that another program holds
// open, run under Wine. A file held without delete sharing cannot be
// replaced and is rewritten in place; one held against writing is not
// written and the failure says why; a copy left by a killed save is put
// back. No other file may be left in the directory on any of these paths.
// Prints a line per check; exit code 0 when all hold.
#include <windows.h>
#undef WriteProfileString

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/profile_file_store.h"

namespace {
namespace fs = std::filesystem;

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s - %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the settings file is all the directory holds.
bool OnlyTheFile(const fs::path& dir) {
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path().filename());
  for (const auto& e : entries) std::printf("       in the directory: %ls\n", e.c_str());
  return entries.size() == 1 && entries[0] == fs::path(L"电子琴设置.ini");
}

HANDLE Hold(const fs::path& file, DWORD sharing) {
  return CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int main() {
  using namespace oriwen;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const fs::path dir = fs::path(temp) / L"oriwen-store-faults";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path file = dir / L"电子琴设置.ini";
  std::u8string dirName = dir.u8string();
  const std::string path = std::string(dirName.begin(), dirName.end()) + "\\电子琴设置.ini";

  Put(file, "[s]\r\nk=1\r\n");
  HANDLE holder = Hold(file, FILE_SHARE_READ | FILE_SHARE_WRITE);
  Check(holder != INVALID_HANDLE_VALUE, "another handle holds the file without delete sharing");
  ProfileFileStore store;
  Check(store.WriteProfileString("s", "k", "2", path), "the save writes the file in place");
  CloseHandle(holder);
  Check(Read(file) == "[s]\r\nk=2\r\n", "the file holds the new value");
  Check(OnlyTheFile(dir), "no temporary file, copy or rf*.tmp is left");

  holder = Hold(file, FILE_SHARE_READ);
  Check(!store.WriteProfileString("s", "k", "3", path),
        "a file locked against writing is not saved");
  CloseHandle(holder);
  Check(Read(file) == "[s]\r\nk=2\r\n", "and stays as it was");
  auto failed = store.TakeWriteFailures();
  Check(failed.size() == 1 && failed[0].reason.find("占用") != std::string::npos &&
            failed[0].path.find("电子琴设置.ini") != std::string::npos,
        "the failure names the file and says it is in use");
  Check(OnlyTheFile(dir), "and no other file is left");

  Put(file, "[s]\r\nk=");  // torn by a killed save
  Put(dir / fs::u8path(SaveCopyName("电子琴设置.ini")), "[s]\r\nk=2\r\n");
  ProfileFileStore nextStart;
  Check(nextStart.ReadProfileString("s", "k", "", path, 10240) == "2",
        "the copy a killed save left is put back at the next start");
  Check(OnlyTheFile(dir), "and removed");

  fs::remove_all(dir, ec);
  return failures == 0 ? 0 : 1;
}
