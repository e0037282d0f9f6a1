// zlib's inflate over stb_image's deflate decoder, for the browser build (see zlib/zlib.h).
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/web/zlib/zlib.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// One stream's state, alive from inflateInit2 to inflateEnd behind z_stream's state pointer. given
// counts the bytes of out already handed over and stays at or below out.size().
struct State {
    bool done = false;
    bool bad = false;
    std::vector<unsigned char> out;
    size_t given = 0;
};

// The deflate data of a gzip member: after the header and its optional fields.
bool deflateOf(const unsigned char* p, size_t n, size_t& from) {
    // Ten header bytes and an eight-byte trailer make 18, the least a gzip member takes; method 8
    // is deflate.
    if (n < 18 || p[0] != 0x1f || p[1] != 0x8b || p[2] != 8) return false;
    const unsigned flags = p[3];
    size_t i = 10;
    if (flags & 4) {
        if (i + 2 > n) return false;
        // The length is little-endian: bytes 05 01 skip 2 + 5 + 256 = 263.
        i += 2 + (p[i] | p[i + 1] << 8);
    }
    // Name and comment end with a zero byte, which the loop steps past; without one it stops at n.
    if (flags & 8)
        while (i < n && p[i++]) {
        }
    if (flags & 16)
        while (i < n && p[i++]) {
        }
    if (flags & 2) i += 2;
    if (i >= n) return false;
    from = i;
    return true;
}

}  // namespace

extern "C" int inflateInit2(z_stream* zs, int) {
    zs->state = new State;
    return Z_OK;
}

extern "C" int inflate(z_stream* zs, int) {
    auto* s = static_cast<State*>(zs->state);
    // The first call needs the whole compressed stream in next_in; later calls only copy out.
    if (!s->done) {
        s->done = true;
        size_t from = 0;
        if (!deflateOf(zs->next_in, zs->avail_in, from)) {
            s->bad = true;
        } else {
            int len = 0;
            char* out = stbi_zlib_decode_noheader_malloc(reinterpret_cast<const char*>(zs->next_in + from),
                                                         int(zs->avail_in - from), &len);
            if (!out) {
                s->bad = true;
            } else {
                s->out.assign(out, out + len);
                STBI_FREE(out);
            }
        }
        zs->next_in += zs->avail_in;
        zs->avail_in = 0;
    }
    if (s->bad) return Z_DATA_ERROR;
    // With 100000 bytes inflated and room for 32768 a call, three calls return Z_OK and the fourth
    // gives 1696 with Z_STREAM_END.
    const size_t n = std::min(size_t(zs->avail_out), s->out.size() - s->given);
    std::memcpy(zs->next_out, s->out.data() + s->given, n);
    s->given += n;
    zs->next_out += n;
    zs->avail_out -= uInt(n);
    return s->given == s->out.size() ? Z_STREAM_END : Z_OK;
}

extern "C" int inflateEnd(z_stream* zs) {
    delete static_cast<State*>(zs->state);
    zs->state = nullptr;
    return Z_OK;
}

extern "C" uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    static uint32_t table[256];
    // Entry 0 is zero even when built, so entry 1 tells whether the table is filled.
    if (table[1] == 0) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    if (!buf) return 0;
    // Undoes the final inversion of the call before, so that a buffer can be summed piece by
    // piece.
    uint32_t c = uint32_t(crc) ^ 0xffffffffu;
    for (uInt i = 0; i < len; ++i) c = table[(c ^ buf[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}
