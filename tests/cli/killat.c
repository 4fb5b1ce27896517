// Preloaded into the command by the crash test: kills the process at the Nth call of one
// function (KILLAT_CALL=renameat2, pwrite64, ftruncate or fdatasync; KILLAT_N=N), counted
// across all its threads. strace counts each thread's calls apart, so it cannot name the
// Nth call of a run that keeps moves in flight on several threads.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static atomic_long g_nCalls;

static void Count(const char* pszName)
{
    const char* pszCall = getenv("KILLAT_CALL");
    const char* pszN = getenv("KILLAT_N");
    if (!pszCall || !pszN || strcmp(pszCall, pszName) != 0)
        return;
    if (atomic_fetch_add(&g_nCalls, 1) + 1 == atol(pszN))
        kill(getpid(), SIGKILL);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int renameat2(int nFrom, const char* pszFrom, int nTo, const char* pszTo, unsigned int nFlags)
{
    Count("renameat2");
    return REAL(renameat2)(nFrom, pszFrom, nTo, pszTo, nFlags);
}

ssize_t pwrite(int nFd, const void* pData, size_t nSize, off_t nAt)
{
    Count("pwrite64");
    return REAL(pwrite)(nFd, pData, nSize, nAt);
}

ssize_t pwrite64(int nFd, const void* pData, size_t nSize, off64_t nAt)
{
    Count("pwrite64");
    return REAL(pwrite64)(nFd, pData, nSize, nAt);
}

int ftruncate(int nFd, off_t nSize)
{
    Count("ftruncate");
    return REAL(ftruncate)(nFd, nSize);
}

int ftruncate64(int nFd, off64_t nSize)
{
    Count("ftruncate");
    return REAL(ftruncate64)(nFd, nSize);
}

int fdatasync(int nFd)
{
    Count("fdatasync");
    return REAL(fdatasync)(nFd);
}
