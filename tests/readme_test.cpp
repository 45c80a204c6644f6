// README.md shows what ddhost prints as ddhost prints it: every command line
// it shows with its output is run here as a user would run it, from the root
// of the source tree, and what it prints compared with what is shown.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ddhost_runner.h"

namespace {

using namespace hostrun;

// One command line a terminal session of the README shows, and the lines
// shown as what it prints.
struct Shown {
  std::string command;
  std::vector<std::string> lines;
};

// The terminal sessions of a README: the fenced blocks whose first line
// begins with "$ ". Each "$ " line is a command, continued on the next line
// while it ends in a backslash, which the shell then reads as a line's
// continuation; the lines after it, up to the next one, what it prints.
std::vector<Shown> Sessions(const std::string& readme) {
  std::vector<Shown> shown;
  std::istringstream in(readme);
  bool fenced = false, first = false, session = false, continued = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      first = fenced;
      continued = false;
      continue;
    }
    if (first) session = line.rfind("$ ", 0) == 0;
    first = false;
    if (!fenced || !session) continue;
    const bool command = continued || line.rfind("$ ", 0) == 0;
    if (!command) {
      shown.back().lines.push_back(line);
      continue;
    }
    if (!continued) shown.push_back({"", {}});
    continued = !line.empty() && line.back() == '\\';
    shown.back().command += continued ? line + "\n" : line;
  }
  for (Shown& s : shown) s.command.erase(0, 2);
  return shown;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether the lines shown are those printed. A line "..." stands for lines
// left out: the lines shown before the first are the first printed, those
// after the last the last printed, and those between two stand in that
// order in between.
bool AsPrinted(const std::vector<std::string>& shown, const std::vector<std::string>& printed) {
  std::vector<std::vector<std::string>> runs(1);
  for (const auto& line : shown) {
    if (line == "...")
      runs.emplace_back();
    else
      runs.back().push_back(line);
  }
  if (runs.size() == 1) return shown == printed;
  const auto& head = runs.front();
  const auto& tail = runs.back();
  if (head.size() + tail.size() > printed.size() || !std::equal(head.begin(), head.end(), printed.begin()) ||
      !std::equal(tail.begin(), tail.end(), printed.end() - static_cast<long>(tail.size())))
    return false;
  auto from = printed.begin() + static_cast<long>(head.size());
  const auto end = printed.end() - static_cast<long>(tail.size());
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    from = std::search(from, end, runs[i].begin(), runs[i].end());
    if (from == end) return false;
    from += static_cast<long>(runs[i].size());
  }
  return true;
}

// The README shows the build's folder, where ServerPath points, as this
// one.
constexpr std::string_view kShownBuild = "/home/you/palomet/build";

// What ddhost printed, with this build's folder written as the README shows
// it. The search goes on after each folder written, never inside it: the
// shown folder may hold this one (a build in /build, say).
std::string AsShown(std::string printed, std::string_view build) {
  if (build.empty()) return printed;
  for (size_t at = printed.find(build); at != std::string::npos; at = printed.find(build, at)) {
    printed.replace(at, build.size(), kShownBuild);
    at += kShownBuild.size();
  }
  return printed;
}

// The comparison of shown lines with printed ones, on lines a, b, c, d
// printed.
TEST(Readme, ShownLinesMatchPrintedOnesInOrder) {
  const std::vector<std::string> printed = {"a", "b", "c", "d"};
  const struct {
    std::vector<std::string> shown;
    bool matches;
  } cases[] = {
      {{"a", "b", "c", "d"}, true},
      {{"a", "b", "c"}, false},  // without "...", every line is shown
      {{"a", "...", "d"}, true},
      {{"...", "d"}, true},
      {{"a", "..."}, true},
      {{"...", "b", "..."}, true},
      {{"...", "b", "...", "c", "..."}, true},
      {{"a", "...", "x", "...", "d"}, false},  // a middle line printed nowhere
      {{"...", "x", "..."}, false},
      {{"...", "c", "...", "b", "..."}, false},  // out of order
      {{"b", "..."}, false},                     // the head is the first printed
      {{"...", "c"}, false},                     // the tail is the last printed
      {{"a", "b", "...", "b", "c", "d"}, false},  // head and tail may not share a line
      {{"...", "a", "b", "c", "d", "..."}, true},
      {{"...", "a", "b", "c", "d", "e", "..."}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AsPrinted(c.shown, printed), c.matches) << testing::PrintToString(c.shown);
}

// The build folder written as the README shows it, wherever the build is:
// in a folder whose path the shown one ends with too.
TEST(Readme, TheBuildFolderIsWrittenAsShown) {
  const struct {
    const char* build;
    const char* printed;
    const char* shown;
  } cases[] = {
      {"/srv/x/build", "ServerPath: /srv/x/build\n", "ServerPath: /home/you/palomet/build\n"},
      {"/build", "ServerPath: /build\n/build/virizavure.so", "ServerPath: /home/you/palomet/build\n"
                                                              "/home/you/palomet/build/virizavure.so"},
      {"/palomet/build", "/palomet/build /palomet/build", "/home/you/palomet/build /home/you/palomet/build"},
      {"/home/you/palomet/build", "/home/you/palomet/build", "/home/you/palomet/build"},
      {"/srv/x/build", "no folder here", "no folder here"},
  };
  for (const auto& c : cases) EXPECT_EQ(AsShown(c.printed, c.build), c.shown) << c.build;
}

// A command a session shows over several lines is one command, as the shell
// reads it.
TEST(Readme, ASessionsCommandMayGoOnOverLines) {
  const auto shown = Sessions("```\n$ echo a \\\n    b\nprinted\n$ echo c\n```\n```\nnot a session\n```\n");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].command, "echo a \\\n    b");
  EXPECT_EQ(shown[0].lines, std::vector<std::string>{"printed"});
  EXPECT_EQ(shown[1].command, "echo c");
  EXPECT_TRUE(shown[1].lines.empty());
}

// Every command shown runs, from a folder laid out as the source tree (this
// build's ddhost as build/ddhost, and examples/), and exits 0 without a word
// on stderr; what it prints is what is shown. Among them stand the usage and
// a run of every example script.
TEST(Readme, ShowsWhatDdhostPrints) {
  const auto sessions = Sessions(ReadFile(PALOMET_SOURCE_DIR "/README.md"));
  std::string root = testing::TempDir() + "readme-XXXXXX";
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  std::filesystem::create_directory(root + "/build");
  std::filesystem::create_symlink(PALOMET_DDHOST_PATH, root + "/build/ddhost");
  std::filesystem::create_directory_symlink(PALOMET_SOURCE_DIR "/examples", root + "/examples");
  const std::string module = PALOMET_MODULE_PATH, build = module.substr(0, module.rfind('/'));
  std::vector<std::string> commands;
  for (const auto& shown : sessions) {
    SCOPED_TRACE(shown.command);
    const Ran ran = RunDdhost({"-c", shown.command}, How{0, Stdout::kFile, root, "/bin/sh"});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.err, "");
    const std::string printed = AsShown(ran.out, build);
    EXPECT_TRUE(AsPrinted(shown.lines, Lines(printed))) << printed.substr(0, 4000);
    commands.push_back(shown.command);
  }
  std::filesystem::remove_all(root);
  EXPECT_NE(std::find(commands.begin(), commands.end(), "build/ddhost --help"), commands.end());
  for (const auto& example : std::filesystem::directory_iterator(PALOMET_SOURCE_DIR "/examples")) {
    const std::string name = example.path().filename().string();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const auto& c) {
      return c.rfind("build/ddhost run ", 0) == 0 && c.find(" --script examples/" + name) != std::string::npos;
    })) << "no run of examples/" << name;
  }
}

}  // namespace
