#pragma once

#include <string>

// A file that goes when SIGINT or SIGTERM ends the program while the object lives: an unfinished
// save's part file, which would otherwise stay in the user's folder. While any is registered, each
// of the two signals whose action is the default (ending the program) removes every registered
// file and then ends the program as it would have; a signal the program ignores or handles itself
// is left alone. Register the name before the file is created, so no moment leaves it unguarded.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(std::string name);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    const std::string name_; // its characters are what the signal handler reads
    int slot_; // in the handler's table
};
