/*
 * Each stream is tested before a console is attached, and just those that lead nowhere are
 * reopened on it, so output redirected to a file or pipe keeps its target.
 */
#include "app/ParentConsole.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

bool LeadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Left as it was when the console cannot be opened: the text is lost either way.
void ToConsole(FILE* stream) {
    (void)std::freopen("CONOUT$", "w", stream);
}

}  // namespace

void UseParentConsole() {
    const bool out = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool err = LeadsSomewhere(STD_ERROR_HANDLE);
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out) {
            ToConsole(stdout);
        }
        if (!err) {
            ToConsole(stderr);
        }
    }
    // This comes after the reopening, since freopen with "w" gives a text-mode stream, which would
    // write LF as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else

void UseParentConsole() {}

#endif
