// The settings file's reading, writing and removing through the Windows API, with paths
// in UTF-8 turned into the system's wide form (a user name with Polish letters works).
// The same rules as the POSIX code in plik_ustawien.cpp: only a regular file is read,
// a file larger than kNajwiekszyPlik or holding a NUL byte is skipped, a save replaces
// the file whole or not at all and first removes the temporary files an earlier one left.
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "plik_ustawien.h"
#include "text.h"
#include "windows_places.h"

namespace drobinek {

namespace {

std::string Sciezka(std::string_view s) { return Printable(s, 1024); }


std::string Utf8(const wchar_t* w) {
    if (!w || !*w) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// The common errors in Polish, as on Linux; the system's own text for the rest.
std::string Blad(DWORD code = ::GetLastError()) {
    switch (code) {
    case ERROR_ACCESS_DENIED: return PolishSystemError(EACCES);
    case ERROR_WRITE_PROTECT: return PolishSystemError(EROFS);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return PolishSystemError(ENOSPC);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return PolishSystemError(ENOENT);
    default: return std::system_category().message(static_cast<int>(code));
    }
}

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// The folder part of a path (everything before the last separator).
std::wstring Folder(const std::wstring& p) {
    const std::size_t at = p.find_last_of(L"\\/");
    return at == std::wstring::npos ? std::wstring() : p.substr(0, at);
}

// Creates the folder and those above it; true when it exists afterwards.
bool CreateFolders(const std::wstring& folder) {
    if (folder.empty()) return false;
    const DWORD a = ::GetFileAttributesW(folder.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::wstring parent = Folder(folder);
    if (parent.size() < folder.size() && !parent.empty() && parent.back() != L':') CreateFolders(parent);
    return ::CreateDirectoryW(folder.c_str(), nullptr) != FALSE || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// The temporary files an earlier save of `plik` left behind (killed before its move):
// "<name>.<digits>-<digits>.tmp" as SaveText makes them, regular files only.
void RemoveLeftovers(const std::wstring& plik) {
    const std::size_t at = plik.find_last_of(L"\\/");
    const std::wstring folder = at == std::wstring::npos ? std::wstring() : plik.substr(0, at + 1);
    const std::wstring name = plik.substr(at == std::wstring::npos ? 0 : at + 1);
    WIN32_FIND_DATAW found{};
    HANDLE h = ::FindFirstFileW((plik + L".*.tmp").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring n = found.cFileName;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (n.size() <= name.size() + 5 || n.compare(0, name.size() + 1, name + L".") != 0 || !n.ends_with(L".tmp"))
            continue;
        const std::wstring middle = n.substr(name.size() + 1, n.size() - name.size() - 5);
        const std::size_t dash = middle.find(L'-');
        const auto digits = [](std::wstring_view s) {
            return !s.empty() && s.find_first_not_of(L"0123456789") == std::wstring_view::npos;
        };
        if (dash == std::wstring::npos || !digits(std::wstring_view(middle).substr(0, dash)) ||
            !digits(std::wstring_view(middle).substr(dash + 1)))
            continue;
        ::DeleteFileW((folder + n).c_str());
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
}

}  // namespace

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                        nullptr, 0);
    if (n <= 0) return {};
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

MiejscaPliku MiejscaZeSrodowiska() {
    const std::string appData = Utf8(_wgetenv(L"APPDATA"));
    const std::string programData = Utf8(_wgetenv(L"PROGRAMDATA"));
    return WindowsPlaces(appData.c_str(), programData.c_str());
}

std::optional<std::string> CzytajPlik(const std::string& plik, std::ostream& log) {
    const std::wstring w = Wide(plik);
    if (w.empty()) return std::nullopt;
    const DWORD attributes = ::GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (!IsMissing(code)) log << "drobinekplus: " << Sciezka(plik) << ": " << Blad(code) << '\n';
        return std::nullopt;
    }
    const char* powod = nullptr;
    std::optional<std::string> tresc;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        powod = "to nie jest zwykły plik, pominięto";
    } else {
        HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (!IsMissing(code)) log << "drobinekplus: " << Sciezka(plik) << ": " << Blad(code) << '\n';
            return std::nullopt;
        }
        LARGE_INTEGER rozmiar{};
        if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileSizeEx(h, &rozmiar)) {
            powod = "to nie jest zwykły plik, pominięto";
        } else if (static_cast<unsigned long long>(rozmiar.QuadPart) > kNajwiekszyPlik) {
            powod = "plik za duży, pominięto";
        } else {
            std::string t;
            char buf[4096];
            for (;;) {
                DWORD n = 0;
                if (!::ReadFile(h, buf, sizeof buf, &n, nullptr)) {
                    powod = "błąd odczytu, pominięto";
                    break;
                }
                if (n == 0) break;
                t.append(buf, n);
                if (t.size() > kNajwiekszyPlik) {  // it grew while being read
                    powod = "plik za duży, pominięto";
                    break;
                }
            }
            if (!powod) t = FileText(std::move(t));
            if (!powod && t.find('\0') != std::string::npos) powod = "plik binarny, pominięto";
            if (!powod) tresc = std::move(t);
        }
        ::CloseHandle(h);
    }
    if (powod) log << "drobinekplus: " << Sciezka(plik) << ": " << powod << '\n';
    return tresc;
}

// Windows makes no use of the replaceable calls: the save goes through its own API.
FileCalls::FileCalls() = default;

SaveResult SaveText(std::string_view tekst, const std::string& plik, std::ostream& log, const FileCalls&) {
    const auto nie = [&](std::string powod) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie zapisano ustawień: " << powod << '\n';
        return SaveResult{false, std::move(powod)};
    };
    const std::wstring w = Wide(plik);
    if (plik.empty() || w.empty() || !IsAbsoluteWindowsPath(plik)) return nie("brak katalogu konfiguracji (APPDATA)");
    if (!CreateFolders(Folder(w))) return nie(Blad());
    RemoveLeftovers(w);

    // A new file beside the old one, named after this process and a counter.
    static std::atomic<unsigned> counter{0};
    const std::wstring temporary =
        w + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".tmp";
    HANDLE h = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE) return nie(Blad());
    DWORD zapisane = 0;
    bool dobrze = ::WriteFile(h, tekst.data(), static_cast<DWORD>(tekst.size()), &zapisane, nullptr) &&
                  zapisane == tekst.size() && ::FlushFileBuffers(h);
    std::string blad = dobrze ? std::string() : Blad();
    ::CloseHandle(h);
    if (dobrze && !::MoveFileExW(temporary.c_str(), w.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        dobrze = false;
        blad = Blad();
    }
    if (!dobrze) {
        ::DeleteFileW(temporary.c_str());
        return nie(blad);
    }
    return {true, {}};
}

bool Usun(const std::string& plik, std::ostream& log, std::string* powod) {
    const auto nie = [&](const std::string& co) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie usunięto: " << co << '\n';
        if (powod) *powod = co;
        return false;
    };
    if (plik.empty()) return true;
    const std::wstring w = Wide(plik);
    if (w.empty()) return true;
    const DWORD attributes = ::GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError()) || nie(Blad());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return nie("w miejscu pliku jest katalog");
    if (!::DeleteFileW(w.c_str())) return nie(Blad());
    return true;
}

}  // namespace drobinek
