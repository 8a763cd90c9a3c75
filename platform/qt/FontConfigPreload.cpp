/*
 * The constructor starts FcInit on a thread; wait() joins it, a second wait() does nothing, and
 * the destructor waits too.
 */
#include "platform/qt/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload() : m_thread([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    wait();
}

void FontConfigPreload::wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
