#pragma once

#include "display/RemovedOnSignal.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct stat;

// A file that could not be saved; the message names the file (see QuotedPathLimit) and the
// reason:
// The file "/mnt/old.csv" could not be written: No space left on device
class FileSaveError : public std::runtime_error {
public:
    FileSaveError(const std::string& path, int error);
    const std::string& Path() const { return path_; }
    int Error() const { return error_; } // the errno of the failure

private:
    std::string path_;
    int error_;
};

// A file saved whole or not at all, written piece by piece, by the rules of a shell's redirection:
// - A regular file, or a new one, is replaced: the pieces go to a new file in the same folder
//   (unnamed where the file system allows, so that even a killed program leaves nothing; else a
//   named part file, removed should SIGINT or SIGTERM end the program), which Commit syncs to the
//   disk, closes, every step checked, and only then renames over the file. The replaced file
//   keeps its permissions and, where the user may give it, its owner; a symbolic link stays and
//   the file it points to is replaced. A file the user could not write is refused.
// - What is not a regular file (a device, a FIFO, a terminal) is written to as a stream; so is
//   one of the program's own open files named through /dev/stdout, /dev/stderr or
//   /proc/self/fd/N, at its own position: "--output /dev/stdout >> log" keeps the earlier lines.
// - A folder is refused.
// Any failure throws FileSaveError. Destroyed without a Commit that succeeded, the new file is
// removed and a replaced file stays as it was.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int error);
    // Opens the new file beside target_: unnamed, or named through NamePart.
    void CreateBeside(const struct stat* existing);
    // Names the new file beside target_, guarded from the moment the name exists: create makes
    // the file under the name offered and returns 0 or the error. A name a leftover of an earlier,
    // interrupted save holds (EEXIST) is passed over. 0, or the error.
    int NamePart(const std::function<int(const std::string&)>& create);
    void RemovePart();

    std::string path_;   // as given, for messages
    std::string target_; // the regular file replaced; empty for a stream
    std::string part_;   // the new file's name while it has one in the folder
    bool unnamed_ = false; // the new file has no name yet
    std::optional<RemovedOnSignal> guard_; // of part_
    int fd_ = -1;
};

// Saves bytes to path as a FileReplacement does.
void SaveFile(const std::string& path, std::string_view bytes);
