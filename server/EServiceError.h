#pragma once
// A request the service refuses. Its message is the one sentence that goes
// back to the client as the reply body and is shown to the user unchanged,
// so it must say what is wrong in the client's own terms.

#include <stdexcept>

class EServiceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
