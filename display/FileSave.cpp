#include "display/FileSave.h"

#include "display/QuotedInput.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSaveError::FileSaveError(const std::string& path, int error)
    : std::runtime_error("The file \"" + QuotedInput(path, QuotedPathLimit) +
                         "\" could not be written: " + std::generic_category().message(error)),
      path_(path), error_(error)
{
}

namespace {

std::string Resolved(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? resolved.get() : "";
}

// The file a save replaces: path itself, or the file its symbolic link points to.
std::string Target(const std::string& path)
{
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    const std::string resolved = Resolved(path);
    if (resolved.empty())
        throw FileSaveError(path, errno);
    return resolved;
}

// N when path names this process's open file N as /proc/self/fd/N, itself or through symbolic
// links (/dev/stdout, /dev/fd/1); else -1. Such a link is not followed to the file's name: the
// open file is what the shell's redirection made, append mode and position included.
int OwnDescriptor(const std::string& path)
{
    const std::string own = Resolved("/proc/self/fd");
    std::string at = path;
    for (int links = 0; !own.empty() && links < 40; ++links) { // the kernel's limit of links
        const size_t slash = at.rfind('/');
        const std::string folder = Resolved(slash == std::string::npos ? "."
                                            : slash == 0               ? "/"
                                                                       : at.substr(0, slash));
        const std::string name = at.substr(slash + 1);
        if (folder.empty())
            return -1;
        if (folder == own) {
            char* end = nullptr;
            const long fd = std::strtol(name.c_str(), &end, 10);
            const bool number = !name.empty() && name[0] != '-' && name[0] != '+' && *end == 0;
            return number && fd <= INT_MAX ? static_cast<int>(fd) : -1;
        }
        char link[PATH_MAX];
        const ssize_t size = readlink(at.c_str(), link, sizeof link);
        if (size <= 0 || size == static_cast<ssize_t>(sizeof link))
            return -1;
        at = link[0] == '/' ? std::string(link, size) : folder + '/' + std::string(link, size);
    }
    return -1;
}

// A descriptor of the save's own that shares fd's open file: its position and append mode.
int Duplicate(int fd, const std::string& path)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        throw FileSaveError(path, errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        throw FileSaveError(path, EBADF);
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        throw FileSaveError(path, errno);
    return copy;
}

// 0, or the error that stopped the write.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// As WriteAll, but a pipe whose reader has gone is an error ("Broken pipe") rather than a
// SIGPIPE that ends the program: a window that saved into a FIFO goes on.
int WriteToStream(int fd, std::string_view bytes)
{
    sigset_t pipe, previous;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &previous);
    const int error = WriteAll(fd, bytes);
    if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
        const timespec now{};
        sigtimedwait(&pipe, nullptr, &now); // the SIGPIPE this write raised
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

// Best effort: a folder that cannot hold these permissions, or a user who may not give the file
// to its owner (only root may), still gets the bytes; the group is kept where the user is in it.
void KeepOwnerAndPermissions(int fd, const struct stat& existing)
{
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    (void)fchmod(fd, existing.st_mode & 07777);
}

} // namespace

FileReplacement::FileReplacement(const std::string& path) : path_(path)
{
    if (const int own = OwnDescriptor(path); own >= 0) {
        fd_ = Duplicate(own, path);
        return;
    }
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            throw FileSaveError(path, errno);
        target_ = Target(path);
        CreateBeside(nullptr);
        return;
    }
    if (S_ISDIR(existing.st_mode))
        throw FileSaveError(path, EISDIR);
    if (!S_ISREG(existing.st_mode)) {
        // A device or a FIFO is written to, never replaced; a FIFO waits for its reader.
        fd_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            throw FileSaveError(path, errno);
        return;
    }
    target_ = Target(path);
    // What a shell's redirection could not overwrite is refused: by the effective ids, so root
    // may replace a file without write permission, as its redirection would.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileSaveError(path, errno);
    CreateBeside(&existing);
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        close(fd_);
    RemovePart();
}

void FileReplacement::CreateBeside(const struct stat* existing)
{
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    // Linked in through /proc at the commit; a file system without unnamed files gets a named one.
    if (access("/proc/self/fd", X_OK) == 0) {
        fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        unnamed_ = fd_ >= 0;
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw FileSaveError(path_, errno);
    }
    if (!unnamed_)
        if (const int error = NamePart([this](const std::string& name) {
                fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return fd_ >= 0 ? 0 : errno;
            }))
            throw FileSaveError(path_, error);
    if (existing)
        KeepOwnerAndPermissions(fd_, *existing);
}

int FileReplacement::NamePart(const std::function<int(const std::string&)>& create)
{
    static std::atomic<unsigned> serial{0};
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    // Cut so that a long file name still leaves room for the suffix.
    const std::string base = target_.substr(folder.size(), 100);
    for (;;) {
        part_ = folder + "." + base + "." + std::to_string(getpid()) + "-" +
                std::to_string(serial++) + ".part";
        guard_.emplace(part_);
        const int error = create(part_);
        if (error == 0)
            return 0;
        guard_.reset();
        part_.clear();
        if (error != EEXIST) // a leftover of an earlier, interrupted save: take the next name
            return error;
    }
}

void FileReplacement::RemovePart()
{
    if (!part_.empty())
        unlink(part_.c_str());
    part_.clear();
    guard_.reset();
}

void FileReplacement::Fail(int error)
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    RemovePart();
    throw FileSaveError(path_, error);
}

void FileReplacement::Write(std::string_view bytes)
{
    assert(fd_ >= 0 && "a write after a failure or the commit");
    if (const int error = target_.empty() ? WriteToStream(fd_, bytes) : WriteAll(fd_, bytes))
        Fail(error);
}

void FileReplacement::Commit()
{
    assert(fd_ >= 0 && "a second commit, or one after a failure");
    if (target_.empty()) { // a stream: nothing to sync or rename
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0)
            throw FileSaveError(path_, errno);
        return;
    }
    // A disk that fills up may report it at the write, at the sync or only at the close.
    if (fsync(fd_) != 0)
        Fail(errno);
    if (unnamed_) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (const int error = NamePart([&self](const std::string& name) {
                return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
                              AT_SYMLINK_FOLLOW) == 0
                           ? 0
                           : errno;
            }))
            Fail(error);
        unnamed_ = false;
    }
    const int closed = close(fd_);
    fd_ = -1;
    if (closed != 0)
        Fail(errno);
    if (rename(part_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    part_.clear();
    guard_.reset();
}

void SaveFile(const std::string& path, std::string_view bytes)
{
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}
