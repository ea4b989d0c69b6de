// quirval-cli through the shell, stdout read from a pipe, stderr from a temporary file.
#include "support/run_cli.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Runs the program in a child process and collects its status and output. runCli and
// runCliWithInput go through runCliRedirected, which uses a shell, while runCliIntoClosedPipe
// forks and execs directly to control descriptors and signals itself. Error text goes to a file,
// so the parent never has two pipes to drain at once.
std::string contentsOf(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary file holding text; an empty path when it cannot be made.
std::string temporaryFileWith(const std::string& text) {
  char path[] = "/tmp/quirval-cli-in-XXXXXX";
  const int file = mkstemp(path);
  if (file < 0) return {};
  close(file);
  std::ofstream out(path, std::ios::binary);
  out << text;
  // The stream is flushed and closed as the function returns, before the caller can use the path.
  return path;
}

}  // namespace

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
  // Reading to the end before pclose keeps the program from blocking on a full pipe.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  // The status is that of the shell popen started; -1 means it did not exit normally.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = contentsOf(errPath);
  std::remove(errPath);
  return result;
}

CliResult runCli(const std::string& arguments) { return runCliRedirected(arguments, "</dev/null"); }

CliResult runCliWithInput(const std::string& arguments, const std::string& input) {
  const std::string inPath = temporaryFileWith(input);
  if (inPath.empty()) return {};
  CliResult result = runCliRedirected(arguments, "<" + inPath);
  std::remove(inPath.c_str());
  return result;
}

ClosedPipeRun runCliIntoClosedPipe(const std::vector<std::string>& args, const std::string& input) {
  ClosedPipeRun run;
  const std::string inPath = temporaryFileWith(input);
  char errPath[] = "/tmp/quirval-cli-pipe-XXXXXX";
  const int errFile = mkstemp(errPath);
  int pipeEnds[2];
  if (inPath.empty() || errFile < 0 || pipe(pipeEnds) != 0) return run;
  close(pipeEnds[0]);  // no reader, from before the program's first write
  std::vector<char*> argv{const_cast<char*>(QUIRVAL_CLI_PATH)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // execv needs the closing null; the other pointers refer to strings in args, which outlive the
  // call.
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // An ignored signal stays ignored across execv, so the program sees a failed write instead of
    // being killed.
    std::signal(SIGPIPE, SIG_IGN);
    if (std::freopen(inPath.c_str(), "r", stdin) == nullptr) _exit(127);
    dup2(pipeEnds[1], 1);
    dup2(errFile, 2);
    execv(QUIRVAL_CLI_PATH, argv.data());
    // Reached only when execv fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
  }
  close(pipeEnds[1]);
  // If fork fails there is nothing to wait for, and waitStatus stays -1.
  if (child > 0) waitpid(child, &run.waitStatus, 0);
  close(errFile);
  run.err = contentsOf(errPath);
  unlink(errPath);
  std::remove(inPath.c_str());
  return run;
}
