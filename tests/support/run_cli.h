// Runs quirval-cli as a separate process and captures what it prints; its files stay in the test's own folder.
#pragma once

#include <string>
#include <vector>

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A new empty file named after stem in the test process's own fresh folder, which is removed at exit
// (the caller removes its file); an empty path when it cannot be made.
std::string newTestFile(const char* stem);

// arguments are passed to the shell as they stand; quote them there if needed.
CliResult runCli(const std::string& arguments);

// The same with input fed to its standard input (from a temporary file).
CliResult runCliWithInput(const std::string& arguments, const std::string& input);

// The same with standard input given by a shell redirection such as "</dev/null" or "0>/dev/null".
CliResult runCliRedirected(const std::string& arguments, const std::string& inputRedirection);

// The same with standard input closed when the program starts: nothing preloaded (LD_PRELOAD) may
// take its descriptor first.
CliResult runCliWithStandardInputClosed(const std::string& arguments);

// How quirval-cli ended when its standard output was a pipe without a reader.
struct ClosedPipeRun {
  int waitStatus = -1;  // as waitpid gives it
  std::string err;
};

// Runs quirval-cli with args (no shell), input on its standard input and its standard output a pipe
// whose reading end is closed before the program starts, so that its first write finds no reader.
// The program starts with SIGPIPE ignored, as some launchers leave it.
ClosedPipeRun runCliIntoClosedPipe(const std::vector<std::string>& args, const std::string& input);
