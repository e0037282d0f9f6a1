// Each host call handed to the host's C function for it.
#include "platform/embed/table_host_calls.h"

namespace platform {

namespace {

tidyhome_host_method toTable(const HostMethod& m) {
    return {m.classRef, m.methodId};
}

}  // namespace

// Two cases give nullopt: a table with a function missing, and a find function that returns 0. The
// caller therefore needs one test for both.
std::optional<HostMethod> TableHostCalls::findStaticMethod(const std::string& className,
                                                           const std::string& name,
                                                           const std::string& signature) {
    // Without every call of its own the table cannot complete one.
    if (!table_.find_static_method || !table_.call_static_void || !table_.call_static_text ||
        !table_.text_utf8 || !table_.release_text || !table_.release_class)
        return std::nullopt;
    tidyhome_host_method out{};
    if (!table_.find_static_method(table_.user, className.c_str(), name.c_str(), signature.c_str(), &out))
        return std::nullopt;
    return HostMethod{out.class_ref, out.method_id};
}

// args may be empty; the host then gets a count of 0 and must not read through the pointer.
void TableHostCalls::callStaticVoid(const HostMethod& m, std::span<const int32_t> args) {
    const tidyhome_host_method method = toTable(m);
    table_.call_static_void(table_.user, &method, args.data(), args.size());
}

HostText TableHostCalls::callStaticText(const HostMethod& m) {
    const tidyhome_host_method method = toTable(m);
    return table_.call_static_text(table_.user, &method);
}

// Copies before releasing, because the host's UTF-8 pointer is valid only until release_text. A
// null text gives an empty string and releases nothing; a text whose UTF-8 pointer is null also
// gives an empty string but is still released.
std::string TableHostCalls::copyText(HostText text) {
    if (!text) return {};
    const char* utf8 = table_.text_utf8(table_.user, text);
    std::string copy = utf8 ? utf8 : "";
    table_.release_text(table_.user, text, utf8);
    return copy;
}

void TableHostCalls::releaseClass(HostMethod& m) {
    tidyhome_host_method method = toTable(m);
    table_.release_class(table_.user, &method);
    m.classRef = nullptr;
}

}  // namespace platform
