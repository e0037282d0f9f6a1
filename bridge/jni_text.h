// Java strings to and from the game's UTF-8. JNI's own "UTF" functions speak modified UTF-8, which
// differs for characters outside the basic plane (an emoji in a path) and for NUL, so texts cross
// as UTF-16 instead.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace jnitext {

// Empty for a null string. Leaves no local reference and no pending exception.
std::string toUtf8(JNIEnv* env, jstring s);
// A new local reference (the caller deletes it), or null when the VM is out of memory (the
// exception is cleared). Bytes that are not UTF-8 become U+FFFD.
jstring fromUtf8(JNIEnv* env, std::string_view text);

// The conversions themselves, for tests.
std::string utf16ToUtf8(std::u16string_view s);
std::u16string utf8ToUtf16(std::string_view s);

}  // namespace jnitext
