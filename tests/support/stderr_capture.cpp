#include "support/stderr_capture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

stderr_capture::stderr_capture()
{
    std::fflush(stderr);
    char path[] = "/tmp/velmarin-stderr-XXXXXX";
    file_fd_ = mkstemp(path);
    if (file_fd_ < 0)
        throw std::runtime_error("cannot capture standard error");
    unlink(path);
    saved_fd_ = dup(STDERR_FILENO);
    dup2(file_fd_, STDERR_FILENO);
}

stderr_capture::~stderr_capture()
{
    std::fflush(stderr);
    dup2(saved_fd_, STDERR_FILENO);
    close(saved_fd_);
    close(file_fd_);
}

std::string stderr_capture::text()
{
    std::fflush(stderr);
    std::string out;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t n = pread(file_fd_, buffer, sizeof buffer, offset);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return out;
}

} // namespace testing_support
