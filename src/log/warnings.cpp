/*
 * Sends the process's warnings to stderr or to a rotating log file. LogStream's buffer cuts what
 * is written into lines and hands each to LogFile::Write, which stamps the time, keeps one line,
 * rotates the file when the line would pass the limit, and appends under a mutex. WarningsToFile
 * replaces the one process-wide file and stream that Warnings() returns.
 */
#include "warnings.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "settings/text.h"
#include "settings/windows_places.h"

namespace drobinek {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) {
    // The bytes are read as UTF-8 through char8_t, not in the native narrow encoding, so non-ASCII
    // folder names keep their characters.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";  // for Notepad
#else
constexpr std::string_view kLineEnd = "\n";
#endif

std::string LocalTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

LogFile::LogFile(std::string path, std::size_t limit, std::function<std::string()> now)
    : path_(std::move(path)), limit_(limit), now_(now ? std::move(now) : LocalTime) {}

void LogFile::Write(std::string_view line) {
    // Only the text before the first line end is kept, less any trailing carriage returns, so each
    // call writes exactly one line.
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string text = now_() + " " + Printable(line, kLogLine) + std::string(kLineEnd);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty()) return;
    const fs::path p = PathOf(path_);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const std::uintmax_t size = fs::file_size(p, ec);
    // Only a non-empty file rotates: with the limit 65536, a 65500-byte file and a 60-byte line
    // give 65560, so the file becomes "<name>.1" first; an empty file takes any line.
    if (!ec && size > 0 && size + text.size() > limit_) {
        fs::path older = p;
        older += ".1";
        fs::remove(older, ec);
        fs::rename(p, older, ec);
    }
    std::ofstream out(p, std::ios::binary | std::ios::app);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) ++written_;
}

int LogFile::written() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

// Collects characters until a line end, then hands the line on.  A line that never
// ends is handed on in pieces of kLogLine bytes.
class LogStream::Buffer final : public std::streambuf {
public:
    explicit Buffer(LogFile& file) : file_(file) {}
    void Flush() {
        if (!line_.empty()) file_.Write(line_);
        line_.clear();
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        Put(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) Put(s[i]);
        return n;
    }

private:
    void Put(char c) {
        // The newline itself is never stored, and an empty line, as from two newlines in a row,
        // writes nothing.
        if (c == '\n') return Flush();
        line_ += c;
        if (line_.size() >= kLogLine) Flush();
    }
    LogFile& file_;
    std::string line_;
};

// The ostream base is built before buffer_ exists, so it starts with no buffer and is given one
// once buffer_ is made.
LogStream::LogStream(LogFile& file) : std::ostream(nullptr), buffer_(std::make_unique<Buffer>(file)) {
    rdbuf(buffer_.get());
}

LogStream::~LogStream() { buffer_->Flush(); }

namespace {

struct Process {
    std::unique_ptr<LogFile> file;
    std::unique_ptr<LogStream> stream;
};

Process& Current() {
    static Process p;
    return p;
}

}  // namespace

std::ostream& Warnings() {
    Process& p = Current();
    if (p.stream) return *p.stream;
    return std::cerr;
}

void WarningsToFile(const std::string& path) {
    Process& p = Current();
    // The stream goes first: its destructor flushes a pending partial line into the file it refers
    // to.
    p.stream.reset();
    p.file.reset();
    if (path.empty()) return;
    p.file = std::make_unique<LogFile>(path);
    p.stream = std::make_unique<LogStream>(*p.file);
}

std::string WarningsFile() {
    const Process& p = Current();
    return p.file ? p.file->path() : std::string();
}

int WarningsWritten() {
    const Process& p = Current();
    return p.file ? p.file->written() : 0;
}

std::string LogPath(const char* localAppData) {
    if (!localAppData || !IsAbsoluteWindowsPath(localAppData)) return {};
    std::string folder = localAppData;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "\\drobinekplus\\drobinekplus.log";
}

std::string LogPathFromEnvironment() {
#ifdef _WIN32
    const wchar_t* w = _wgetenv(L"LOCALAPPDATA");
    if (!w || !*w) return {};
    // The first call gives the size including the terminating zero, so n of 1 is an empty value;
    // the second call writes that zero into the string's own terminator.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<std::size_t>(n - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w, -1, utf8.data(), n, nullptr, nullptr);
    return LogPath(utf8.c_str());
#else
    return {};
#endif
}

}  // namespace drobinek
