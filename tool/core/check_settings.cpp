/*
 * Collects the finding codes a run accepts: each --ignore value is cut at commas, then the game's
 * settings file is read, and every code from either source is checked against the finding table
 * before it joins the set. An unknown code, or a settings file that cannot be read or has the
 * wrong shape, ends the run with a ToolError.
 */
#include "core/check_settings.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/finding_codes.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "file_bytes.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// Every code joins the set only through here. findingKind rejects a code that has no row, `where`
// names the source (--ignore or the settings file), and the set absorbs duplicates.
void addCode(std::set<std::string>& codes, std::string code, const std::string& where) {
    if (findingKind(code) == nullptr)
        throw ToolError(where + ": \"" + code + "\" is not a finding code, such as " +
                        std::string(codes::duplicateRow.code) + "; " + typedCommand({"explain"}) + " lists them all");
    codes.insert(std::move(code));
}

}  // namespace

std::set<std::string> ignoredCodes(const std::vector<std::string>& named, const fs::path& gameDir) {
    std::set<std::string> codes;
    for (const std::string& list : named) {
        std::istringstream pieces(list);
        // Empty pieces are skipped, so "V106,,V114," gives two codes.
        for (std::string code; std::getline(pieces, code, ',');)
            if (!code.empty()) addCode(codes, code, "--ignore");
    }
    const fs::path settings = gameDir / fs::path(checkSettingsPath);
    const common::FileRead read = common::readRegularFile(settings, maxCheckSettingsBytes);
    // A missing file is no error: only the command-line codes are returned.
    if (read.look.kind == common::PathKind::missing) return codes;
    const std::string name(checkSettingsPath);
    const std::string shape = R"(write {"ignore": [")" + std::string(codes::duplicateRow.code) + R"(", ")" +
                              std::string(codes::ruleNeverPaints.code) + R"("]})";
    if (!read.ok())
        throw ToolError(name + ": cannot be read (" + common::readProblem(read, maxCheckSettingsBytes) +
                        R"(); make it a file that lists the accepted codes, e.g. {"ignore": [")" +
                        std::string(codes::duplicateRow.code) + R"("]})");
    // Parsing without exceptions marks bad JSON as discarded instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(read.bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw ToolError(name + ": not a JSON object; " + shape);
    for (const auto& [key, value] : document.items()) {
        if (key != "ignore") throw ToolError(name + ": unknown member \"" + key + "\"; " + shape);
        if (!value.is_array()) throw ToolError(name + ": ignore must be an array; " + shape);
        for (const nlohmann::json& code : value) {
            if (!code.is_string()) throw ToolError(name + ": ignore holds a value that is not a code; " + shape);
            addCode(codes, code.get<std::string>(), name);
        }
    }
    return codes;
}

}  // namespace vestaro::tool
