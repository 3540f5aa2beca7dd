#include "display/FileSave.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& path, int error)
{
    throw FileSaveError("The file \"" + path +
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
        Fail(path, errno);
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
            Fail(path, errno);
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

void SaveFile(const std::string& path, std::string_view bytes)
{
    const std::string target = Target(path);
    std::string part;
    const int fd = CreateBeside(target, path, part);
    // A disk that fills up may report it at the write, at the sync or only at the close.
    int error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(part.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(part.c_str());
        Fail(path, error);
    }
}
