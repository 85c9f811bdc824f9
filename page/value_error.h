#pragma once

#include <stdexcept>

namespace page {

// A value the user typed that the program cannot take.
class value_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace page
