// Writing a file only where none is: the check and the creation are one step, so a file that
// appears meanwhile is kept too.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::tool {

enum class NewFile { written, exists };

// Creates `file` with `content`. Gives exists, touching nothing, when something has that name;
// throws ToolError, leaving no file behind, when it cannot be written.
NewFile writeNewFile(const std::filesystem::path& file, const std::string& content);

}  // namespace vestaro::tool
