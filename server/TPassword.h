#pragma once
// Login passwords are kept only as salted, slow hashes.

#include <string>
#include <string_view>

class TPassword
{
public:
    // A new salted hash of password, in the text form that Verify reads.
    static std::string Hash(std::string_view password);
    // True when password is the one that stored was made from.
    static bool Verify(std::string_view password, const std::string& stored);
};
