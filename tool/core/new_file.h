// Writing a file only where none is: the check and the creation are one step, so a file that
// appears meanwhile is kept too.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::tool {

enum class NewFile { written, exists };

// Creates `file` with `content`. Gives exists, touching nothing, when something has that name;
// throws ToolError, leaving no file behind, when it cannot be written. Given `accessLike`, an
// existing file, the new file gets its permission bits (and, where the system lets it, its owner
// and group) and is never open to more than they allow on the way: a copy of a private file stays
// private from the start.
NewFile writeNewFile(const std::filesystem::path& file, const std::string& content,
                     const std::filesystem::path& accessLike = {});

}  // namespace vestaro::tool
