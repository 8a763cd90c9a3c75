#pragma once

#include "platform/UrlOpener.h"

// QDesktopServices: xdg-open on Linux desktops.
class QtUrlOpener : public UrlOpener {
public:
    void open(const QUrl& url) override;
};
