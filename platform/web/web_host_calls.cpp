// Host calls by method name to the page's host object; texts come back as C strings to free.
#include "platform/web/web_host_calls.h"

#include <cstdlib>

#include "platform/web/web_js.h"

namespace web {

// The class name plays no part: the same name and signature under two classes share one handle.
std::optional<HostMethod> WebHostCalls::findStaticMethod(const std::string&, const std::string& name,
                                                         const std::string& signature) {
    // The page is asked by name alone, so a signature it lacks still gets a handle.
    if (!tidyhome_js_host_has(name.c_str())) return std::nullopt;
    for (size_t i = 0; i < methods_.size(); ++i)
        if (methods_[i].name == name && methods_[i].signature == signature)
            return HostMethod{nullptr, reinterpret_cast<void*>(i + 1)};
    methods_.push_back({name, signature});
    // The size after the push is the new index plus one: the first method gets 1, which keeps a
    // null methodId free to mean no method.
    return HostMethod{nullptr, reinterpret_cast<void*>(methods_.size())};
}

void WebHostCalls::callStaticVoid(const HostMethod& m, std::span<const int32_t> args) {
    const auto i = reinterpret_cast<size_t>(m.methodId);
    if (i == 0 || i > methods_.size()) return;
    tidyhome_js_host_void(methods_[i - 1].name.c_str(), methods_[i - 1].signature.c_str(), args.data(),
                          int(args.size()));
}

HostText WebHostCalls::callStaticText(const HostMethod& m) {
    const auto i = reinterpret_cast<size_t>(m.methodId);
    // Checked before i - 1 is used, since 0 would wrap round to a huge index.
    if (i == 0 || i > methods_.size()) return nullptr;
    return tidyhome_js_host_text(methods_[i - 1].name.c_str(), methods_[i - 1].signature.c_str());
}

// Takes ownership: the text is freed here, so each may be passed only once. Null gives an empty
// string.
std::string WebHostCalls::copyText(HostText text) {
    if (!text) return {};
    std::string s(static_cast<const char*>(text));
    std::free(text);
    return s;
}

// Handles hold no class, and their entries in methods_ stay, so a handle still works after this.
void WebHostCalls::releaseClass(HostMethod&) {}

}  // namespace web
