// README.md shows what ddhost prints as ddhost prints it: every command line
// it shows with its output is run here as a user would run it, from the root
// of the source tree, and what it prints compared with what is shown.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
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
// begins with "$ ". Each "$ " line is a command; the lines after it, up to
// the next one, what it prints.
std::vector<Shown> Sessions(const std::string& readme) {
  std::vector<Shown> shown;
  std::istringstream in(readme);
  bool fenced = false, first = false, session = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      first = fenced;
      continue;
    }
    if (first) session = line.rfind("$ ", 0) == 0;
    first = false;
    if (!fenced || !session) continue;
    if (line.rfind("$ ", 0) == 0)
      shown.push_back({line.substr(2), {}});
    else
      shown.back().lines.push_back(line);
  }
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
constexpr const char* kShownBuild = "/home/you/palomet/build";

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
    std::string printed = ran.out;
    for (size_t at = printed.find(build); at != std::string::npos; at = printed.find(build, at))
      printed.replace(at, build.size(), kShownBuild);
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
