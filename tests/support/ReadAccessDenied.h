#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread obeys file permissions as an ordinary user would, even when
// it runs as root: it drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from its effective
// capabilities (they stay permitted) and raises them again on destruction. A file with mode 000
// then cannot be opened. active() is false when the capabilities could not be read or changed.
class ReadAccessDenied {
public:
    ReadAccessDenied() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_active = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~ReadAccessDenied() {
        if (m_active) {
            syscall(SYS_capset, &m_header, m_saved);
        }
    }
    ReadAccessDenied(const ReadAccessDenied&) = delete;
    ReadAccessDenied& operator=(const ReadAccessDenied&) = delete;

    bool active() const { return m_active; }

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_active = false;
};
