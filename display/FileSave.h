#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be saved; the message names the file (see QuotedPathLimit) and the
// reason:
// The file "/mnt/old.csv" could not be written: No space left on device
class FileSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file replaced whole or not at all, written piece by piece: the pieces go to a new file in the
// same folder, which Commit syncs to the disk, closes, every step checked, and only then renames
// over path. Any failure throws FileSaveError; destroyed without a Commit that succeeded, the new
// file is removed and an existing file at path stays as it was. A replaced file keeps its
// permissions; a symbolic link stays and the file it points to is replaced.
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

    std::string path_;   // as given, for messages
    std::string target_; // the file replaced
    std::string part_;   // the new file; empty once renamed or removed
    int fd_ = -1;
};

// Replaces the file at path by bytes, whole or not at all, as a FileReplacement does.
void SaveFile(const std::string& path, std::string_view bytes);
