#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/headless/machine.h"
#include "platform/process_port.h"

namespace oriwen::headless {

class HeadlessProcess : public ProcessPort {
 public:
  HeadlessProcess(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  TokenHandle OpenSingleInstanceToken(std::string_view name) override;
  TokenHandle CreateSingleInstanceToken(std::string_view name) override;
  void CloseToken(TokenHandle token) override;
  int OsMajorVersion() override { return machine_.osMajorVersion; }
  std::string ProgramDirectory() override { return machine_.programDirectory; }
  std::string ProgramFile() override;
  void EndProcess(int exitCode) override;
  bool StartProgram(std::string_view file) override;
  void EndMessageLoop() override { loopEnded = true; }
  bool loopEnded = false;

  bool ended = false;
  int exitCode = 0;

 private:
  Machine& machine_;
  EffectSink& sink_;
  std::map<TokenHandle, std::string> tokens_;  // handle -> name; opened handles too
  std::set<TokenHandle> created_;
  TokenHandle next_ = 1;
};

}  // namespace oriwen::headless
