#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

// Works on a stream of items in parallel and hands the results on in the order of the items.
//   read(item): the next item; false at the end. It runs on a thread of its own.
//   work(item, index): the result of the item with index 0, 1, ...; on `threads` threads.
//   deliver(result, more): on the calling thread, for each result as soon as it and all before
//     it are done; more tells that the next one is ready too. false stops the work.
// At most `window` items (at least 1) are held at a time: read and not yet delivered.
// stop is set when the work ends, early or not, so that a read that waits can give up.
// Returns false when deliver stopped the work, true when every item read was delivered. Every
// thread is joined before it returns or throws; an exception of work stops the work and is
// thrown here, one of read after the results of the items before it have been delivered.
bool RunOrdered(int threads, std::size_t window, const std::function<bool(std::string&)>& read,
                const std::function<std::string(std::string&, long)>& work,
                const std::function<bool(std::string&, bool)>& deliver, std::atomic<bool>& stop);
