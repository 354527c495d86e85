/*
 * Defines the shared vocabulary of the platform layer in headers only: integer aliases, opaque
 * handle types, status codes, geometry structs, and the word and colour packing helpers. Character
 * types are narrow, since TCHAR is char and _T and TEXT leave literals unchanged, so the program's
 * text is byte strings throughout.
 */
#pragma once
// Base types and constants of the Windows programming model, as the program's
// code uses them. Sizes that files or the Tcl package depend on are fixed-width;
// WPARAM, LPARAM and LRESULT are pointer-sized.

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using TCHAR = char;
using WCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using COLORREF = DWORD;
using LSTATUS = LONG;
using HRESULT = std::int32_t;
using ATOM = WORD;
using REGSAM = DWORD;

#ifndef TRUE
// Guarded so that a definition from another header is kept.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define CALLBACK
#define WINAPI
#define AFXAPI
#define _T(x) x
#define TEXT(x) x

// Opaque handles. Each kind is its own pointer type so they cannot be mixed.
#define CORVANT_DECLARE_HANDLE(name) \
  struct name##__ {                  \
    int unused;                      \
  };                                 \
  using name = name##__*
// Each expansion declares a one-member struct such as HWND__ and the pointer alias HWND; the
// struct only gives the pointer a distinct type.
CORVANT_DECLARE_HANDLE(HWND);
CORVANT_DECLARE_HANDLE(HKEY);
CORVANT_DECLARE_HANDLE(HINSTANCE);
CORVANT_DECLARE_HANDLE(HMENU);
CORVANT_DECLARE_HANDLE(HICON);
CORVANT_DECLARE_HANDLE(HBITMAP);
CORVANT_DECLARE_HANDLE(HFONT);
CORVANT_DECLARE_HANDLE(HPEN);
CORVANT_DECLARE_HANDLE(HBRUSH);
CORVANT_DECLARE_HANDLE(HDC);
CORVANT_DECLARE_HANDLE(HRSRC);
CORVANT_DECLARE_HANDLE(HACCEL);
CORVANT_DECLARE_HANDLE(HCURSOR);
using HMODULE = HINSTANCE;
using HGLOBAL = void*;
using HANDLE = void*;
using PHKEY = HKEY*;
// The all-ones pointer value, never equal to nullptr.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

#define MAX_PATH 260
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
#define INFINITE 0xFFFFFFFFu

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  // Red goes in the low byte and blue in bits 16 to 23, so RGB(0x12, 0x34, 0x56) is 0x00563412.
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A WPARAM or LPARAM can be passed directly, and bits above 31 are ignored. For 0x12345678, LOWORD
// is 0x5678 and HIWORD is 0x1234.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
// The casts to WORD cut each argument to 16 bits before packing, so MAKEWPARAM(0x10001, 2) packs 1
// and 2.
#define MAKEWPARAM(lo, hi) (static_cast<WPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))))
// The packed value is an unsigned 32-bit DWORD, so where LPARAM is wider than 32 bits a high word
// of 0xFFFF still gives a positive LPARAM.
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))))
// Puts a resource number below 65536 into a pointer value. IS_INTRESOURCE recognises it because
// every bit above the low 16 is zero, so MAKEINTRESOURCE(101) passes and no string pointer at or
// above 65536 does.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)

// Status codes compared by the program.
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_WRITE_FAULT 29L
#define ERROR_GEN_FAILURE 31L
#define ERROR_FILE_EXISTS 80L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_CANTWRITE 1013L
#define ERROR_REGISTRY_CORRUPT 1015L
#define ERROR_KEY_DELETED 1018L
#define ERROR_CHILD_MUST_BE_VOLATILE 1021L
#define ERROR_TIMEOUT 1460L

// HRESULT is a signed 32-bit type, so the 0x8 codes below wrap to negative values that FAILED
// detects, while S_FALSE, being 1, counts as SUCCEEDED.
#define S_OK static_cast<HRESULT>(0)
#define S_FALSE static_cast<HRESULT>(1)
#define E_FAIL static_cast<HRESULT>(0x80004005)
#define E_NOTIMPL static_cast<HRESULT>(0x80004001)
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002)
#define E_POINTER static_cast<HRESULT>(0x80004003)
#define E_OUTOFMEMORY static_cast<HRESULT>(0x8007000E)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057)
#define E_ACCESSDENIED static_cast<HRESULT>(0x80070005)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SECURITY_ATTRIBUTES {
  // nLength starts as the struct's own size, which is the value Win32 callers set in it.
  DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
  LPVOID lpSecurityDescriptor = nullptr;
  BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// A 64-bit time split into two 32-bit halves, with the low half first.
struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};
