#pragma once

class QUrl;

// Hands a link to the desktop's handler for its scheme (mailto: to the mail program).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Whether a handler took the link is not reported: nobody acts on it.
    virtual void open(const QUrl& url) = 0;
};
