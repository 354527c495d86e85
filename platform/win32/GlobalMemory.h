#pragma once
// Global memory blocks, as the clipboard hands them over. A handle is the
// block's own address, so locking a block (fixed or movable) gives that same
// address; the block knows its size.

#include "platform/win32/WinDef.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_DDESHARE 0x2000u
#define GMEM_SHARE 0x2000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null on success, as the system's does; a null handle is ignored.
HGLOBAL GlobalFree(HGLOBAL block);
