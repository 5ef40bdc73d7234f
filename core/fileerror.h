#pragma once

#include <stdexcept>
#include <string>

// A data file that exists but cannot be read or written. The message names
// the path and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
