// The results file on Linux (see wyniki_system.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "settings/text.h"
#include "wyniki.h"
#include "wyniki_system.h"

namespace drobinek {

std::string ResultsPathFromEnvironment() { return ResultsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

namespace wyniki_system {

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

int OpenAppend(const std::filesystem::path& p, WriteFailure* why) {
    // A link at the results file itself is followed, as the adult may have made it.
    const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (why) *why = {.system = LastError()};
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // a FIFO or a device: not a results file
        ::close(fd);
        if (why) *why = {.own = DoTlumaczenia("ResultsError", "to nie jest zwykły plik")};
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);  // blocking writes from here on
    return fd;
}

long long Size(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool Truncate(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

long Write(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

bool Sync(int fd) { return ::fsync(fd) == 0; }

void Close(int fd) { ::close(fd); }

int MakeTemporary(const std::filesystem::path& beside, std::filesystem::path* made) {
    std::string pattern = beside.string() + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // O_EXCL: a link at the name is never followed
    if (fd >= 0 && made) *made = pattern;
    return fd;
}

namespace {
struct FileLock final : Lock {
    explicit FileLock(int f) : fd(f) {}
    ~FileLock() override { ::close(fd); }  // closing lets the lock go
    int fd;
};
}  // namespace

std::unique_ptr<Lock> LockExclusive(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileLock>(fd);
}

std::string LastError() { return PolishSystemError(errno); }

}  // namespace wyniki_system
}  // namespace drobinek
