// The few zlib calls the engine makes (gzip streams inflated in one go, CRC-32), for the browser build,
// where emscripten's zlib would have to be downloaded; inflated by stb_image's decoder.
#pragma once

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;

#define Z_NULL 0

#define Z_OK 0
#define Z_STREAM_END 1
#define Z_NO_FLUSH 0
#define Z_DATA_ERROR (-3)
#define Z_BUF_ERROR (-5)
#define MAX_WBITS 15

typedef struct z_stream_s {
    Bytef* next_in;
    uInt avail_in;
    Bytef* next_out;
    uInt avail_out;
    void* state;  // the whole output, inflated at the first call
} z_stream;

#ifdef __cplusplus
extern "C" {
#endif
// Only gzip streams (windowBits 16 + MAX_WBITS) are read.
int inflateInit2(z_stream* zs, int windowBits);
int inflate(z_stream* zs, int flush);
int inflateEnd(z_stream* zs);
// The CRC-32 of zlib and PNG; buf null gives the starting value.
uLong crc32(uLong crc, const Bytef* buf, uInt len);
#ifdef __cplusplus
}
#endif
