// The command line's text on Windows: a redirected handle, the parent's console, or a box.
#include <windows.h>

#include <string>

#include "start.h"

namespace drobinek {

namespace {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// A handle that leads to a file or a pipe (a console handle is written differently).
bool Redirected(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return false;
    const DWORD type = ::GetFileType(h);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) || n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// The console's lines end in CR LF.
std::wstring ConsoleText(std::string_view utf8) {
    std::wstring w;
    for (wchar_t c : Wide(utf8)) {
        if (c == L'\n') w += L'\r';
        w += c;
    }
    return w;
}

}  // namespace

Reached TellUser(std::string_view out, std::string_view err) {
    std::string rest;
    bool handles = false;
    for (const auto& [text, which] : {std::pair{out, STD_OUTPUT_HANDLE}, std::pair{err, STD_ERROR_HANDLE}}) {
        if (text.empty()) continue;
        const HANDLE h = ::GetStdHandle(which);
        if (Redirected(h) && WriteAll(h, text))
            handles = true;
        else
            rest += text;
    }
    if (rest.empty()) return handles ? Reached::Handles : Reached::Nobody;
    // The parent's console, or the one this process already has: Windows refuses to
    // attach a second (ERROR_ACCESS_DENIED), and Wine hands a program started from a
    // console that console.
    const bool attached = ::AttachConsole(ATTACH_PARENT_PROCESS);
    if (attached || ::GetLastError() == ERROR_ACCESS_DENIED) {
        const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
        bool written = false;
        if (console != INVALID_HANDLE_VALUE) {
            // A line end first: the shell has already printed its prompt after starting us.
            const std::wstring text = L"\r\n" + ConsoleText(rest);
            DWORD n = 0;
            written = ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
            ::CloseHandle(console);
        }
        if (attached) ::FreeConsole();
        if (written) return Reached::ParentConsole;
    }
    ::MessageBoxW(nullptr, Wide(rest).c_str(), L"DrobinekPlus",
                  MB_OK | (err.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
    return Reached::MessageBox;
}

}  // namespace drobinek
