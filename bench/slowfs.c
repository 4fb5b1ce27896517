// A pass-through file system that waits a fixed time before every operation, standing in
// for a share on the network. Requests are served on several threads, so operations
// issued side by side wait side by side, as they would on a share.
//
//   slowfs [--delay-us=N] SOURCE MOUNTPOINT [fuse options]
//   fusermount3 -u MOUNTPOINT
//
// N is 2000 (2 ms) by default. Every path is taken relative to SOURCE, which is opened
// before mounting, so MOUNTPOINT may lie over it.
#define FUSE_USE_VERSION 35
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

// Serves a source folder through FUSE by repeating each request on the same relative path below
// g_nSourceFd. The handlers first sleep in Delay, apart from the one for start-up and the two that
// release a handle. main sets both globals before fuse_main starts and the handlers only read
// them, so the threads need no lock. Open, create and opendir store a descriptor or a directory
// stream in pInfo->fh; later calls on that handle use it until the matching release closes it.
static int g_nSourceFd = -1;
static long g_nDelayUs = 2000;

static void Delay(void)
{
    // Splits microseconds into seconds and nanoseconds: 2,500,000 gives 2 s and 500,000,000 ns,
    // the default 2000 gives 0 s and 2,000,000 ns.
    struct timespec ts = {g_nDelayUs / 1000000, (g_nDelayUs % 1000000) * 1000};
    // A signal ends the sleep early and leaves the remaining time in ts, so the next turn waits
    // only for the rest.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR)
    {
    }
}

// FUSE paths start with "/"; the source folder's own entry is ".".
static const char* Rel(const char* pszPath)
{
    // The slashes have to go, because the *at calls ignore the folder descriptor when a path is
    // absolute. "/a/b" becomes "a/b".
    while (*pszPath == '/')
        ++pszPath;
    return *pszPath ? pszPath : ".";
}

// Turns the C library's -1 and errno into the negative error number FUSE expects. It has to wrap
// the call directly, before anything else can change errno.
static int Result(int nResult)
{
    return nResult == -1 ? -errno : 0;
}

static void* OnInit(struct fuse_conn_info* pConn, struct fuse_config* pConfig)
{
    (void)pConn;
    // Every answer comes from the source, so the kernel may not keep any of them: each
    // lookup and each attribute read reaches this process and waits.
    pConfig->use_ino = 1;
    pConfig->entry_timeout = 0;
    pConfig->attr_timeout = 0;
    pConfig->negative_timeout = 0;
    return NULL;
}

static int OnGetattr(const char* pszPath, struct stat* pStat, struct fuse_file_info* pInfo)
{
    Delay();
    // With an open handle the descriptor is asked, which still works after the file was renamed or
    // deleted. By path, a link is described itself instead of what it points to.
    if (pInfo)
        return Result(fstat((int)pInfo->fh, pStat));
    return Result(fstatat(g_nSourceFd, Rel(pszPath), pStat, AT_SYMLINK_NOFOLLOW));
}

static int OnReadlink(const char* pszPath, char* pBuffer, size_t nSize)
{
    Delay();
    // readlinkat adds no terminator, so one byte is kept for it; a longer target is cut to fit.
    const ssize_t n = readlinkat(g_nSourceFd, Rel(pszPath), pBuffer, nSize - 1);
    if (n == -1)
        return -errno;
    pBuffer[n] = '\0';
    return 0;
}

static int OnOpendir(const char* pszPath, struct fuse_file_info* pInfo)
{
    Delay();
    const int fd = openat(g_nSourceFd, Rel(pszPath), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1)
        return -errno;
    DIR* pDir = fdopendir(fd);
    if (!pDir)
    {
        // Saved first, because close may overwrite errno. On success the stream owns fd, and
        // closing the stream closes both.
        const int nError = errno;
        close(fd);
        return -nError;
    }
    // The handle is a 64-bit number, so the pointer goes through uintptr_t; OnReaddir and
    // OnReleasedir cast it back.
    pInfo->fh = (uint64_t)(uintptr_t)pDir;
    return 0;
}

// One wait for the whole listing, as one request of a share returns many entries.
static int OnReaddir(const char* pszPath, void* pBuffer, fuse_fill_dir_t fill, off_t nOffset,
                     struct fuse_file_info* pInfo, enum fuse_readdir_flags flags)
{
    (void)pszPath;
    (void)flags;
    Delay();
    DIR* pDir = (DIR*)(uintptr_t)pInfo->fh;
    // Offset 0 asks for the listing from the start. Any other value is a telldir position that an
    // earlier call passed to fill.
    if (nOffset == 0)
        rewinddir(pDir);
    else
        seekdir(pDir, nOffset);
    for (;;)
    {
        // readdir returns null both at the end and on an error. Only errno tells them apart, so it
        // must be 0 beforehand.
        errno = 0;
        struct dirent* pEntry = readdir(pDir);
        if (!pEntry)
            return errno ? -errno : 0;
        struct stat st;
        memset(&st, 0, sizeof(st));
        // Only the inode number and the file type are known here. A type the source does not
        // report becomes 0.
        st.st_ino = pEntry->d_ino;
        st.st_mode = (mode_t)DTTOIF(pEntry->d_type);
        // A non-zero result means the buffer is full and this entry was not taken. Each entry
        // carries the position after it, so the next call starts with the one refused here.
        if (fill(pBuffer, pEntry->d_name, &st, telldir(pDir), 0))
            return 0;
    }
}

static int OnReleasedir(const char* pszPath, struct fuse_file_info* pInfo)
{
    (void)pszPath;
    closedir((DIR*)(uintptr_t)pInfo->fh);
    return 0;
}

static int OnMkdir(const char* pszPath, mode_t mode)
{
    Delay();
    return Result(mkdirat(g_nSourceFd, Rel(pszPath), mode));
}

static int OnUnlink(const char* pszPath)
{
    Delay();
    return Result(unlinkat(g_nSourceFd, Rel(pszPath), 0));
}

static int OnRmdir(const char* pszPath)
{
    Delay();
    // unlinkat removes a folder only with this flag, and without it only what is not a folder.
    return Result(unlinkat(g_nSourceFd, Rel(pszPath), AT_REMOVEDIR));
}

static int OnSymlink(const char* pszTarget, const char* pszPath)
{
    Delay();
    // The target is stored as given and not passed through Rel, so the link reads back with the
    // same text.
    return Result(symlinkat(pszTarget, g_nSourceFd, Rel(pszPath)));
}

static int OnRename(const char* pszFrom, const char* pszTo, unsigned int nFlags)
{
    Delay();
    // Flags such as RENAME_NOREPLACE go through unchanged, and the source file system's answer, an
    // error included, goes back to the caller.
    return Result(renameat2(g_nSourceFd, Rel(pszFrom), g_nSourceFd, Rel(pszTo), nFlags));
}

static int OnLink(const char* pszFrom, const char* pszTo)
{
    Delay();
    // With flags of 0 a symbolic link gets a second name itself, not the file it points to.
    return Result(linkat(g_nSourceFd, Rel(pszFrom), g_nSourceFd, Rel(pszTo), 0));
}

static int OnChmod(const char* pszPath, mode_t mode, struct fuse_file_info* pInfo)
{
    Delay();
    if (pInfo)
        return Result(fchmod((int)pInfo->fh, mode));
    return Result(fchmodat(g_nSourceFd, Rel(pszPath), mode, 0));
}

static int OnChown(const char* pszPath, uid_t uid, gid_t gid, struct fuse_file_info* pInfo)
{
    Delay();
    if (pInfo)
        return Result(fchown((int)pInfo->fh, uid, gid));
    return Result(fchownat(g_nSourceFd, Rel(pszPath), uid, gid, AT_SYMLINK_NOFOLLOW));
}

static int OnTruncate(const char* pszPath, off_t nSize, struct fuse_file_info* pInfo)
{
    Delay();
    if (pInfo)
        return Result(ftruncate((int)pInfo->fh, nSize));
    // There is no truncate relative to a folder descriptor, so the file is opened for writing just
    // for this.
    const int fd = openat(g_nSourceFd, Rel(pszPath), O_WRONLY | O_CLOEXEC);
    if (fd == -1)
        return -errno;
    // Turned into an error number before close, which could change errno.
    const int nResult = Result(ftruncate(fd, nSize));
    close(fd);
    return nResult;
}

static int OnUtimens(const char* pszPath, const struct timespec times[2],
                     struct fuse_file_info* pInfo)
{
    Delay();
    if (pInfo)
        return Result(futimens((int)pInfo->fh, times));
    return Result(utimensat(g_nSourceFd, Rel(pszPath), times, AT_SYMLINK_NOFOLLOW));
}

static int OnOpen(const char* pszPath, struct fuse_file_info* pInfo)
{
    Delay();
    const int fd = openat(g_nSourceFd, Rel(pszPath), pInfo->flags & ~O_NOFOLLOW);
    if (fd == -1)
        return -errno;
    pInfo->fh = (uint64_t)fd;
    return 0;
}

static int OnCreate(const char* pszPath, mode_t mode, struct fuse_file_info* pInfo)
{
    Delay();
    // The mode counts only if the file is new, and arrives whole because main clears the umask.
    const int fd = openat(g_nSourceFd, Rel(pszPath), pInfo->flags, mode);
    if (fd == -1)
        return -errno;
    pInfo->fh = (uint64_t)fd;
    return 0;
}

static int OnRead(const char* pszPath, char* pBuffer, size_t nSize, off_t nOffset,
                  struct fuse_file_info* pInfo)
{
    (void)pszPath;
    Delay();
    // pread takes its own offset and leaves the descriptor's alone, so threads sharing one handle
    // don't disturb each other. At the end of the file it gives 0, which is no error.
    const ssize_t n = pread((int)pInfo->fh, pBuffer, nSize, nOffset);
    return n == -1 ? -errno : (int)n;
}

static int OnWrite(const char* pszPath, const char* pBuffer, size_t nSize, off_t nOffset,
                   struct fuse_file_info* pInfo)
{
    (void)pszPath;
    Delay();
    const ssize_t n = pwrite((int)pInfo->fh, pBuffer, nSize, nOffset);
    return n == -1 ? -errno : (int)n;
}

static int OnStatfs(const char* pszPath, struct statvfs* pStat)
{
    (void)pszPath;
    Delay();
    return Result(fstatvfs(g_nSourceFd, pStat));
}

static int OnFlush(const char* pszPath, struct fuse_file_info* pInfo)
{
    (void)pszPath;
    Delay();
    // A descriptor of its own is closed, so a close of the caller's copy reports errors.
    const int fd = dup((int)pInfo->fh);
    return fd == -1 ? -errno : Result(close(fd));
}

static int OnRelease(const char* pszPath, struct fuse_file_info* pInfo)
{
    (void)pszPath;
    // Comes once for each open, after the last copy of the caller's descriptor is gone, while
    // OnFlush may run several times before it.
    close((int)pInfo->fh);
    return 0;
}

static int OnFsync(const char* pszPath, int bDataOnly, struct fuse_file_info* pInfo)
{
    (void)pszPath;
    Delay();
    // The data-only form may leave out attributes that aren't needed to read the data back, such
    // as the modification time.
    return Result(bDataOnly ? fdatasync((int)pInfo->fh) : fsync((int)pInfo->fh));
}

static int OnAccess(const char* pszPath, int nMask)
{
    Delay();
    return Result(faccessat(g_nSourceFd, Rel(pszPath), nMask, AT_SYMLINK_NOFOLLOW));
}

// An operation without an entry here, such as those for extended attributes, is not offered by the
// mount.
static const struct fuse_operations kOperations = {
    .getattr = OnGetattr,
    .readlink = OnReadlink,
    .mkdir = OnMkdir,
    .unlink = OnUnlink,
    .rmdir = OnRmdir,
    .symlink = OnSymlink,
    .rename = OnRename,
    .link = OnLink,
    .chmod = OnChmod,
    .chown = OnChown,
    .truncate = OnTruncate,
    .open = OnOpen,
    .read = OnRead,
    .write = OnWrite,
    .statfs = OnStatfs,
    .flush = OnFlush,
    .release = OnRelease,
    .fsync = OnFsync,
    .opendir = OnOpendir,
    .readdir = OnReaddir,
    .releasedir = OnReleasedir,
    .init = OnInit,
    .access = OnAccess,
    .create = OnCreate,
    .utimens = OnUtimens,
};

int main(int argc, char* argv[])
{
    // Our own options and SOURCE are taken out; the rest goes to FUSE.
    char** ppFuseArgs = calloc((size_t)argc + 1, sizeof(char*));
    if (!ppFuseArgs)
        return 1;
    int nFuseArgs = 0;
    // FUSE expects the program name first. The array has room for every argument plus a null at
    // the end, which calloc has already set.
    ppFuseArgs[nFuseArgs++] = argv[0];
    // The first argument without a leading dash becomes SOURCE and the next one goes on to FUSE as
    // the mount point. An option whose value stands apart, such as "-o ro", therefore has to come
    // after SOURCE.
    const char* pszSource = NULL;
    for (int i = 1; i < argc; ++i)
    {
        if (strncmp(argv[i], "--delay-us=", 11) == 0)
        {
            char* pEnd = NULL;
            g_nDelayUs = strtol(argv[i] + 11, &pEnd, 10);
            // Anything left after the number is refused: "2ms" stops at "ms".
            if (*pEnd != '\0' || g_nDelayUs < 0)
            {
                fprintf(stderr, "slowfs: bad delay %s\n", argv[i] + 11);
                return 2;
            }
        }
        else if (!pszSource && argv[i][0] != '-')
            pszSource = argv[i];
        else
            ppFuseArgs[nFuseArgs++] = argv[i];
    }
    if (!pszSource)
    {
        fprintf(stderr, "usage: slowfs [--delay-us=N] SOURCE MOUNTPOINT [fuse options]\n");
        return 2;
    }
    // Held open for the life of the process, so a relative SOURCE still works after FUSE goes to
    // the background and changes its working folder.
    g_nSourceFd = open(pszSource, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_nSourceFd == -1)
    {
        fprintf(stderr, "slowfs: %s: %s\n", pszSource, strerror(errno));
        return 1;
    }
    // A mask of this process would take further bits from the modes that callers ask for in
    // OnMkdir and OnCreate.
    umask(0);
    return fuse_main(nFuseArgs, ppFuseArgs, &kOperations, NULL);
}
