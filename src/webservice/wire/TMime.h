#pragma once
// The value coding of the web service: every text value travels as lower-case
// hexadecimal, two digits per byte. Plain C++ so that the reference service
// shares it with the client.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised for a value that is not hexadecimal: odd length or a character that
// is not a hex digit. Decoding never guesses, so a damaged value is never used.
class EMimeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TMime
{
public:
    // Writes 2 * n lower-case digits to out.
    static void EncodeTo(const unsigned char* in, std::size_t n, char* out) noexcept;
    // Reads n digits (n even) and writes n / 2 bytes to out. Upper-case digits
    // are read as the same values; any other character makes it return false.
    static bool DecodeTo(const char* in, std::size_t n, unsigned char* out) noexcept;

    // Whether every character is a hex digit of either case.
    static bool IsHex(const char* text, std::size_t n) noexcept;

    static std::string Encode(std::string_view bytes);
    static void AppendEncoded(std::string& out, std::string_view bytes);
    // Throws EMimeError for a malformed value.
    static std::string Decode(std::string_view hex);
};

// The type words of data-set fields: 1 "str", 2 "int", 3 "float", 4 "date";
// any other code gives the empty word.
const char* FieldTypeName(int fieldType) noexcept;
