#include <cstdio>

#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (!line.run) {
    std::fputs(line.message.c_str(), line.exitCode == 0 ? stdout : stderr);
    return line.exitCode;
  }
  return StartUp(nullptr, line.screen, line.pace);
}
