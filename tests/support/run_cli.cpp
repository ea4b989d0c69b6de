// quirval-cli through the shell, stdout read from a pipe, stderr and input in files of the test's own folder.
#include "support/run_cli.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One fresh folder for the whole test process, under TMPDIR (or /tmp), removed at exit: a run
// never meets another's files, whatever else runs beside it. Each call removes its own files.
struct TestFolder {
  std::string path;
  TestFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/run-cli.XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TestFolder() {
    if (!path.empty()) rmdir(path.c_str());
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
};

}  // namespace

std::string newTestFile(const char* stem) {
  static TestFolder folder;
  if (folder.path.empty()) return {};
  std::string path = folder.path + "/" + stem + ".XXXXXX";
  const int file = mkstemp(path.data());
  if (file < 0) return {};
  close(file);
  return path;
}

namespace {

// A file in the test's folder holding text; an empty path when it cannot be made.
std::string temporaryFileWith(const std::string& text) {
  const std::string path = newTestFile("in");
  if (path.empty()) return {};
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

// The shell's command line: environment assignments, the program, its arguments, the redirections.
CliResult runCliThroughShell(const std::string& environment, const std::string& arguments,
                             const std::string& inputRedirection) {
  CliResult result;
  const std::string errPath = newTestFile("err");
  if (errPath.empty()) return result;
  const std::string command =
      environment + std::string(QUIRVAL_CLI_PATH) + " " + arguments + " 2>" + errPath + " " + inputRedirection;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = contentsOf(errPath);
  std::remove(errPath.c_str());
  return result;
}

}  // namespace

CliResult runCliRedirected(const std::string& arguments, const std::string& inputRedirection) {
  return runCliThroughShell("", arguments, inputRedirection);
}

CliResult runCli(const std::string& arguments) { return runCliRedirected(arguments, "</dev/null"); }

CliResult runCliWithInput(const std::string& arguments, const std::string& input) {
  const std::string inPath = temporaryFileWith(input);
  if (inPath.empty()) return {};
  CliResult result = runCliRedirected(arguments, "<" + inPath);
  std::remove(inPath.c_str());
  return result;
}

// A library preloaded into the program (faketime's, as a reproducibility check sets it) opens its
// files before main, on the lowest free descriptor: standard input, when that was closed. Without
// the preload, the program starts with it still closed.
CliResult runCliWithStandardInputClosed(const std::string& arguments) {
  return runCliThroughShell("LD_PRELOAD= ", arguments, "<&-");
}

ClosedPipeRun runCliIntoClosedPipe(const std::vector<std::string>& args, const std::string& input) {
  ClosedPipeRun run;
  const std::string inPath = temporaryFileWith(input);
  const std::string errPath = newTestFile("pipe-err");
  if (inPath.empty() || errPath.empty()) return run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  close(pipeEnds[0]);  // no reader, from before the program's first write
  std::vector<char*> argv{const_cast<char*>(QUIRVAL_CLI_PATH)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGPIPE, SIG_IGN);
    if (std::freopen(inPath.c_str(), "r", stdin) == nullptr) _exit(127);
    if (std::freopen(errPath.c_str(), "w", stderr) == nullptr) _exit(127);
    dup2(pipeEnds[1], 1);
    execv(QUIRVAL_CLI_PATH, argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  if (child > 0) waitpid(child, &run.waitStatus, 0);
  run.err = contentsOf(errPath);
  std::remove(errPath.c_str());
  std::remove(inPath.c_str());
  return run;
}
