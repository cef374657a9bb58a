// Model text is std::string holding Windows code page 1252 bytes, kept byte for byte.
// These convert at the edges (UI, file names shown, 16-bit archive strings).
#pragma once

#include <string>
#include <string_view>

// The Unicode code point of a cp1252 byte. The five bytes cp1252 leaves undefined map to the
// C1 control of the same value, so every byte round-trips.
char32_t Cp1252ToUnicode(unsigned char byte);
// The cp1252 byte of a code point, or '?' when cp1252 has none.
unsigned char UnicodeToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view cp1252);
// Invalid UTF-8 sequences become '?' like unmapped characters.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Utf16ToCp1252(std::u16string_view utf16);
