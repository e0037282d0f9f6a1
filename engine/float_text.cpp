// std::to_chars where the standard library has it for floats; otherwise (the browser build's
// library) the fewest significant digits that read back the same, which is the same text.
#include "engine/float_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

std::string shortestText(float v) {
    char buf[32];
#if defined(__cpp_lib_to_chars)
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
#else
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
#endif
}

double shortestDecimal(float v) {
    return std::strtod(shortestText(v).c_str(), nullptr);
}

std::from_chars_result readDouble(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, out);
#else
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    // strtod would read "0x1p3" as hex; from_chars reads its "0" only.
    std::string text(first, last);
    const size_t digits = size_t(p - first);
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = v;
    return {stop, std::errc()};
#endif
}

}  // namespace eng
