// Runs ddhost as a program, the way a user does, and reads what it did: its
// exit code or signal, its stdout and stderr; with its standard output on a
// file, on a full device, closed or on a pipe whose reader went away.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"

namespace hostrun {

// A literal's bytes, NUL bytes inside it included (the closing one not).
template <std::size_t N>
inline std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// ddhost run with these arguments: its exit code and what it printed.
struct Ran {
  int code = -1;
  int signal = 0;  // the signal that ended it, if one did
  std::string out, err;
  size_t lines = 0;  // the lines on stdout
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last lines of a file (each with its newline) and how many it has,
// read a block at a time.
inline std::string ReadTail(const std::string& path, size_t last, size_t* lines) {
  std::ifstream in(path, std::ios::binary);
  std::string tail;
  char block[1 << 16];
  *lines = 0;
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const std::string_view read(block, static_cast<size_t>(in.gcount()));
    *lines += static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));
    tail += read;
    if (tail.size() > 2 * sizeof block) tail.erase(0, tail.size() - sizeof block);
  }
  size_t from = tail.size();
  for (size_t kept = 0; kept < last && from > 0; ++kept) {
    const size_t newline = from >= 2 ? tail.rfind('\n', from - 2) : std::string::npos;
    from = newline == std::string::npos ? 0 : newline + 1;
  }
  return tail.substr(from);
}

// Where ddhost's standard output goes.
enum class Stdout {
  kFile,         // a file, read back afterwards
  kFull,         // a device that is always full (/dev/full)
  kClosed,       // nowhere: the descriptor is closed
  kGone,         // a pipe whose reader went away
  kGoneIgnored,  // the same, with SIGPIPE ignored as ddhost is started
};

// How ddhost is run: with tail > 0, out keeps only the last tail lines of
// stdout (for a run that prints very many); in folder, when one is given;
// as program, when one is given, in ddhost's place (a shell that runs a
// command line naming ddhost, say).
struct How {
  size_t tail = 0;
  Stdout out = Stdout::kFile;
  std::string folder;
  std::string program;
};

inline Ran RunDdhost(const std::vector<std::string>& args, const How& how) {
  std::string outPath = testing::TempDir() + "ddhost-out-XXXXXX", errPath = testing::TempDir() + "ddhost-err-XXXXXX";
  const int out = mkstemp(outPath.data()), err = mkstemp(errPath.data());
  int pipeEnds[2] = {-1, -1};
  Ran ran;
  if (out < 0 || err < 0 || pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "cannot make the output files";
    return ran;
  }
  close(pipeEnds[0]);  // the reader is gone before anything is written
  std::vector<char*> argv{const_cast<char*>(how.program.empty() ? PALOMET_DDHOST_PATH : how.program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    switch (how.out) {
      case Stdout::kFile: dup2(out, STDOUT_FILENO); break;
      case Stdout::kFull: dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
      case Stdout::kClosed: close(STDOUT_FILENO); break;
      case Stdout::kGone:
      case Stdout::kGoneIgnored: dup2(pipeEnds[1], STDOUT_FILENO); break;
    }
    signal(SIGPIPE, how.out == Stdout::kGoneIgnored ? SIG_IGN : SIG_DFL);
    dup2(err, STDERR_FILENO);
    if (!how.folder.empty() && chdir(how.folder.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out);
  close(err);
  close(pipeEnds[1]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) ran.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ran.signal = WTERMSIG(status);
  }
  if (how.tail > 0) {
    ran.out = ReadTail(outPath, how.tail, &ran.lines);
  } else {
    ran.out = ReadFile(outPath);
    ran.lines = static_cast<size_t>(std::count(ran.out.begin(), ran.out.end(), '\n'));
  }
  ran.err = ReadFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return ran;
}

inline Ran RunDdhost(const std::vector<std::string>& args) { return RunDdhost(args, How{}); }

// A script file holding text.
inline std::string WriteScript(const std::string& text) {
  std::string path = testing::TempDir() + "ddhost-script-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return "";
  close(fd);
  std::ofstream(path) << text;
  return path;
}

inline std::string Joined(const std::vector<std::string>& args) {
  std::string text = "ddhost";
  for (const auto& a : args) text += " '" + a + "'";
  return text;
}

inline std::vector<standin::Json> JsonLines(const std::string& out) {
  std::vector<standin::Json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(standin::Json::parse(line));
  return lines;
}

}  // namespace hostrun
