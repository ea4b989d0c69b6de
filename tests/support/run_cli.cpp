// quirval-cli through the shell, stdout read from a pipe, stderr from a temporary file.
#include "support/run_cli.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

CliResult runCliRedirected(const std::string& arguments, const std::string& inputRedirection) {
  CliResult result;
  char errPath[] = "/tmp/quirval-cli-err-XXXXXX";
  const int errFile = mkstemp(errPath);
  if (errFile < 0) return result;
  close(errFile);
  const std::string command =
      std::string(QUIRVAL_CLI_PATH) + " " + arguments + " 2>" + errPath + " " + inputRedirection;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  std::remove(errPath);
  return result;
}

CliResult runCli(const std::string& arguments) { return runCliRedirected(arguments, "</dev/null"); }

CliResult runCliWithInput(const std::string& arguments, const std::string& input) {
  char inPath[] = "/tmp/quirval-cli-in-XXXXXX";
  const int inFile = mkstemp(inPath);
  if (inFile < 0) return {};
  close(inFile);
  {
    std::ofstream in(inPath, std::ios::binary);
    in << input;
  }
  CliResult result = runCliRedirected(arguments, std::string("<") + inPath);
  std::remove(inPath);
  return result;
}
