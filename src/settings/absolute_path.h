// Whether a path taken from the environment starts at a root, by each system's rule:
// the one test the program makes before it builds a file's place from such a path.
// Plain C++: no Qt.
#pragma once

#include <string_view>

namespace drobinek {

// Linux: the path starts with '/'.
bool IsAbsolutePosixPath(std::string_view p);

// Windows: a drive letter, ':' and a separator ("C:\..." or "c:/..."), or a share: two
// equal separators and then a name ("\\server\..." or "//server/...", also "\\?\C:\...").
// Not a path relative to a drive ("C:dane"), to the current drive ("\dane") or to
// nothing at all.
bool IsAbsoluteWindowsPath(std::string_view p);

}  // namespace drobinek
