// vardelo-cli as a level designer runs it: output and exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "core/scratchfolder.h"
#include "tests/support/asciilevel.h"

namespace {

struct CliResult {
  int status;
  std::string out;
};

// Runs vardelo-cli with the arguments; standard error goes to `err` when given.
CliResult cli(const std::string& args, const std::string& err = "/dev/null") {
  std::string command = std::string(VARDELO_CLI) + " " + args + " 2>" + err;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int status = ::pclose(pipe);
  return {WEXITSTATUS(status), out};
}

// The value of the first "NAME: value" line of the output.
std::string field(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  return "(none)";
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    level = dir / "small.level";
    testlevel::Options o;
    o.name = "Small one";
    testlevel::write(level, testlevel::frompicture({"#######", "#@$ .E#", "#     #", "#######"}, o),
                     {"Holder", 12});
  }
  vardelo::ScratchFolder scratch{"vardelo-cli-test"};
  const std::filesystem::path dir = scratch.path();
  std::filesystem::path level;
};

TEST_F(Cli, CheckPrintsTheCountsInOrder) {
  CliResult r = cli("check " + level.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "name: Small one\nsight: 0\ntimelimit: off\nseconds: 0\nwalls: 18\nwater: 0\n"
            "boxes: 1\nboxplaces: 1\nholes: 0\ndoorbuttons: 0\nwallbuttons: 0\nteleports: 0\n"
            "exits: 1\ntexts: 0\ndoors: 0\nholestofill: 0\nplayer: 20 20\nholder: Holder\n"
            "highscore: 12\n");
}

TEST_F(Cli, ExitCodesAndTheErrorLine) {
  std::ofstream(dir / "bad.level") << "\r\nname\r\n\r\nyes\r\n";
  auto errfile = dir / "err.txt";
  EXPECT_EQ(cli("check " + (dir / "bad.level").string(), errfile.string()).status, 1);
  EXPECT_EQ(slurp(errfile), (dir / "bad.level").string() +
                                ":4: expected the line-of-sight flag (a number), found \"yes\"\n");
  EXPECT_EQ(cli("check").status, 2);
  EXPECT_EQ(cli("frobnicate x").status, 2);
  EXPECT_EQ(cli("rewrite " + level.string()).status, 2);
  EXPECT_EQ(cli("play " + level.string() + " 6q").status, 2);
  EXPECT_EQ(cli("play " + (dir / "bad.level").string() + " 6").status, 1);
  EXPECT_EQ(cli("check " + (dir / "none.level").string()).status, 1);
}

TEST_F(Cli, RewriteIsByteForByteForTheWritersOwnStyle) {
  auto out = dir / "out.level";
  EXPECT_EQ(cli("rewrite " + level.string() + " " + out.string()).status, 0);
  EXPECT_EQ(slurp(out), slurp(level));
  // Plain digits come back in the writer's style, the record kept.
  std::ofstream(dir / "plain.level", std::ios::binary)
      << "\r\nPlain\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n20\r\n20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
         "0\r\n0\r\n0\r\n0\r\nAnna\r\n7\r\n";
  EXPECT_EQ(cli("rewrite " + (dir / "plain.level").string() + " " + out.string()).status, 0);
  const std::string text = slurp(out);
  EXPECT_NE(text.find("\r\n 20 \r\n 20 \r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 11), "Anna\r\n 7 \r\n");
}

TEST_F(Cli, PlayPrintsTheStateAtTheSolvingKey) {
  const std::string before = slurp(level);
  CliResult r = cli("play " + level.string() + " rr");
  EXPECT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 10u + 25 + 1 + 25);
  EXPECT_EQ(all[0], "solved: no");
  EXPECT_EQ(all[2], "moves: 2");
  EXPECT_EQ(all[3], "pushes: 2");
  EXPECT_EQ(all[4], "score: 12");
  EXPECT_EQ(all[5], "boxesplaced: 1");
  EXPECT_EQ(all[7], "record: 566");
  EXPECT_EQ(all[8], "player: 60 20");
  EXPECT_EQ(all[9], "map:");
  EXPECT_EQ(all[11], "#..@$E#.......................");
  EXPECT_EQ(all[35], "seen:");
  EXPECT_EQ(all[36], "000000033333333333333333333333");

  r = cli("play " + level.string() + " rrdrrur");
  std::istringstream solved(r.out);
  std::getline(solved, line);
  EXPECT_EQ(line, "solved: yes");
  std::getline(solved, line);
  EXPECT_EQ(line, "solvedat: 6");
  EXPECT_EQ(slurp(level), before);  // the caller's file is untouched
}

// The file's name plays no part in where the game finds its copy.
TEST_F(Cli, PlayTakesAnyFileName) {
  for (const char* name : {"a\\b.level", "..level", "custom\\..\\x.level"}) {
    const auto odd = dir / name;
    std::filesystem::copy_file(level, odd);
    std::istringstream out(cli("play '" + odd.string() + "' rrdrrur").out);
    std::string line;
    std::getline(out, line);
    EXPECT_EQ(line, "solved: yes") << name;
  }
}


TEST_F(Cli, CommandLineNumbersMustBeWholeAndInRange) {
  for (const std::string& command : {"solve " + level.string(), "hint " + level.string() + " ''"}) {
    for (const char* bad : {"--max-nodes 1e30", "--max-nodes 2.5", "--max-nodes -1",
                            "--max-nodes 0", "--max-nodes 18446744073709551616", "--max-nodes ''",
                            "--seconds inf", "--seconds nan", "--seconds 0", "--seconds 1e300",
                            "--seconds 5s"})
      EXPECT_EQ(cli(command + " " + bad).status, 2) << command << " " << bad;
    EXPECT_EQ(cli(command + " --max-nodes 100000 --seconds 60.5").status, 0) << command;
  }
}

TEST_F(Cli, ImportFailuresNameTheFileAndTheReasonOnStandardError) {
  auto errfile = dir / "err.txt";
  std::ofstream(dir / "noauthor.xsb") << "#####\n#@$.#\n#####\n";
  struct Case {
    std::filesystem::path input;
    std::string says;
  };
  const Case cases[] = {
      {dir / "missing.xsb", (dir / "missing.xsb").string() + ": no such file"},
      {dir, dir.string() + ": not a regular file"},
      {dir / "noauthor.xsb", (dir / "noauthor.xsb").string() + ": no \"Author\" line"},
  };
  for (const auto& c : cases) {
    CliResult r = cli("import " + c.input.string() + " " + (dir / "out.level").string(),
                      errfile.string());
    EXPECT_EQ(r.status, 1) << c.input;
    EXPECT_EQ(r.out, "Not a valid level for Vardelo.\n");  // the editor's own message
    EXPECT_EQ(slurp(errfile).rfind(c.says, 0), 0u) << slurp(errfile);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out.level"));
}

TEST_F(Cli, HostileLevelsGiveOneShortEscapedLine) {
  auto errfile = dir / "err.txt";
  std::ofstream(dir / "loud.level", std::ios::binary)
      << "\r\nname\r\n\r\n\x1b]0;owned\x07" << std::string(100000, '9') << "\r\n";
  EXPECT_EQ(cli("check " + (dir / "loud.level").string(), errfile.string()).status, 1);
  const std::string err = slurp(errfile);
  EXPECT_LT(err.size(), 300u);
  EXPECT_NE(err.find("\\x1B]0;owned\\x07"), std::string::npos) << err;
  EXPECT_EQ(err.find('\x1b'), std::string::npos);

  // Texts of a readable level reach standard output escaped as well, whole.
  testlevel::Options o;
  o.name = "Loud\x1b]0;owned\x07 \\ name";
  testlevel::write(dir / "named.level", testlevel::frompicture({"####", "#@E#", "####"}, o),
                   {"Hold\x1b[2Jer", 5});
  CliResult named = cli("check " + (dir / "named.level").string());
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out.find('\x1b'), std::string::npos) << named.out;
  EXPECT_NE(named.out.find("name: Loud\\x1B]0;owned\\x07 \\\\ name\n"), std::string::npos) << named.out;
  EXPECT_NE(named.out.find("holder: Hold\\x1B[2Jer\n"), std::string::npos) << named.out;

  // A limit beyond single precision is refused, not read as inf.
  std::ofstream(dir / "inf.level", std::ios::binary)
      << "\r\nname\r\n\r\n0\r\n1\r\n1e39\r\n0\r\n0\r\n20\r\n20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
         "0\r\n0\r\n0\r\n0\r\n0\r\nAnna\r\n7\r\n";
  EXPECT_EQ(cli("check " + (dir / "inf.level").string(), errfile.string()).status, 1);
  EXPECT_NE(slurp(errfile).find(":6: "), std::string::npos) << slurp(errfile);
}

// The solver's options: the answer says whether the pushes are proven the
// fewest; a thread count or a memory size that is not a whole number in
// range, or more memory than the machine has, is a usage error.
TEST_F(Cli, SolveOptions) {
  for (const char* fewest : {"--fewest-pushes", "--optimal"}) {
    CliResult r = cli("solve " + level.string() + " --threads 2 --max-mb 64 " + fewest);
    EXPECT_EQ(r.status, 0) << fewest;
    EXPECT_EQ(field(r.out, "result"), "solved") << fewest;
    EXPECT_EQ(field(r.out, "pushes"), "2") << fewest;
    EXPECT_EQ(field(r.out, "fewest pushes"), "proven") << fewest;
  }
  // The first answer, whichever search found it, says which it is.
  CliResult r = cli("solve " + level.string() + " --threads 2");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(field(r.out, "result"), "solved");
  EXPECT_NE(field(r.out, "fewest pushes"), "(none)");

  r = cli("solve " + level.string() + " --any --threads 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(field(r.out, "result"), "solved");
  EXPECT_NE(field(r.out, "fewest pushes"), "(none)");

  // 16 TiB: more than the machine has, refused before any search.
  for (const char* bad : {"--threads 0", "--threads 1.5", "--threads 1000", "--max-mb 0",
                          "--max-mb -3", "--threads", "--any 3", "--max-mb 16777216",
                          "--any --fewest-pushes"})
    EXPECT_EQ(cli("solve " + level.string() + " " + bad).status, 2) << bad;
}

// A collection written here: listed; a map of it solved, its LURD answer
// played back, hinted, wherever --level and --lurd stand.
TEST_F(Cli, CollectionLevelsListSolvePlayAndHint) {
  const auto file = (dir / "mine.xsb").string();
  std::ofstream(file) << "; written for this test\nTitle: Two rows\n"
                         "#######\n#@$  .#\n# $  .#\n#     #\n#######\n\n"
                         "4#\n#+*#\n4#\nTitle: Done\n\n"
                         "31#\n#@$.26-#\n31#\n";
  CliResult r = cli("collection " + file);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "levels: 3\n1: Two rows (7 x 5, 2 boxes)\n2: Done (4 x 3, 1 box)\n"
            "3: Level 3 (31 x 3, 1 box, too large)\n");

  r = cli("solve --lurd " + file + " --level 1 --fewest-pushes");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(field(r.out, "result"), "solved");
  const std::string lurd = field(r.out, "lurd");
  EXPECT_EQ(lurd, "RRRllldRRR");  // the fewest pushes, then moves: no walk after the last push
  for (const std::string& args : {"play " + file + " " + lurd + " --level 1",
                                  "play --level 1 " + file + " " + lurd,
                                  "play --lurd " + file + " --level 1 rrrllldrrr"}) {
    r = cli(args);
    EXPECT_EQ(field(r.out, "solved"), "yes") << args;
    EXPECT_EQ(field(r.out, "pushes"), "6") << args;
  }
  r = cli("hint " + file + " --level 1 RRR");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(field(r.out, "result"), "solved");

  // Which level: none of several, one beyond the last, one too large, a bad number.
  EXPECT_EQ(cli("solve " + file).status, 1);
  EXPECT_EQ(cli("solve " + file + " --level 4").status, 1);
  EXPECT_EQ(cli("play " + file + " r --level 3").status, 1);
  for (const char* bad : {"--level 0", "--level 1000001", "--level x", "--level", "--level 1 --level 2"})
    EXPECT_EQ(cli("solve " + file + " " + bad).status, 2) << bad;
  EXPECT_EQ(cli("collection " + (dir / "none.xsb").string()).status, 1);
}

}  // namespace
