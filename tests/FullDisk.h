#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A disk of 64 KiB (a tmpfs on a new folder) for the lifetime of the object, to try saves when
// the disk is full: put the files that are to survive on it with Keep, then Fill it. Mounting
// needs root; when it fails, Mounted() is false and Why() says why.
class FullDisk {
public:
    FullDisk()
    {
        char folder[] = "/tmp/ksw-full-disk-XXXXXX";
        if (!mkdtemp(folder)) {
            why_ = std::string("no folder to mount on: ") + std::strerror(errno);
            return;
        }
        folder_ = folder;
        if (mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0)
            why_ = std::string("mounting a 64 KiB tmpfs needs root: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~FullDisk()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
        if (!folder_.empty())
            rmdir(folder_.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    void Keep(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Writes a filler file until not one more byte fits.
    void Fill() const
    {
        const int fd = open(Path(Filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, "f", 1) > 0) {
        }
        close(fd);
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // The names in the folder, the filler's included.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        if (DIR* dir = opendir(folder_.c_str())) {
            while (const dirent* entry = readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.insert(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    static constexpr const char* Filler = "filler";

private:
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};
