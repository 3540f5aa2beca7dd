#include "cli/OrderedPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Slot {
    std::string item;
    std::string result;
    bool done = false;
};

// What the threads share; every field under m. Each kind of thread waits on its own condition and
// is woken only when what it waits for may have come: a wake-up costs a system call and a switch
// of threads, where a line's run is a fraction of a millisecond.
struct Shared {
    std::mutex m;
    std::condition_variable room;        // the reader's: the window has room again
    std::condition_variable itemReady;   // the workers': an item to work on, or the end of input
    std::condition_variable resultReady; // the calling thread's: the front result is done
    std::deque<Slot> slots;              // read and not yet delivered, in order
    long first = 0;                      // index of slots.front()
    long next = 0;                       // index of the next item to work on
    bool endOfInput = false;
    std::exception_ptr readError, workError;

    // Wakes every thread that waits, after stop has been set.
    void WakeAll()
    {
        room.notify_all();
        itemReady.notify_all();
        resultReady.notify_all();
    }
};

// Sets stop and joins every thread started, however the calling function ends.
class Joiner {
public:
    Joiner(Shared& shared, std::atomic<bool>& stop) : shared_(shared), stop_(stop) {}
    ~Joiner()
    {
        {
            std::lock_guard<std::mutex> lock(shared_.m);
            stop_ = true;
        }
        shared_.WakeAll();
        for (std::thread& t : threads)
            t.join();
    }
    std::vector<std::thread> threads;

private:
    Shared& shared_;
    std::atomic<bool>& stop_;
};

void ReadItems(Shared& s, std::size_t window, const std::function<bool(std::string&)>& read,
               std::atomic<bool>& stop)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(s.m);
            s.room.wait(lock, [&] { return stop || s.slots.size() < window; });
            if (stop)
                return;
        }
        std::string item;
        bool got = false;
        std::exception_ptr error;
        try {
            got = read(item);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(s.m);
            if (got)
                s.slots.push_back({std::move(item), {}, false});
            else {
                s.readError = error;
                s.endOfInput = true;
            }
        }
        if (got) {
            s.itemReady.notify_one();
        } else {
            s.itemReady.notify_all();
            s.resultReady.notify_one();
            return;
        }
    }
}

void WorkOnItems(Shared& s, const std::function<std::string(std::string&, long)>& work,
                 std::atomic<bool>& stop)
{
    for (;;) {
        long index = 0;
        std::string item;
        {
            std::unique_lock<std::mutex> lock(s.m);
            auto waiting = [&] { return s.next == s.first + static_cast<long>(s.slots.size()); };
            s.itemReady.wait(lock, [&] { return stop || !waiting() || s.endOfInput; });
            if (stop || waiting())
                return; // stopped, or the end of the input with every item taken
            index = s.next++;
            item = std::move(s.slots[index - s.first].item);
        }
        std::string result;
        try {
            result = work(item, index);
        } catch (...) {
            {
                std::lock_guard<std::mutex> lock(s.m);
                if (!s.workError)
                    s.workError = std::current_exception();
                stop = true;
            }
            s.WakeAll();
            return;
        }
        bool front = false;
        {
            std::lock_guard<std::mutex> lock(s.m);
            Slot& slot = s.slots[index - s.first];
            slot.result = std::move(result);
            slot.done = true;
            front = index == s.first;
        }
        if (front)
            s.resultReady.notify_one();
    }
}

} // namespace

bool RunOrdered(int threads, std::size_t window, const std::function<bool(std::string&)>& read,
                const std::function<std::string(std::string&, long)>& work,
                const std::function<bool(std::string&, bool)>& deliver, std::atomic<bool>& stop)
{
    window = std::max<std::size_t>(window, 1);
    Shared s;
    bool delivered = true;
    {
        Joiner joiner(s, stop);
        joiner.threads.emplace_back(ReadItems, std::ref(s), window, std::cref(read),
                                    std::ref(stop));
        for (int t = 0; t < std::max(threads, 1); ++t)
            joiner.threads.emplace_back(WorkOnItems, std::ref(s), std::cref(work), std::ref(stop));

        for (;;) {
            std::string result;
            bool more = false, refill = false;
            {
                std::unique_lock<std::mutex> lock(s.m);
                s.resultReady.wait(lock, [&] {
                    return stop || (!s.slots.empty() && s.slots.front().done) ||
                           (s.endOfInput && s.slots.empty());
                });
                if (stop || s.slots.empty())
                    break;
                result = std::move(s.slots.front().result);
                s.slots.pop_front();
                ++s.first;
                more = !s.slots.empty() && s.slots.front().done;
                // The reader, once the window is full, is woken only when half of it is free:
                // it then reads many lines at one wake-up.
                refill = s.slots.size() <= window / 2;
            }
            if (refill)
                s.room.notify_one();
            if (!deliver(result, more)) {
                delivered = false;
                break;
            }
        }
    } // joined
    if (s.workError)
        std::rethrow_exception(s.workError);
    if (s.readError)
        std::rethrow_exception(s.readError);
    return delivered;
}
