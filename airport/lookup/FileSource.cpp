#include "airport/lookup/FileSource.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSource::FileSource(const char* path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer for ever; a regular file
    // reads the same either way.
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (m_fd < 0) {
        // A regular file that is there but refused, or nothing that could be read at all.
        m_state = ::stat(path, &info) == 0 && S_ISREG(info.st_mode) ? State::Unreadable : State::Missing;
        return;
    }
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_state = State::Open;
}

FileSource::~FileSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::ptrdiff_t FileSource::read(char* into, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(m_fd, into, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}
