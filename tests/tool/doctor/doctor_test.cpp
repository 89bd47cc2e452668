// `vestaro doctor`: its PE reader on small files made here and on the real MinGW builds, and whole
// runs of the tool on game folders holding them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "doctor/pe_file.h"
#include "json_schema.h"
#include "pe_builder.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using fake::PeSpec;
using fake::buildPe;

// The four names the plug-in DLL exports, in sorted order, so the real builds' names compare equal
// to it once they are sorted too; the fake builds list them in this same order.
const std::vector<std::string> pluginExports = {"linkVersion", "onComment", "onFrame", "onInitFinished"};

// Views the string's bytes as unsigned bytes for readPe. The string must stay alive for the call,
// and any size, empty included, is passed through for the reader to judge.
PeRead readBytes(const std::string& bytes) {
    return readPe(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(PeFile, ReadsKindAndExportNames) {
    struct Case {
        PeSpec spec;
        PeMachine machine;
    };
    // The first PeSpec flag alone decides x86 or x64, and the second is the DLL flag, as the
    // expectations show. Each mix of the two flags is covered once, with no exports, one, or all
    // four.
    const Case cases[] = {
        {{false, false, {}}, PeMachine::x86},
        {{true, false, {"vestaroHostTable"}}, PeMachine::x64},
        {{false, true, pluginExports}, PeMachine::x86},
        {{true, true, pluginExports}, PeMachine::x64},
    };
    for (const Case& c : cases) {
        const PeRead read = readBytes(buildPe(c.spec));
        ASSERT_TRUE(read.facts) << read.problem;
        EXPECT_EQ(read.facts->machine, c.machine);
        EXPECT_EQ(read.facts->dll, c.spec.dll);
        // Names must come back in the order the builder wrote them, not merely as the same set.
        EXPECT_EQ(read.facts->exportNames, c.spec.exports);
    }
}

// put32 for the spoiled cases.
std::string with32(std::string bytes, std::size_t at, std::uint32_t value) {
    // Writes value little-endian, low byte first, over at to at + 3. at + 4 must not exceed the
    // size, as operator[] checks nothing. For 70000 (0x11170) the four bytes become 0x70, 0x11,
    // 0x01, 0x00.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(PeFile, RefusesWhatItCannotReadWithTheCause) {
    // A 64-bit DLL exporting one name, so the offsets below follow the 64-bit optional header and
    // the export directory has a single name entry.
    const std::string good = buildPe({true, true, {"vestaroHostTable"}});
    // The optional header follows the 4-byte PE signature and the 20-byte COFF file header.
    const std::size_t optional = fake::pePeHeaderOffset + 24;
    // In the 64-bit optional header the data directories start 112 bytes in, and the first entry
    // is the export directory, whose address this offset holds.
    const std::size_t exportDirectory = optional + 112;
    const std::size_t section = fake::peSectionFileOffset;
    std::string noEnd = good;
    noEnd.resize(section + 64);  // the name table and the name cut off
    std::string unended = good;
    // Every byte from the exported name to the end of the file becomes 'x', so no terminating zero
    // follows the name.
    for (std::size_t i = unended.find("vestaroHostTable"); i < unended.size(); ++i) unended[i] = 'x';
    struct Case {
        const char* what;
        std::string bytes;
        const char* cause;
    };
    // Each case spoils one thing in an otherwise readable file and gives a piece of the message
    // the reader must produce, matched as a substring. Offset 0x3C holds the PE header's offset,
    // here pointed far past the end. The 32 bits at PE header + 4 keep the x64 machine word in the
    // low half and put 200 (0xC8) in the section count above it. Offset 24 of the builder's export
    // directory holds its name count.
    const std::vector<Case> cases = {
        {"empty", "", "shorter than the 64-byte header"},
        {"no MZ", "ZM" + good.substr(2), "does not start with \"MZ\""},
        {"PE header past the end", with32(good, 0x3C, 0xFFFFFFF0u), "lies past the end of the file"},
        {"no PE signature", with32(good, fake::pePeHeaderOffset, 0x0000454E), "no PE signature"},
        {"unknown optional header", with32(good, optional, 0x107), "unknown kind 0x107"},
        {"too many sections", with32(good, fake::pePeHeaderOffset + 4, 0x00C88664), "200 sections"},
        {"export directory in no section", with32(good, exportDirectory, 0x9000), "export directory"},
        {"too many names", with32(good, section + 24, 70000), "70000 exported names"},
        {"name table cut off", noEnd, "exported name 1"},
        {"a name without its end", unended, "does not end within 256 bytes"},
    };
    for (const Case& c : cases) {
        const PeRead read = readBytes(c.bytes);
        // A refused file must yield no facts at all, however far the reader got before the fault.
        EXPECT_FALSE(read.facts) << c.what;
        EXPECT_NE(read.problem.find(c.cause), std::string::npos) << c.what << ": " << read.problem;
    }
}

// Gives each test a fresh temporary game folder to fill with fake PE files, and a helper that runs
// the doctor command on that folder.
class DoctorRun : public ::testing::Test {
protected:
    fake::TempGameFolder game;

    void addPe(const std::string& relative, const PeSpec& spec) { game.addFile(relative, buildPe(spec)); }

    // Runs `doctor <game folder>` followed by any extra arguments such as --json, and returns the
    // exit status with both output streams.
    ToolRun doctor(std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"doctor", game.path().string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runTool(game.path(), arguments);
    }
};

// The host table is in place, but the plug-in's kind does not match the program. Exit status 1
// reports a fault, and the doctor names the package to take instead.
TEST_F(DoctorRun, ThirtyTwoBitGameWithTheX64PluginSaysToTakeTheX86One) {
    addPe("Game.exe", {false, false, {"vestaroHostTable"}});
    addPe("OndrelPlugins/vestaro.dll", {true, true, pluginExports});
    const ToolRun run = doctor();
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.out.find("Game.exe: a 32-bit (x86) program"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("64-bit (x64), but Game.exe is 32-bit (x86)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("take vestaro.dll from the windows-x86 package"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ok:     the host table vestaroHostTable is exported by Game.exe"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Vestaro will not paint this game as it is"), std::string::npos) << run.out;
}

TEST_F(DoctorRun, AProcessWithoutTheTableSaysThePluginWillPaintNothing) {
    // A 64-bit program with no exports. The table exported by the x86 adapter cannot count,
    // because a 32-bit DLL does not load into a 64-bit process; the doctor reports that
    // separately.
    addPe("Game.exe", {true, false, {}});
    addPe("OndrelPlugins/vestaro.dll", {true, true, pluginExports});
    addPe("OndrelPlugins/adapter.dll", {false, true, {"vestaroHostTable"}});  // of the other kind
    const ToolRun run = doctor();
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    // make_preferred gives the platform's separator, so the expected path matches what the doctor
    // prints on any system.
    EXPECT_NE(run.out.find("ok:     " + fs::path("OndrelPlugins/vestaro.dll").make_preferred().string() +
                           ": 64-bit (x64), as the game program"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("the plug-in will load and paint nothing until an adapter provides it"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("hosts.md"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(32-bit (x86)) does, of the other kind"), std::string::npos) << run.out;
}

TEST_F(DoctorRun, AnAdapterBesideTheProgramProvidesTheTable) {
    // Everything is x86, and the table comes from an adapter next to Game.exe. Binding passes, yet
    // the missing rule file, sheets and game.json still make the status 1.
    addPe("Game.exe", {false, false, {}});
    addPe("OndrelPlugins/vestaro.dll", {false, true, pluginExports});
    addPe("VestaroAdapter.dll", {false, true, {"vestaroHostTable", "vestaroAdapterStart"}});
    const ToolRun run = doctor();
    EXPECT_NE(run.out.find("ok:     the host table vestaroHostTable is exported by VestaroAdapter.dll"),
              std::string::npos)
        << run.out;
    // No rule file, no sheets, no game.json: each said, and the check cannot run.
    EXPECT_NE(run.out.find("to do:  " + fs::path("OndrelPlugins/Vestaro.csv").make_preferred().string() +
                           " is not there"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("to do:  BattleCharSet is not there"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("to do:  check cannot run: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("The plug-in will load and bind in this game;"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitStatus, 1);
}

TEST_F(DoctorRun, NamesWhatItCannotReadAndWhatIsMissing) {
    // "not a program" is 13 bytes, below the 64-byte header. No vestaro.dll is added either, so
    // one run must report both faults.
    game.addFile("Game.exe", "not a program");
    const ToolRun run = doctor();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.out.find("Game.exe: cannot be read as a Windows program: it is 13 bytes long"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("vestaro.dll is not there: copy vestaro.dll from the package of the game "
                           "program's kind"),
              std::string::npos)
        << run.out;
}

TEST_F(DoctorRun, TheDemoWithAMatchingPluginAndTableIsToldInJsonByItsSchema) {
    // The demo brings game.json, the rule file and the sheets. The fake 64-bit program and plug-in
    // make binding pass, so the demo's rule error is the only fault left.
    fs::copy(fs::path(VESTARO_SOURCE_DIR) / "examples/demo", game.path(), fs::copy_options::recursive);
    addPe("Game.exe", {true, false, {"vestaroHostTable"}});
    addPe("OndrelPlugins/vestaro.dll", {true, true, pluginExports});
    const ToolRun run = doctor({"--json"});
    // With exceptions off, output that is not JSON parses to a discarded value, and the next line
    // reports it along with the raw output.
    const nlohmann::json document = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << run.out;
    std::ifstream schemaFile(fs::path(VESTARO_SOURCE_DIR) / "docs/doctor.schema.json");
    EXPECT_EQ(schemaViolations(nlohmann::json::parse(schemaFile), document), std::vector<std::string>{});
    EXPECT_EQ(document["programs"][0]["bits"], 64);
    EXPECT_EQ(document["plugin"]["exportsHostTable"], false);
    EXPECT_TRUE(document["ruleFile"]);
    // The demo has one error on purpose: doctor counts it as check does.
    EXPECT_EQ(document["check"]["errors"], 1);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(document["exitStatus"], 1);
    // Every line outside the check topic must be ok, since the check's one error is the only fault
    // in this folder.
    for (const nlohmann::json& line : document["lines"])
        EXPECT_EQ(line["ok"], line["topic"] != "check") << line["text"];
}

TEST(DoctorUsage, AGameFolderThatIsNoFolderIsAUsageError) {
    fake::TempGameFolder game;
    // Exit status 2, apart from the 1 of a finding, marks a command that could not start at all.
    const ToolRun run = runTool(game.path(), {"doctor", "nowhere"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("nowhere is not a folder"), std::string::npos) << run.err;
}

// The DLLs and programs the MinGW presets build, when this machine has built them.
TEST(PeFile, ReadsTheRealWindowsBuilds) {
    struct Build {
        const char* preset;
        PeMachine machine;
    };
    // Turns the test into a skip when neither preset has built the plug-in, instead of a pass that
    // checked nothing.
    bool any = false;
    for (const Build build : {Build{"windows-x64", PeMachine::x64}, Build{"windows-x86", PeMachine::x86}}) {
        const fs::path bin = fs::path(VESTARO_SOURCE_DIR) / "build" / build.preset / "bin";
        if (!fs::exists(bin / "vestaro.dll")) continue;
        any = true;
        const PeRead plugin = readPeFile(bin / "vestaro.dll");
        ASSERT_TRUE(plugin.facts) << build.preset << ": " << plugin.problem;
        EXPECT_EQ(plugin.facts->machine, build.machine);
        EXPECT_TRUE(plugin.facts->dll);
        // Sorted before comparing, so only the set of exported names matters, not their order in
        // the file.
        std::vector<std::string> names = plugin.facts->exportNames;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, pluginExports) << build.preset;
        if (fs::exists(bin / "vestaro.exe")) {
            const PeRead tool = readPeFile(bin / "vestaro.exe");
            ASSERT_TRUE(tool.facts) << tool.problem;
            EXPECT_FALSE(tool.facts->dll);
            // The tool program exports the host table itself, while the bare adapter host below
            // must not.
            EXPECT_TRUE(tool.facts->exports("vestaroHostTable")) << build.preset;
        }
        if (fs::exists(bin / "vestaro_adapter_host.exe")) {
            const PeRead bare = readPeFile(bin / "vestaro_adapter_host.exe");
            ASSERT_TRUE(bare.facts) << bare.problem;
            EXPECT_FALSE(bare.facts->exports("vestaroHostTable")) << build.preset;
        }
    }
    if (!any) GTEST_SKIP() << "no MinGW build in build/windows-x64 or build/windows-x86";
}

}  // namespace
}  // namespace vestaro::tool
