#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class SoundOutput;

// Plays WAV files on a thread of its own, one at a time: a new request stops the sound still
// playing and takes its place, as does a request made while an earlier one waits its turn. A file
// that is missing, unreadable or not a playable WAV plays nothing, as does a machine without an
// audio device. The thread starts with the first request and ends with this object, which stops
// what is playing.
class SoundWorker {
public:
    explicit SoundWorker(std::unique_ptr<SoundOutput> output);
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    void play(std::string path);

private:
    void run();
    void playFile(const std::string& path);
    // True once a newer request or the end of this object waits.
    bool interrupted();

    std::unique_ptr<SoundOutput> m_output;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_request;
    bool m_pending = false;
    bool m_quit = false;
    std::thread m_thread;
};
