#include "platform/win32/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The size lives just before the block, in a header that keeps the block
// aligned for any type.
struct alignas(std::max_align_t) Header {
  SIZE_T size;
};

Header* HeaderOf(HGLOBAL block) { return static_cast<Header*>(block) - 1; }

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  void* memory = std::malloc(sizeof(Header) + bytes);
  if (!memory) return nullptr;
  auto* header = new (memory) Header{bytes};
  void* block = header + 1;
  if (flags & GMEM_ZEROINIT) std::memset(block, 0, bytes);
  return block;
}

LPVOID GlobalLock(HGLOBAL block) { return block; }

BOOL GlobalUnlock(HGLOBAL block) { return block != nullptr; }

SIZE_T GlobalSize(HGLOBAL block) { return block ? HeaderOf(block)->size : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  if (block) std::free(HeaderOf(block));
  return nullptr;
}
