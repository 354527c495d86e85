#pragma once
// The record a tool hit test fills: which window and id a tooltip belongs
// to, and its text. The text is either kept by the record itself or the
// callback marker, which asks the tool's owner for the text when the tip
// shows.

#include <string>

#include "platform/win32/WinDef.h"

#define TTF_IDISHWND 0x0001u
#define TTF_CENTERTIP 0x0002u
// The tool is no button: its tip does not follow presses.
#define TTF_NOTBUTTON 0x80000000u

#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1)))

struct TOOLINFO {
  TOOLINFO() = default;
  TOOLINFO(const TOOLINFO&) = delete;
  TOOLINFO& operator=(const TOOLINFO&) = delete;

  // lpszText becomes a copy of the text, held by the record.
  void SetText(const char* text) {
    text_ = text ? text : "";
    lpszText = text_.data();
  }
  void SetTextCallback() { lpszText = LPSTR_TEXTCALLBACK; }
  bool IsTextCallback() const { return lpszText == LPSTR_TEXTCALLBACK; }

  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = nullptr;  // the tool's owner
  UINT_PTR uId = 0;     // the tool's id, or its window with TTF_IDISHWND
  RECT rect{};
  LPSTR lpszText = nullptr;
  LPARAM lParam = 0;

 private:
  std::string text_;
};
