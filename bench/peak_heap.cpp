/*
 * Counts every heap block of the process through replaced global operator new and delete, which go
 * to malloc or aligned_alloc and add or subtract the block's usable size. A running total and its
 * high-water mark live in atomics; a reset takes the current total as the base, so the peak minus
 * the base is the most held since.
 */
#include "bench/peak_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace zantrel::bench {
namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

// Adds the usable size, not the requested one, so allocator rounding counts; the loop raises peak
// only while this total beats it, retrying when another thread moved it first: peak 100, now 140
// gives 140.
void* Counted(void* p) {
  if (p == nullptr)
    return p;
  const std::size_t size = malloc_usable_size(p);
  const std::size_t now = inUse.fetch_add(size) + size;
  std::size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return p;
}

void Release(void* p) {
  if (p == nullptr)
    return;
  // Takes off the same usable size Counted added, so a new and its delete leave inUse where it
  // was.
  inUse.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

void* Allocate(std::size_t size) {
  // A zero-byte request gets one byte, so it still yields a non-null pointer instead of throwing.
  void* p = Counted(std::malloc(size == 0 ? 1 : size));
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 rounds up to
  // 128.
  void* p = Counted(std::aligned_alloc(align, (size + align - 1) / align * align));
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

}  // namespace

// The two stores are separate, so an allocation on another thread between them can be lost from
// the peak.
void ResetPeakHeap() {
  base = inUse.load();
  peak = base.load();
}

std::size_t PeakHeapSinceReset() {
  return peak.load() - base.load();
}

}  // namespace zantrel::bench

using zantrel::bench::Allocate;
using zantrel::bench::AllocateAligned;
using zantrel::bench::Release;

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// The nothrow forms turn the bad_alloc into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
