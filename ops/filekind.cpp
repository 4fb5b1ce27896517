#include "ops/filekind.h"

#include <sys/stat.h>

const char* FileKindName(mode_t nMode)
{
    switch (nMode & S_IFMT)
    {
    case S_IFREG: return "a file";
    case S_IFDIR: return "a folder";
    case S_IFLNK: return "a symbolic link";
    case S_IFIFO: return "a FIFO";
    case S_IFSOCK: return "a socket";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    default: return "no file or folder";
    }
}
