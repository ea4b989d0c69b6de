// Text files of quirval-cli: read whole within a bound, and written whole or not at all.
#pragma once

#include <cstddef>
#include <string>

// Reads the file at path ("-" for standard input) into text, at most maxBytes of it. Returns an empty
// string, or what went wrong ("No such file or directory", "it is larger than 8 MB").
std::string readTextFile(const std::string& path, size_t maxBytes, std::string& text);

// What writeFileWhole does when path already names a file.
enum class Existing { keep, replace };

// Writes text to path as a whole: into a temporary file in the same folder, flushed to the disk, then
// put in path's place in one step, so that path holds either what it held before or all of text,
// never part of it. With Existing::keep a file already at path is left as it is and the write refused
// ("it already exists"). The new file's permissions are 0666 less the umask, or 0600 when private.
// Returns an empty string or the reason the file could not be written.
std::string writeFileWhole(const std::string& path, const std::string& text, Existing existing, bool privateFile);

// The device and inode of the file at path, as a pair; false when there is none.
bool fileIdentity(const std::string& path, std::pair<unsigned long long, unsigned long long>& identity);
