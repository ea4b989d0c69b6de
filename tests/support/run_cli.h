// Runs quirval-cli as a separate process and captures what it prints.
#pragma once

#include <string>

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// arguments are passed to the shell as they stand; quote them there if needed.
CliResult runCli(const std::string& arguments);

// The same with input fed to its standard input (from a temporary file).
CliResult runCliWithInput(const std::string& arguments, const std::string& input);

// The same with standard input given by a shell redirection such as "</dev/null" or "<&-".
CliResult runCliRedirected(const std::string& arguments, const std::string& inputRedirection);
