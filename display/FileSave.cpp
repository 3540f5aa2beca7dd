#include "display/FileSave.h"

#include "display/QuotedInput.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowSaveError(const std::string& path, int error)
{
    throw FileSaveError("The file \"" + QuotedInput(path, QuotedPathLimit) +
                        "\" could not be written: " + std::generic_category().message(error));
}

// The file a save replaces: path itself, or the file its symbolic link points to.
std::string Target(const std::string& path)
{
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        ThrowSaveError(path, errno);
    return resolved.get();
}

// Creates a new file beside target, named after it, and opens it for writing: with target's
// permissions when target exists, else with those the user's umask gives a new file. Sets name.
int CreateBeside(const std::string& target, const std::string& path, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    // Cut so that a long file name still leaves room for the suffix.
    const std::string base = target.substr(folder.size(), 100);
    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    for (;;) {
        name = folder + "." + base + "." + std::to_string(getpid()) + "-" +
               std::to_string(serial++) + ".part";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Best effort: a folder that cannot hold these permissions still gets the bytes.
            if (replacing)
                (void)fchmod(fd, existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) // a leftover of an earlier, interrupted save: take the next name
            ThrowSaveError(path, errno);
    }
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

} // namespace

FileReplacement::FileReplacement(const std::string& path) : path_(path), target_(Target(path))
{
    fd_ = CreateBeside(target_, path_, part_);
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        close(fd_);
    if (!part_.empty())
        unlink(part_.c_str());
}

void FileReplacement::Fail(int error)
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    unlink(part_.c_str());
    part_.clear();
    ThrowSaveError(path_, error);
}

void FileReplacement::Write(std::string_view bytes)
{
    assert(fd_ >= 0 && "a write after a failure or the commit");
    if (const int error = WriteAll(fd_, bytes))
        Fail(error);
}

void FileReplacement::Commit()
{
    assert(fd_ >= 0 && "a second commit, or one after a failure");
    // A disk that fills up may report it at the write, at the sync or only at the close.
    int error = fsync(fd_) != 0 ? errno : 0;
    const int closed = close(fd_);
    if (closed != 0 && error == 0)
        error = errno;
    fd_ = -1;
    if (error == 0 && rename(part_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0)
        Fail(error);
    part_.clear();
}

void SaveFile(const std::string& path, std::string_view bytes)
{
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}
