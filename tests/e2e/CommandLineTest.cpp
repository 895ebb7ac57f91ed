// The command line as a newcomer meets it: --help is the README's table, --version names the
// build, and a terminal on standard input gets a one-line hint that a pipe never sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace {

struct Output {
    // Stays -1 until a command has been run, so a default Output never looks like a success.
    int exitCode = -1;
    std::string text;
};

// Runs the command through the shell and gathers its standard output; callers that also want
// standard error add 2>&1 to the command themselves. It returns only once the command has ended.
Output Shell(const std::string& command) {
    Output o;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) o.text += buf;
    // pclose waits for the command and returns a wait status, not the exit code, so the code has
    // to be taken out of it. If the pipe could not be opened the result is -1.
    o.exitCode = pipe ? WEXITSTATUS(::pclose(pipe)) : -1;
    return o;
}

// Brings README cells and help lines to one form, so that they differ only in their words:
// backticks go first, then each run of white space becomes a single space.
std::string Squeeze(const std::string& text) {
    return std::regex_replace(std::regex_replace(text, std::regex("`"), ""), std::regex("\\s+"), " ");
}

// The README's command-line table: option (with its argument) -> meaning, backticks dropped.
std::map<std::string, std::string> ReadmeOptions() {
    // The path is relative, so the test has to run in the directory that holds README.md.
    // Elsewhere the map stays empty, which the caller catches by its size.
    std::ifstream in("README.md");
    std::map<std::string, std::string> rows;
    // Only rows whose first cell is a backticked option starting with a dash match, so the table's
    // header and separator rows fall out.
    const std::regex row(R"(^\| `(-[^`]+)` \| (.*) \|$)");
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the section on or off; a "### " heading leaves it as
        // it was, since its third character is not a space.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Command line";
        std::smatch m;
        if (inSection && std::regex_match(line, m, row)) rows[m[1]] = Squeeze(m[2]);
    }
    return rows;
}

// --help's lines: option (with its argument) -> description.
std::map<std::string, std::string> HelpOptions(const std::string& help) {
    std::map<std::string, std::string> rows;
    // Two spaces, the option, perhaps one argument in capitals (or with an x, as in WxH), then at
    // least two spaces before the description. The wide gap tells an argument from the first word
    // of the description, and lines of another shape are skipped.
    const std::regex row(R"(^  (-\S+(?: [A-Zx]+)?)\s{2,}(.*)$)");
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) rows[m[1]] = Squeeze(m[2]);
    }
    return rows;
}

}  // namespace

TEST(CommandLine, HelpIsTheReadmesTableWordForWord) {
    const Output help = Shell(std::string(CELLBLOCK_BINARY) + " --help 2>&1");
    ASSERT_EQ(help.exitCode, 0) << help.text;
    const auto readme = ReadmeOptions();
    const auto shown = HelpOptions(help.text);
    // Two empty maps would compare equal, so the README's table must be seen to have been read
    // before the comparison means anything.
    ASSERT_GE(readme.size(), 10u) << "the README's command-line table was not found";
    // Map equality works both ways: an option found in only one of the two places fails, as does a
    // differing description.
    EXPECT_EQ(shown, readme) << help.text;
}

TEST(CommandLine, VersionNamesTheVersionAndTheCommit) {
    const Output v = Shell(std::string(CELLBLOCK_BINARY) + " --version 2>&1");
    EXPECT_EQ(v.exitCode, 0);
    // regex_match has to cover the whole output, so an extra line or a missing final newline fails
    // too.
    EXPECT_TRUE(std::regex_match(v.text, std::regex(R"(cellblock \d+\.\d+ \(commit [0-9a-f]{7,}(-dirty)?\)\n)")))
        << v.text;
}

TEST(CommandLine, AHeadlessGameOnATerminalHintsAtTheProtocolAndAPipeGetsOnlyAnswers) {
    TempDir dir;
    const auto input = dir.path / "in.txt";
    // A single quit command lets the game answer once and end by itself, both from the pipe and on
    // the terminal.
    WriteBytes(input, "{\"cmd\":\"quit\"}\n");
    const std::string game = std::string(CELLBLOCK_BINARY) + " --headless --data-dir '" +
                             (dir.path / "data").string() + "'";
    const std::string hint = R"(cellblock: type protocol lines, e.g. {"cmd":"state"}; see README)";

    const Output piped = Shell(game + " < '" + input.string() + "' 2>&1");
    EXPECT_EQ(piped.exitCode, 0);
    // Standard error is merged in, so a hint printed on either stream would break this exact
    // match.
    EXPECT_EQ(piped.text, "{\"ok\":true}\n");

    // script(1) gives the game a terminal for its standard input.
    if (Shell("command -v script").exitCode != 0) GTEST_SKIP() << "script (bsdutils) is missing: no terminal to try";
    // With -e script returns the game's own exit code, and -c names the command to run; the
    // recording goes to /dev/null.
    const Output typed = Shell("script -qec \"" + game + "\" /dev/null < '" + input.string() + "'");
    EXPECT_EQ(typed.exitCode, 0) << typed.text;
    // A search rather than an exact match, because a terminal may echo the typed input and change
    // line ends around the hint.
    EXPECT_NE(typed.text.find(hint), std::string::npos) << typed.text;
}

// The designer's check: every fault a line and exit 1, or one summary line and exit 0.
TEST(CommandLine, CheckAssetsPrintsEveryFaultALineOrOneSummaryLine) {
    const std::string binary = CELLBLOCK_BINARY;
    const Output shipped = Shell(binary + " --check-assets '" + std::string(CELLBLOCK_ASSETS_DIR) + "' 2>&1");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.text;
    EXPECT_TRUE(std::regex_match(shipped.text, std::regex(R"(.*/assets/: 9 files, \d+ objects, no error\n)")))
        << shipped.text;

    // The faults go into a copy, so the shipped assets stay as they are for the other tests.
    TempDir dir;
    std::filesystem::copy(CELLBLOCK_ASSETS_DIR, dir.path, std::filesystem::copy_options::recursive);
    // Replaces the first occurrence of a text in one copied file. The text must be there, or a
    // reworded asset would leave no fault planted; that failure leaves only the lambda, and the
    // test goes on.
    const auto plant = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir.path / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        ASSERT_NE(s.find(from), std::string::npos) << from;
        s.replace(s.find(from), from.size(), to);
        // The temporary stream closes at the end of this statement, so the change is written out
        // before the binary reads the file.
        std::ofstream(dir.path / file) << s;
    };
    // Five faults of different kinds over four files: a number too large, an unknown prefab, a
    // negative price, a misspelt key and an unknown step. Two share level.json, so a check that
    // stopped at a file's first fault would come up short.
    plant("level.json", R"("fov": 28)", R"("fov": 500)");
    plant("level.json", R"("prefab": "safe")", R"("prefab": "vault")");
    plant("config/zones.json", R"("price": 150)", R"("price": -1)");
    plant("config/economy.json", R"("spawnCellTime": )", R"("spawnCelTime": )");
    plant("tutorial/nodes.json", R"("step": "NewLoot")", R"("step": "OldLoot")");
    const Output broken = Shell(binary + " --check-assets '" + dir.path.string() + "' 2>&1");
    EXPECT_EQ(broken.exitCode, 1) << broken.text;
    std::istringstream lines(broken.text);
    std::vector<std::string> faults;
    for (std::string line; std::getline(lines, line);) faults.push_back(line);
    ASSERT_EQ(faults.size(), 5u) << broken.text;
    // Searching back from position 0 can match only at the very start, so this tests a prefix:
    // faults are named from assets/ on, although the copy lies in a temporary directory.
    for (const std::string& fault : faults) EXPECT_EQ(fault.rfind("assets/", 0), 0u) << fault;
}

// The map is a PNG of the level; from a data dir that holds no game it refuses with a line.
TEST(CommandLine, MapDrawsTheLevelAsAPngAndReadsTheRecordOfADataDir) {
    TempDir dir;
    const std::string binary = CELLBLOCK_BINARY;
    const auto png = dir.path / "map.png";
    const Output drawn = Shell(binary + " --map '" + png.string() + "' 2>&1");
    EXPECT_EQ(drawn.exitCode, 0) << drawn.text;
    std::ifstream file(png, std::ios::binary);
    // Starts as eight zero bytes, so a missing or shorter file cannot match the signature below.
    std::string head(8, '\0');
    file.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_GT(std::filesystem::file_size(png), 20000u) << "a level's worth of drawing";

    // Nothing has made this directory yet, which is what the refusal below relies on.
    const auto data = dir.path / "data";
    const Output none = Shell(binary + " --map '" + png.string() + "' --data-dir '" + data.string() + "' 2>&1");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.text, "cellblock: " + data.string() + " holds no game (no cellblock.db)\n");
    EXPECT_FALSE(std::filesystem::exists(data)) << "the map never creates a data dir";

    // A headless game that quits at once is enough to leave a record in the data directory, so the
    // same map command that was refused now succeeds.
    std::ofstream(dir.path / "quit.txt") << "{\"cmd\":\"quit\"}\n";
    ASSERT_EQ(Shell(binary + " --headless --data-dir '" + data.string() + "' < '" + (dir.path / "quit.txt").string() +
                    "' >/dev/null 2>&1").exitCode, 0);
    const Output recorded = Shell(binary + " --map '" + png.string() + "' --data-dir '" + data.string() + "' 2>&1");
    EXPECT_EQ(recorded.exitCode, 0) << recorded.text;
    // The directory "no" does not exist, so the picture has nowhere to go.
    const Output unwritable = Shell(binary + " --map '" + (dir.path / "no" / "map.png").string() + "' 2>&1");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.text.rfind("cellblock: cannot write the map ", 0), 0u) << unwritable.text;
}
