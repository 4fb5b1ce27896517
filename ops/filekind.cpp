/*
 * Maps the type bits of a file mode to a translated phrase, article included.
 */
#include "ops/filekind.h"

#include "engine/usertext.h"

#include <sys/stat.h>

std::string FileKindName(mode_t nMode)
{
    // The types are whole values, not flags: S_IFSOCK (0140000) contains the S_IFREG bit
    // (0100000), so mask and compare.
    switch (nMode & S_IFMT)
    {
    case S_IFREG: return UserText("FileKindName", "a file");
    case S_IFDIR: return UserText("FileKindName", "a folder");
    case S_IFLNK: return UserText("FileKindName", "a symbolic link");
    case S_IFIFO: return UserText("FileKindName", "a FIFO");
    case S_IFSOCK: return UserText("FileKindName", "a socket");
    case S_IFCHR: return UserText("FileKindName", "a character device");
    case S_IFBLK: return UserText("FileKindName", "a block device");
    // A zeroed mode ends here.
    default: return UserText("FileKindName", "no file or folder");
    }
}
