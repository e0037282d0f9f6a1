// Texts between Java's UTF-16 and the game's UTF-8: characters of every width, NUL, and what
// cannot be a character.
#include "bridge/jni_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JniText, RoundTripsEveryWidthAndNul) {
    const std::u16string cases[] = {u"", u"YES", u"ß 90", u"日本", u"🧹 ✓", std::u16string(u"a\0b", 3)};
    for (const auto& units : cases) {
        const std::string utf8 = jnitext::utf16ToUtf8(units);
        EXPECT_EQ(jnitext::utf8ToUtf16(utf8), units);
    }
    EXPECT_EQ(jnitext::utf16ToUtf8(u"🧹"), "\xF0\x9F\xA7\xB9");  // four bytes, not modified UTF-8's six
}

TEST(JniText, WhatIsNoCharacterBecomesTheReplacement) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string units;
    };
    const Case toUtf16[] = {
        {"a stray byte",
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {"a cut-off sequence", "\xE6\x97", u"\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : toUtf16) EXPECT_EQ(jnitext::utf8ToUtf16(c.utf8), c.units) << c.what;
    EXPECT_EQ(jnitext::utf16ToUtf8(std::u16string(1, char16_t(0xD83E)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(jnitext::utf16ToUtf8(std::u16string(1, char16_t(0xDDF9))), "\xEF\xBF\xBD");
}

}  // namespace
