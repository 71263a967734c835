/*
 * Replaces the process's malloc, calloc, realloc and free with wrappers that call the C library's
 * internal functions. The wrappers keep an atomic total of usable bytes held, and the highest
 * total seen. Current, Peak and ResetPeak read those totals or restart the peak.
 */
#include "TAllocCounter.h"

#include <malloc.h>

#include <atomic>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::size_t> current{0};
std::atomic<std::size_t> peak{0};

void Add(void* p)
{
    if (!p)
        return;
    const std::size_t now = current += malloc_usable_size(p);
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void Remove(void* p)
{
    if (p)
        current -= malloc_usable_size(p);
}
} // namespace

extern "C" {
void* malloc(std::size_t n)
{
    void* p = __libc_malloc(n);
    Add(p);
    return p;
}

void* calloc(std::size_t n, std::size_t size)
{
    void* p = __libc_calloc(n, size);
    Add(p);
    return p;
}

void* realloc(void* old, std::size_t n)
{
    Remove(old);
    void* p = __libc_realloc(old, n);
    // If realloc fails with a nonzero size, the old block is still held, so it is counted again; a
    // zero size leaves nothing counted.
    Add(p ? p : (n ? old : nullptr));
    return p;
}

void free(void* p)
{
    Remove(p);
    __libc_free(p);
}
}

std::size_t TAllocCounter::Current()
{
    return current;
}

std::size_t TAllocCounter::Peak()
{
    return peak;
}

void TAllocCounter::ResetPeak()
{
    peak = current.load();
}
