// Holds a file open as a game or a virus scanner may, sharing reading and
// writing but not deleting or renaming, for a while; then lets it go.
// Makes FILE.held once it holds it.
//
//   holdopen FILE MILLISECONDS

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: holdopen FILE MILLISECONDS\n");
        return 2;
    }
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "holdopen: cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    // Made whole under another name, so that it is closed once it is seen.
    const std::string held = std::string(argv[1]) + ".held";
    const std::string making = held + ".new";
    const HANDLE mark = CreateFileA(making.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);
    MoveFileA(making.c_str(), held.c_str());
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    CloseHandle(file);
    return 0;
}
