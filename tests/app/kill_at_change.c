/* A preloaded library for the kill test of the program: it counts every
 * change inside one folder (a file opened for writing or made, a rename, a
 * removal, a folder made) and kills its own process at the n-th one.
 *   KESTRUM_KILL_DIR    the folder watched (an absolute path)
 *   KESTRUM_KILL_AT     n, the change the process dies at (0: never)
 *   KESTRUM_KILL_AFTER  1: die just after the n-th change, else just before
 *   KESTRUM_KILL_COUNT  a file that receives the number of changes seen when
 *                       the process ends without being killed */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Preloading puts these definitions ahead of the C library's, so the program's calls to rename,
   remove, make or open files arrive here first. Each wrapper finds the real function, asks whether
   the path lies in the watched folder, and if so brackets the real call with the two halves of
   Change. This counter is shared by all wrappers, so n numbers changes of every kind in one
   sequence. */
static long seen;

/* Builds an absolute path as text and compares it with the folder. Links and ".." in the given
   path are not resolved. An unset folder, a null path or a failed lookup counts as outside. */
static int Inside(int dirfd, const char* path) {
    const char* dir = getenv("KESTRUM_KILL_DIR");
    if (!dir || !*dir || !path)
        return 0;
    char full[PATH_MAX * 2];
    /* An absolute path ignores dirfd, as the *at calls themselves do. */
    if (path[0] == '/' || dirfd == AT_FDCWD) {
        if (path[0] == '/')
            snprintf(full, sizeof full, "%s", path);
        else {
            char cwd[PATH_MAX];
            if (!getcwd(cwd, sizeof cwd))
                return 0;
            snprintf(full, sizeof full, "%s/%s", cwd, path);
        }
    } else {
        char link[64], base[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        /* readlink adds no terminator, so one byte is kept back for it. */
        const ssize_t n = readlink(link, base, sizeof base - 1);
        if (n < 0)
            return 0;
        base[n] = '\0';
        snprintf(full, sizeof full, "%s/%s", base, path);
    }
    const size_t len = strlen(dir);
    /* The character after the prefix must end a path component: with /d/kestrum, both /d/kestrum
       and /d/kestrum/a match, but /d/kestrum2 does not. The folder must therefore be given without
       a trailing slash. */
    return strncmp(full, dir, len) == 0 && (full[len] == '/' || full[len] == '\0');
}

/* Called around each change inside the folder; `after` 0 before, 1 after. */
static void Change(int after) {
    const char* at = getenv("KESTRUM_KILL_AT");
    const char* mode = getenv("KESTRUM_KILL_AFTER");
    const int killAfter = mode && mode[0] == '1';
    /* Only the first half counts, so both halves see the same number. With n = 3 and killAfter 1,
       the third change passes Change(0), is carried out, and dies in Change(1). The count is at
       least 1 here, which is why n = 0 never matches. */
    if (!after)
        ++seen;
    if (at && atol(at) == seen && after == killAfter)
        kill(getpid(), SIGKILL);
}

/* SIGKILL runs no destructors, so a killed process leaves no count file. */
__attribute__((destructor)) static void Report(void) {
    const char* file = getenv("KESTRUM_KILL_COUNT");
    if (!file || !*file)
        return;
    FILE* out = fopen(file, "w");
    if (out) {
        fprintf(out, "%ld\n", seen);
        fclose(out);
    }
}

/* RTLD_NEXT finds the definition after this library; calling the plain name would re-enter the
   wrapper. The pointer is kept for later calls. */
#define REAL(name) static __typeof__(name)* real; if (!real) real = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

/* This returns from the enclosing function, so it must come last there. The test is evaluated
   once, before the call, and a call that fails is still counted. */
#define WATCH(test, call)                                                                                    \
    do {                                                                                                     \
        const int watched = (test);                                                                          \
        if (watched)                                                                                         \
            Change(0);                                                                                       \
        const int result = (call);                                                                           \
        if (watched)                                                                                         \
            Change(1);                                                                                       \
        return result;                                                                                       \
    } while (0)

/* O_CREAT or O_TRUNC counts even with read-only access, and even if the file already exists. */
static int Writes(int flags) {
    return (flags & (O_CREAT | O_TRUNC)) || (flags & O_ACCMODE) != O_RDONLY;
}

/* Either end inside is enough, and a rename within the folder is still one change. */
int rename(const char* a, const char* b) {
    REAL(rename);
    WATCH(Inside(AT_FDCWD, a) || Inside(AT_FDCWD, b), real(a, b));
}
int renameat(int da, const char* a, int db, const char* b) {
    REAL(renameat);
    WATCH(Inside(da, a) || Inside(db, b), real(da, a, db, b));
}
int renameat2(int da, const char* a, int db, const char* b, unsigned flags) {
    REAL(renameat2);
    WATCH(Inside(da, a) || Inside(db, b), real(da, a, db, b, flags));
}
int unlink(const char* p) {
    REAL(unlink);
    WATCH(Inside(AT_FDCWD, p), real(p));
}
int unlinkat(int d, const char* p, int flags) {
    REAL(unlinkat);
    WATCH(Inside(d, p), real(d, p, flags));
}
int rmdir(const char* p) {
    REAL(rmdir);
    WATCH(Inside(AT_FDCWD, p), real(p));
}
int remove(const char* p) {
    REAL(remove);
    WATCH(Inside(AT_FDCWD, p), real(p));
}
int mkdir(const char* p, mode_t m) {
    REAL(mkdir);
    WATCH(Inside(AT_FDCWD, p), real(p, m));
}
int mkdirat(int d, const char* p, mode_t m) {
    REAL(mkdirat);
    WATCH(Inside(d, p), real(d, p, m));
}

/* The mode argument may be read only when the caller passed one; otherwise 0 is handed on. */
#define OPEN_BODY(name, dirfd, path, flags)                                                                  \
    mode_t mode = 0;                                                                                         \
    if (flags & (O_CREAT | O_TMPFILE)) {                                                                     \
        va_list ap;                                                                                          \
        va_start(ap, flags);                                                                                 \
        mode = va_arg(ap, mode_t);                                                                           \
        va_end(ap);                                                                                          \
    }                                                                                                        \
    REAL(name);

int open(const char* p, int flags, ...) {
    OPEN_BODY(open, AT_FDCWD, p, flags)
    WATCH(Writes(flags) && Inside(AT_FDCWD, p), real(p, flags, mode));
}
/* A program built for large files may call the 64-bit names instead, so these need wrappers of
   their own. */
int open64(const char* p, int flags, ...) {
    OPEN_BODY(open64, AT_FDCWD, p, flags)
    WATCH(Writes(flags) && Inside(AT_FDCWD, p), real(p, flags, mode));
}
int openat(int d, const char* p, int flags, ...) {
    OPEN_BODY(openat, d, p, flags)
    WATCH(Writes(flags) && Inside(d, p), real(d, p, flags, mode));
}
int openat64(int d, const char* p, int flags, ...) {
    OPEN_BODY(openat64, d, p, flags)
    WATCH(Writes(flags) && Inside(d, p), real(d, p, flags, mode));
}
