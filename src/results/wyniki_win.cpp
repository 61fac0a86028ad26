// The results file on Windows (see wyniki_system.h): %APPDATA%\drobinekplus\wyniki.csv.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include "settings/text.h"
#include "wyniki.h"
#include "wyniki_system.h"

namespace drobinek {

// Reads APPDATA as wide characters and passes it on as UTF-8 bytes, so a folder name outside the
// local code page survives. WindowsResultsPath then decides whether it is absolute; unset or empty
// gives an empty path.
std::string ResultsPathFromEnvironment() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !appData[0]) return {};
    const std::u8string folder = std::filesystem::path(appData).u8string();
    return WindowsResultsPath(std::string(folder.begin(), folder.end()).c_str());
}

namespace wyniki_system {

namespace {
// Set only by OpenAppend, Write and MakeTemporary when they fail, and read by LastError; the other
// calls here leave it unchanged.
int lastError = 0;  // errno of the last failure here
}  // namespace

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
    // The arguments come in the reverse order of POSIX localtime_r: the result first.
    localtime_s(&tm, &t);
    return tm;
}

// MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Over an existing file only with the replacing move.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

int OpenAppend(const std::filesystem::path& p, WriteFailure* why) {
    int fd = -1;
    // _O_BINARY adds no "\r" before "\n", so the file grows by exactly the bytes written.
    // _SH_DENYNO lets other copies open it too, and the lock file orders them.
    const errno_t e = ::_wsopen_s(&fd, p.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                                  _S_IREAD | _S_IWRITE);
    if (e != 0 || fd < 0) {
        lastError = e;
        if (why) *why = {.system = LastError()};
        return -1;
    }
    struct _stat64 st {};
    if (::_fstat64(fd, &st) != 0 || !(st.st_mode & _S_IFREG)) {
        ::_close(fd);
        if (why) *why = {.own = DoTlumaczenia("ResultsError", "to nie jest zwykły plik")};
        return -1;
    }
    return fd;
}

long long Size(int fd) {
    struct _stat64 st {};
    return ::_fstat64(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool Truncate(int fd, long long size) { return ::_chsize_s(fd, size) == 0; }

long Write(int fd, const char* data, std::size_t size) {
    // _write takes an unsigned count; on failure, errno is kept for LastError and -1 goes back to
    // the caller.
    const int n = ::_write(fd, data, static_cast<unsigned>(size));
    if (n < 0) lastError = errno;
    return n;
}

bool Sync(int fd) { return ::_commit(fd) == 0; }

void Close(int fd) { ::_close(fd); }

// Tries up to 100 random six-character suffixes, such as "wyniki.csv.aB3xY9". Only EEXIST leads to
// another try; any other error ends the search at once.
int MakeTemporary(const std::filesystem::path& beside, std::filesystem::path* made) {
    static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = beside.wstring() + L".";
        // The divisor leaves out the array's terminating null, so only the 62 letters and digits
        // are drawn.
        for (int i = 0; i < 6; ++i) name += kChars[rd() % (sizeof kChars / sizeof kChars[0] - 1)];
        int fd = -1;
        // _O_EXCL: an existing name, a link there included, is never opened.
        const errno_t e = ::_wsopen_s(&fd, name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (e == 0 && fd >= 0) {
            if (made) *made = name;
            return fd;
        }
        lastError = e;
        if (e != EEXIST) return -1;
    }
    return -1;
}

namespace {
struct FileLock final : Lock {
    explicit FileLock(HANDLE h) : handle(h) {}
    // Unlocks the same range LockExclusive locked; closing the handle then lets the lock file go.
    ~FileLock() override {
        OVERLAPPED o{};
        ::UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &o);
        ::CloseHandle(handle);
    }
    HANDLE handle;
};
}  // namespace

std::unique_ptr<Lock> LockExclusive(const std::filesystem::path& lockFile) {
    // OPEN_ALWAYS makes the lock file when it is missing, and FILE_FLAG_OPEN_REPARSE_POINT opens a
    // link at that name itself, not its target.
    const HANDLE h = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    OVERLAPPED o{};
    // Without LOCKFILE_FAIL_IMMEDIATELY this waits while another copy holds the lock. The zeroed
    // OVERLAPPED starts the range at offset 0, and MAXDWORD twice makes it cover any length.
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &o)) {
        ::CloseHandle(h);
        return nullptr;
    }
    return std::make_unique<FileLock>(h);
}

std::string LastError() { return PolishSystemError(lastError); }

}  // namespace wyniki_system
}  // namespace drobinek
