#include "cli/Batch.h"

#include "cli/BatchResult.h"
#include "cli/CheckedOutput.h"
#include "cli/LineReader.h"
#include "cli/OrderedPool.h"
#include "display/FileSave.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <sched.h>

namespace {

// Results held ahead of the one to be written next, per thread: enough to keep every thread
// busy behind a slow case.
constexpr std::size_t WindowPerThread = 16;
// Results are written in blocks of about this many bytes, and whenever no further one is ready.
constexpr std::size_t BlockBytes = 1 << 16;

// The cores this process may run on: a job scheduler's share of the machine, or taskset's.
int UsableCores()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A line's result, empty for a blank line; never throws for the line's own failure.
std::string LineResult(const std::string& text, bool cut, long line, std::atomic<long>& failed)
{
    bool lineFailed = false;
    std::string result = cut ? ErrorResult(line, "",
                                           "the line is longer than " +
                                               std::to_string(LineReader::MaxLine) + " bytes")
                             : BatchLineResult(text, line, lineFailed);
    failed += cut || lineFailed;
    return result;
}

// Where the results go: standard output, checked at every block, or the file of --output, saved
// by the rules of FileReplacement.
class ResultSink {
public:
    ResultSink(const std::string& output, std::ostream& out, std::ostream& err)
        : out_(out), err_(err)
    {
        if (!output.empty())
            file_ = std::make_unique<FileReplacement>(output);
    }

    // false when the results could not be written; the message is on err. An empty result adds
    // no line.
    bool Add(const std::string& result, bool more)
    {
        if (!result.empty()) {
            block_ += result;
            block_ += '\n';
        }
        return (more && block_.size() < BlockBytes) || Flush();
    }

    bool Finish() { return Flush() && (!file_ || (file_->Commit(), true)); }

    bool Flush()
    {
        if (file_)
            file_->Write(block_);
        else if (!WriteOut(out_, block_, err_))
            return false;
        block_.clear();
        return true;
    }

    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<FileReplacement> file_;
    std::string block_;
};

} // namespace

int RunBatch(const std::string& source, const std::string& output, int threads, std::ostream& out,
             std::ostream& err)
{
    if (threads <= 0)
        threads = UsableCores();
    std::atomic<bool> stop{false};
    std::atomic<long> failed{0};
    long cases = 0; // lines with a result: blank ones have none
    try {
        LineReader reader(source, &stop);
        ResultSink sink(output, out, err);
        // A line travels to its worker with one mark behind it: '1' when it was cut, '0' when
        // whole (appended and taken off in place: no copy of the line).
        const auto read = [&](std::string& item) {
            bool cut = false;
            if (!reader.Next(item, cut))
                return false;
            item += cut ? '1' : '0';
            return true;
        };
        const auto work = [&](std::string& item, long index) {
            const bool cut = item.back() == '1';
            item.pop_back();
            return LineResult(item, cut, index + 1, failed);
        };
        const auto deliver = [&](std::string& result, bool more) {
            cases += !result.empty();
            return sink.Add(result, more);
        };
        bool written = false;
        try {
            written = RunOrdered(threads, WindowPerThread * threads, read, work, deliver, stop);
        } catch (const LineReadError&) {
            if (output.empty())
                sink.Flush(); // the results of the lines read; a file stays as it was
            throw;
        }
        if (!written || !sink.Finish())
            return 1;
    } catch (const LineReadError& error) {
        err << "ksw-cli: " << error.what() << '\n';
        return 1;
    } catch (const FileSaveError& error) {
        err << "ksw-cli: " << error.what() << '\n';
        return 1;
    }
    if (failed == 0)
        return 0;
    err << "ksw-cli: " << failed << " of " << cases << " lines failed\n";
    return 1;
}
