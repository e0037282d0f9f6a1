// Worker threads that decode pictures before the frame that shows them.
#include "platform/desktop/picture_loader.h"

#include <SDL_image.h>
#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The cores this process may run on: a process pinned to two cores gets two workers.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

PictureLoader::PictureLoader(std::vector<Uint32> formats, unsigned workers) : formats_(std::move(formats)) {
#ifdef __GLIBC__
    // Decoded pictures are megabytes each, made on a worker and freed on the main thread once
    // their texture is made. After the first such free glibc would serve blocks that large from
    // the workers' heaps, which keep what is freed: a fixed threshold gives every one back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Loaded once here, before any worker may decode.
    IMG_Init(IMG_INIT_PNG);
    const unsigned n = workers ? workers : std::min(4u, usableCores());
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& [name, e] : entries_) SDL_FreeSurface(e.surface);
}

Uint32 PictureLoader::textureFormatFor(const SDL_Surface& s, const std::vector<Uint32>& formats) {
    // Palettes and colour keys are left to SDL, which turns them into alpha its own way.
    if (formats.empty() || s.format->palette || SDL_HasColorKey(const_cast<SDL_Surface*>(&s))) return 0;
    const Uint32 own = s.format->format;
    if (std::find(formats.begin(), formats.end(), own) != formats.end()) return 0;
    const bool alpha = s.format->Amask != 0;
    for (Uint32 f : formats)
        if (!SDL_ISPIXELFORMAT_FOURCC(f) && bool(SDL_ISPIXELFORMAT_ALPHA(f)) == alpha) return f;
    return formats.front();
}

SDL_Surface* PictureLoader::decode(const std::string& path) const {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    if (const Uint32 f = textureFormatFor(*s, formats_)) {
        // Converted here, as making the texture would do on the main thread.
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, f, 0)) {
            SDL_FreeSurface(s);
            return c;
        }
    }
    return s;
}

void PictureLoader::request(std::string_view name, const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(name); it != entries_.end()) {
            it->second.forgotten = false;
            return;
        }
        entries_.emplace(std::string(name), Entry{path});
        queue_.emplace_back(name);
    }
    wake_.notify_one();
}

bool PictureLoader::requested(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it != entries_.end() && !it->second.forgotten;
}

SDL_Surface* PictureLoader::take(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // Still waiting for a worker: quicker decoded here than waited for.
    if (auto q = std::find(queue_.begin(), queue_.end(), name); q != queue_.end()) {
        queue_.erase(q);
        const std::string path = it->second.path;
        entries_.erase(it);
        lock.unlock();
        return decode(path);
    }
    finished_.wait(lock, [&] {
        it = entries_.find(name);
        return it == entries_.end() || it->second.done;
    });
    if (it == entries_.end()) return nullptr;
    SDL_Surface* s = it->second.surface;
    entries_.erase(it);
    return s;
}

bool PictureLoader::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && busy_ == 0;
}

bool PictureLoader::waitIdle(double seconds) const {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return queue_.empty() && busy_ == 0; });
}

void PictureLoader::forgetUntaken() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.decoding) {
            it->second.forgotten = true;
            ++it;
        } else {
            SDL_FreeSurface(it->second.surface);
            it = entries_.erase(it);
        }
    }
}

void PictureLoader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        Entry& e = entries_.find(name)->second;
        e.decoding = true;
        const std::string path = e.path;
        ++busy_;
        lock.unlock();
        SDL_Surface* s = decode(path);
        lock.lock();
        --busy_;
        // Entries are erased only when not being decoded, so this one is still there.
        auto it = entries_.find(name);
        it->second.decoding = false;
        if (it->second.forgotten) {
            SDL_FreeSurface(s);
            entries_.erase(it);
        } else {
            it->second.done = true;
            it->second.surface = s;
        }
        finished_.notify_all();
    }
}

}  // namespace platform
