#pragma once

#include "charts/view/ViewerSession.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

// Work done on the session's reading threads for an object of the UI thread (a chart's
// georeference, an airport's runways), its result handed back as a call on that object's thread
// while the object lives. Only the newest work counts: work asked for before it is not started,
// or its result is dropped. The object going never waits for its work: the work ends on its own,
// and its result is dropped. Make it a member of the object it serves, so that it goes before the
// object's posted calls do.
class ReadingInbox {
public:
    // `session` outlives the inbox.
    ReadingInbox(ViewerSession& session, QObject& receiver);
    ~ReadingInbox();
    ReadingInbox(const ReadingInbox&) = delete;
    ReadingInbox& operator=(const ReadingInbox&) = delete;

    // Runs `work` on a reading thread, then `done` with its result on the receiver's thread.
    template <class Result> void start(std::function<Result()> work, std::function<void(Result)> done) {
        const quint64 asked = ask();
        m_session.startReading([state = m_state, asked, work = std::move(work), done = std::move(done)] {
            if (!state->wanted(asked)) {
                return;
            }
            auto result = std::make_shared<Result>(work());
            state->post([state, asked, done, result] {
                if (state->wanted(asked)) {
                    done(std::move(*result));
                }
            });
        });
    }

private:
    // What the inbox shares with its work, which may end after it.
    struct State {
        std::mutex mutex;
        // Null once the inbox is gone.
        QObject* receiver;
        quint64 newest = 0;

        // The receiver lives, and no work was asked for after `asked`.
        bool wanted(quint64 asked);
        // Posted while the receiver is known to live: an event for an object being destroyed goes
        // with it, on its own thread, so the call never reaches an object that is gone.
        void post(std::function<void()> call);
    };

    // Numbers the work asked for now.
    quint64 ask();

    ViewerSession& m_session;
    std::shared_ptr<State> m_state;
};
