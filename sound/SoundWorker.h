#pragma once

#include <memory>
#include <string>

class SoundOutput;

// Plays WAV files on a thread of its own, one at a time: a new request stops the sound still
// playing and takes its place, as does a request made while an earlier one waits its turn. A file
// that is missing, unreadable or not a playable WAV plays nothing, as does a machine without an
// audio device. The thread starts with the first request.
//
// The device's calls may wait on a sound server that never answers, so nothing here ever waits
// for the thread without a limit: the thread owns what it plays with (the output and the queue,
// shared with this object), and ending this object asks it to stop, gives it a moment to close its
// stream and then lets it go. A thread stuck in the device finishes on its own if the device ever
// returns, or ends with the process.
class SoundWorker {
public:
    explicit SoundWorker(std::unique_ptr<SoundOutput> output);
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    void play(std::string path);

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};
