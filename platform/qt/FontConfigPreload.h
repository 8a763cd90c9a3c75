#pragma once

#include <thread>

// Loads the desktop's font configuration (fontconfig's XML files and the caches they name, about
// 5 ms) on a thread of its own, begun before the QApplication is made, so that it runs while Qt
// connects to the display instead of when a window first measures text. Loading it twice is
// harmless: Qt's font database finds it loaded and uses it.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Waits for the load: called before the first text is measured, so that Qt does not begin a
    // second load beside it.
    void wait();

private:
    std::thread m_thread;
};
