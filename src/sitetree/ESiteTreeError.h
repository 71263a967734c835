#pragma once
// A site tree operation asked of something that is not there; the message
// is shown to the user by the command's error box.

#include <stdexcept>

class ESiteTreeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
