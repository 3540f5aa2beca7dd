#include "display/RemovedOnSignal.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace {

// Files guarded at once: a save holds one, and the program runs one save at a time.
constexpr int Slots = 16;
// Read by the signal handler, so only lock-free atomics: a name's characters stay unchanged
// while its slot points to them.
std::atomic<const char*> names[Slots];
static_assert(std::atomic<const char*>::is_always_lock_free);

constexpr int Signals[] = {SIGINT, SIGTERM};
constexpr int SignalCount = sizeof Signals / sizeof Signals[0];

std::mutex installing;        // guards what follows; never taken in the handler
int registered = 0;           // objects alive
bool installed[SignalCount];  // whether the handler replaced the default action

extern "C" void RemoveAndEnd(int signal)
{
    const int saved = errno;
    for (const auto& name : names)
        if (const char* text = name.load())
            unlink(text);
    errno = saved;
    // SA_RESETHAND has put the default action back; the signal, blocked while this runs, ends
    // the program as soon as the handler returns.
    raise(signal);
}

void Install()
{
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int signal : Signals)
        sigaddset(&handler.sa_mask, signal);
    handler.sa_flags = SA_RESETHAND;
    for (int i = 0; i < SignalCount; ++i) {
        struct sigaction previous {};
        sigaction(Signals[i], nullptr, &previous);
        installed[i] = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL &&
                       sigaction(Signals[i], &handler, nullptr) == 0;
    }
}

void Uninstall()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        if (installed[i])
            sigaction(Signals[i], &standard, nullptr);
}

} // namespace

RemovedOnSignal::RemovedOnSignal(std::string name) : name_(std::move(name))
{
    for (slot_ = 0; slot_ < Slots; ++slot_) {
        const char* empty = nullptr;
        if (names[slot_].compare_exchange_strong(empty, name_.c_str()))
            break;
    }
    assert(slot_ < Slots && "more guarded files than slots");
    const std::lock_guard<std::mutex> lock(installing);
    if (registered++ == 0)
        Install();
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (slot_ < Slots)
        names[slot_].store(nullptr);
    const std::lock_guard<std::mutex> lock(installing);
    if (--registered == 0)
        Uninstall();
}
