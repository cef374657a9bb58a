// Text at the wx edge: model text is cp1252 bytes, wx holds Unicode; paths and settings are UTF-8.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/cp1252.h"

// A wxString of cp1252 model text (every byte maps to one character and back).
inline wxString Cp1252ToWx(std::string_view cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }
// Model text of a wxString; characters cp1252 lacks become '?'.
inline std::string WxToCp1252(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}
// A wxString of UTF-8 text (paths, settings values).
inline wxString Utf8ToWx(std::string_view utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }
// A wxString to show a file name's bytes: UTF-8 where they are, else each byte as its cp1252
// character, so that a name that is not UTF-8 is still shown rather than left out.
inline wxString FileNameToWx(std::string_view bytes) {
  const wxString utf8 = Utf8ToWx(bytes);
  return utf8.empty() ? Cp1252ToWx(bytes) : utf8;
}
// UTF-8 of a wxString.
inline std::string WxToUtf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}
