// Decodes pictures on worker threads ahead of the frame that draws them, into surfaces in the
// format the renderer takes them, so that making their textures is a copy.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class PictureLoader {
public:
    // `formats`: the renderer's texture formats, best first (SDL_RendererInfo's); `workers`: 0 is
    // one a core this process may run on, at most four.
    explicit PictureLoader(std::vector<Uint32> formats, unsigned workers = 0);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues a picture file to decode, once: asking again for one queued, being decoded or
    // decoded and not yet taken does nothing.
    void request(std::string_view name, const std::string& path);
    // Whether the picture was asked for and not taken yet.
    bool requested(std::string_view name) const;
    // The decoded picture, waiting for it if it is still queued or being decoded; the caller owns
    // it. Null when it was never asked for or could not be read (the caller names the fault).
    SDL_Surface* take(std::string_view name);
    // Whether nothing is queued or being decoded.
    bool idle() const;
    // Waits up to `seconds` for that; whether it is so.
    bool waitIdle(double seconds) const;
    // Lets go of every decoded picture nobody took, and of what is still queued.
    void forgetUntaken();

    // The texture format SDL_CreateTextureFromSurface would pick for this surface, or 0 when it
    // takes the surface's own.
    static Uint32 textureFormatFor(const SDL_Surface& s, const std::vector<Uint32>& formats);

private:
    struct Entry {
        std::string path;
        bool decoding = false;
        bool forgotten = false;  // let go of while a worker decodes it: freed when it is done
        bool done = false;
        SDL_Surface* surface = nullptr;
    };
    void work();
    SDL_Surface* decode(const std::string& path) const;

    const std::vector<Uint32> formats_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable finished_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::deque<std::string> queue_;
    unsigned busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform
