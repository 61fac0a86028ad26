// A stand-in for a program that does not close: it holds DrobinekPlus's single-instance
// mutex in this session and sleeps for the seconds given (default 600), answering nothing.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, L"Local\\DrobinekPlus.Kopia");
    if (!mutex) return 1;
    ::Sleep(static_cast<DWORD>(argc > 1 ? std::atoi(argv[1]) : 600) * 1000);
    ::CloseHandle(mutex);
    return 0;
}
