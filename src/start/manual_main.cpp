// Writes the manual page drobinekplus.1 (see ManualPage) to the file named by the
// argument; run by the build.
#include <fstream>
#include <iostream>

#include "start/pomoc.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drobinekplus_manual FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << drobinek::ManualPage(DROBINEK_VERSION, DROBINEK_HELP_PAGE);
    out.close();
    return out ? 0 : 1;
}
