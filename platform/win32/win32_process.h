#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/process_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

class Win32Process : public ProcessPort {
 public:
  TokenHandle OpenSingleInstanceToken(std::string_view name) override;
  TokenHandle CreateSingleInstanceToken(std::string_view name) override;
  void CloseToken(TokenHandle token) override;
  int OsMajorVersion() override;
  std::string ProgramDirectory() override;
  std::string ProgramFile() override;
  void EndProcess(int exitCode) override;
  void EndMessageLoop() override;
  bool StartProgram(std::string_view file) override;

 private:
  TokenHandle Keep(HANDLE handle);
  std::map<TokenHandle, HANDLE> handles_;
  TokenHandle next_ = 1;
};

}  // namespace oriwen::win32
