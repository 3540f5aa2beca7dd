#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be saved; the message names the file and the reason:
// The file "/mnt/old.csv" could not be written: No space left on device
class FileSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at path by bytes, whole or not at all: the bytes go to a new file in the same
// folder, which is written, synced to the disk and closed, every step checked, and only then
// renamed over path. On any failure the new file is removed, an existing file at path stays as it
// was, and FileSaveError is thrown. A replaced file keeps its permissions; a symbolic link stays
// and the file it points to is replaced.
void SaveFile(const std::string& path, std::string_view bytes);
