#pragma once

#include <pthread.h>

#include <cstddef>

// For its lifetime, every thread started fails to start, as when the system has no room for
// another thread: the default stack is larger than the address space.
class NoNewThreads {
public:
    NoNewThreads()
    {
        pthread_getattr_default_np(&previous_);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, std::size_t(1) << 62);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~NoNewThreads()
    {
        pthread_setattr_default_np(&previous_);
        pthread_attr_destroy(&previous_);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t previous_;
};
