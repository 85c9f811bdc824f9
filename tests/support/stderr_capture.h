#pragma once

#include <string>

namespace testing_support {

// Captures what the process writes to standard error while it lives.
class stderr_capture {
public:
    stderr_capture();
    ~stderr_capture();
    stderr_capture(const stderr_capture&) = delete;
    stderr_capture& operator=(const stderr_capture&) = delete;
    std::string text();

private:
    int saved_fd_;
    int file_fd_;
};

} // namespace testing_support
