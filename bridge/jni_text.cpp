// UTF-16 and UTF-8, both ways; lone surrogates and broken bytes become U+FFFD.
#include "bridge/jni_text.h"

#include <cstdint>

namespace jnitext {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point in the shortest form: U+2713 becomes E2 9C 93. The caller passes values up
// to 0x10FFFF with surrogates already replaced; NUL comes out as a single zero byte.
void put(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high half counts only with a low half right behind it; the bounds test comes first so
        // a high half at the very end reads nothing past it.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // Each half carries ten bits: D83E DDF9 gives 0x10000 + 0xF800 + 0x1F9 = 0x1F9F9. The
            // extra step of i skips the low half already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = kReplacement;
        }
        put(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit: four bytes make at most two.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length. 0 marks a byte that cannot start one, such as
        // a continuation byte.
        const int length = b < 0x80           ? 1
                           : (b >> 5) == 0x6  ? 2
                           : (b >> 4) == 0xE  ? 3
                           : (b >> 3) == 0x1E ? 4
                                              : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop so that a sequence cut off by the end of the text is not read
        // past it.
        bool ok = length > 0 && i + length <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont >> 6) == 0x2;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused.
        ok = ok && c >= kLeast[length] && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
        if (!ok) {
            out += static_cast<char16_t>(kReplacement);
            // Only one byte is skipped, so the following bytes are tried afresh: E6 97 gives two
            // replacements, and the "b" after a stray FF survives.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // The reverse of the joining above: 0x1F9F9 less 0x10000 is 0xF9F9, which splits into
            // 0x3E and 0x1F9, giving D83E DDF9.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

std::string toUtf8(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    const jsize n = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(n), u'\0');
    // Copies into our own buffer, so there are no characters to release afterwards. The reference
    // s stays with the caller, which deletes it.
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(units);
}

jstring fromUtf8(JNIEnv* env, std::string_view text) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    jstring s =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s && env->ExceptionCheck()) env->ExceptionClear();
    return s;
}

}  // namespace jnitext
