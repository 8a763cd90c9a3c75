#pragma once

#include <QObject>

#include <functional>

// Runs `work` once, after a window has been painted and the event loop has then gone idle: the
// moment for work that the program's first frame need not wait for. The object then deletes
// itself; deleting it before (or its parent) cancels the work.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QObject* parent, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_work;
    bool m_painted = false;
};
