// What the results file needs from each system: wyniki_posix.cpp on Linux,
// wyniki_win.cpp on Windows (each also defines ResultsPathFromEnvironment).  Files are
// descriptors of the C library; -1 is none.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "wyniki.h"

namespace drobinek::wyniki_system {

// The local time of `t` in this system's time zone.
std::tm LocalTm(std::time_t t);
// Renames `from` over `to`, replacing the file there; false when it could not (both
// files then stay as they were).
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Opens the file for appending, made when missing; never through a symbolic link and
// never anything but a regular file.  -1 when it cannot (`why` gets the reason).
int OpenAppend(const std::filesystem::path& p, WriteFailure* why);
// The file's size; -1 when unknown.
long long Size(int fd);
// Cuts the file to `size` bytes.
bool Truncate(int fd, long long size);
// The real write.
long Write(int fd, const char* data, std::size_t size);
// Flushes the file to the disk.
bool Sync(int fd);
void Close(int fd);

// Makes and opens a new file of a unique name "<name>.XXXXXX" beside the file `beside` (never an
// existing name, nor a link there); -1 when it cannot.  `made` gets its path.
int MakeTemporary(const std::filesystem::path& beside, std::filesystem::path* made);

// An exclusive lock shared by every running copy that locks the same `lockFile`
// (made when missing), held until destroyed.  Null when it cannot be had.
struct Lock {
    virtual ~Lock() = default;
};
std::unique_ptr<Lock> LockExclusive(const std::filesystem::path& lockFile);

// The reason of the last failed call, in Polish.
std::string LastError();

}  // namespace drobinek::wyniki_system
