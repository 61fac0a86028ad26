// Where the settings files live on Windows:
//
//   %APPDATA%\drobinekplus\drobinekplus.conf       the user's file
//   %PROGRAMDATA%\drobinekplus\drobinekplus.conf   start values for every user
//
// The files themselves are the same as on Linux (see plik_ustawien.h).
#pragma once

#include <string>

#include "absolute_path.h"
#include "plik_ustawien.h"

namespace drobinek {

// From the values of APPDATA and PROGRAMDATA (UTF-8; null: not set).  A value that is not
// an absolute path gives no file.
MiejscaPliku WindowsPlaces(const char* appData, const char* programData);

#ifdef _WIN32
// A UTF-8 path in the system's wide form; empty for empty or invalid UTF-8.
std::wstring Wide(const std::string& utf8);
#endif

}  // namespace drobinek
