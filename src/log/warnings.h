// The program's warnings for the adults: a settings line that was skipped, a module that
// did not load, a file that could not be written.  Never shown to a child.
//
// One stream for the whole process: stderr, until start-up sends the warnings to a log
// file (the Windows program, which has no stderr anyone reads:
// %LOCALAPPDATA%\drobinekplus\drobinekplus.log).  The log file is small and rotates:
// past kLogLimit bytes it becomes "<name>.1" (replacing the older one) and a new file
// begins, so the two never hold more than twice the limit.  Each line begins with the
// local time.  Plain C++: no Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace drobinek {

inline constexpr std::size_t kLogLimit = 64 * 1024;  // bytes in one log file
inline constexpr std::size_t kLogLine = 1024;        // bytes of one line at most (longer ones are cut)

// A rotating log file.  Writes never throw and never report: there is nowhere to.
class LogFile {
public:
    // `path` is UTF-8; `now` gives the time text each line begins with.
    explicit LogFile(std::string path, std::size_t limit = kLogLimit,
                     std::function<std::string()> now = {});
    // Appends one line (without its line end; a longer one is cut at kLogLine bytes, a
    // line end inside it ends it).  Creates the file's folder when needed.
    void Write(std::string_view line);
    const std::string& path() const { return path_; }
    // Lines this object wrote.
    int written() const;

private:
    std::string path_;
    std::size_t limit_;
    std::function<std::string()> now_;
    mutable std::mutex mutex_;
    int written_ = 0;
};

// A stream that hands each whole line written to it to a log file; a last line without
// its line end is handed on when the stream goes.
class LogStream final : public std::ostream {
public:
    explicit LogStream(LogFile& file);
    ~LogStream() override;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
};

// The process's warnings (stderr unless WarningsToFile was called).
std::ostream& Warnings();
// From now on the warnings go to the log file at `path` (UTF-8); an empty path sends them
// to stderr again.
void WarningsToFile(const std::string& path);
// The log file the warnings go to (empty: stderr), and the lines this run wrote to it.
std::string WarningsFile();
int WarningsWritten();

// The Windows log file for this value of LOCALAPPDATA (UTF-8; null: not set): empty
// unless it is an absolute path.
std::string LogPath(const char* localAppData);
// The same from this process's environment (Windows; empty elsewhere).
std::string LogPathFromEnvironment();

}  // namespace drobinek
