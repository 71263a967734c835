#pragma once
// One hex digit of either case, as form escapes ("%2F") and character
// references ("&#x4E2D;") write them.

// The digit's value, or -1 for any other character.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
