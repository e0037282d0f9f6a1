// The property-list reader and the particle settings read from it.
#include "engine/plist.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/assets.h"
#include "engine/float_text.h"
#include "engine/particle.h"

namespace eng {

// Turns the text of an XML property list into a tree of PlistValue nodes and fills a
// ParticleConfig from its top dictionary. ParticleConfig::parse drives the work: parsePlist runs a
// Reader, which moves one cursor forward through the text and recurses for nested containers, and
// Keys then looks settings up by name, falling back to defaults. An embedded texture passes
// through decodeBase64 and then gunzip. Malformed input ends in an AssetError that starts with the
// caller's name for the asset, so no half-filled result is returned.
const PlistValue* PlistValue::find(std::string_view key) const {
    // A value that is not a dictionary answers like a dictionary without the key, so callers get
    // null in both cases.
    if (kind != Kind::Dict) return nullptr;
    // keys[i] names items[i], so both lists must keep the same order. The returned pointer refers
    // into items and is good only as long as this value is.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

namespace {

// Nesting deeper than this is no particle list; it would only exhaust the stack.
constexpr int kMaxDepth = 64;
// Far more particles than any effect shows (the pack's largest has 400); each one is simulated
// every frame and room for all of them is taken at creation.
constexpr int kMaxParticles = 10000;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The result is a view into the same characters, so it must not outlive them. Text made only of
// spaces gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Expects a code point already checked by entity(). The first byte carries the length mark and the
// top bits, each later byte six more bits: 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

struct Tag {
    // Points into the source text and owns nothing.
    std::string_view name;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name/>
};

// Recursive-descent parser for one document. Each parsing method starts at pos_ and leaves it just
// past what it consumed, so the order of calls is the grammar.
class Reader {
public:
    Reader(std::string_view s, const std::string& name) : s_(s), name_(name) {}

    PlistValue document() {
        // A UTF-8 byte order mark is not white space to isSpace, so it has to be stepped over
        // before the first '<' is looked for.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipProlog();
        Tag root = tag();
        if (root.closing || root.selfClosing || root.name != "plist") fail("expected <plist>");
        skipSpaceAndComments();
        Tag first = tag();
        if (first.closing) fail("empty <plist>");
        // value() receives the opening tag already read, because the caller must first see whether
        // it is a closing one.
        PlistValue v = value(first, 0);
        skipSpaceAndComments();
        expectClose("plist");
        skipSpaceAndComments();
        if (pos_ != s_.size()) fail("text after </plist>");
        return v;
    }

private:
    // Lines are counted only on failure, from the start of the text to the cursor. The line
    // reported is therefore where reading stopped, which may be after the faulty item.
    [[noreturn]] void fail(const std::string& why) const {
        size_t end = pos_ < s_.size() ? pos_ : s_.size();
        int line = 1;
        for (size_t i = 0; i < end; ++i)
            if (s_[i] == '\n') ++line;
        throw AssetError(name_ + ": malformed property list, line " + std::to_string(line) + ": " + why);
    }

    // substr shortens itself near the end of the text, so a partial match there is simply false.
    // pos_ may equal the size but must not pass it, or substr throws.
    bool at(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }

    // On failure pos_ has not moved, so the error gives the line where the unterminated part
    // begins.
    void skipPast(std::string_view end, const char* what) {
        size_t e = s_.find(end, pos_);
        if (e == std::string_view::npos) fail(std::string("unterminated ") + what);
        pos_ = e + end.size();
    }

    void skipSpaceAndComments() {
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (!at("<!--")) return;
            // The opening mark is skipped first so that its own dashes cannot serve as the end: in
            // "<!-->" the search would otherwise find "-->" at once.
            pos_ += 4;
            skipPast("-->", "comment");
        }
    }

    void skipProlog() {
        for (;;) {
            skipSpaceAndComments();
            if (at("<?")) {
                skipPast("?>", "processing instruction");
            } else if (at("<!DOCTYPE")) {
                // An internal subset in brackets may hold '>' of its own.
                int brackets = 0;
                // With "<!DOCTYPE plist [<!ENTITY a 'b'>]>" the first '>' is met with brackets at
                // 1 and passed over; the second is met at 0 and ends the loop.
                for (pos_ += 9;; ++pos_) {
                    if (pos_ >= s_.size()) fail("unterminated <!DOCTYPE");
                    char c = s_[pos_];
                    if (c == '[')
                        ++brackets;
                    else if (c == ']')
                        --brackets;
                    else if (c == '>' && brackets <= 0)
                        break;
                }
                ++pos_;
            } else {
                return;
            }
        }
    }

    std::string_view name() {
        size_t b = pos_;
        if (pos_ >= s_.size() || !isNameStart(s_[pos_])) fail("expected an element name");
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        return s_.substr(b, pos_ - b);
    }

    // Needs the cursor on '<' and does not skip space before it. It checks only the form of the
    // tag; whether the name or a closing tag fits is left to the caller.
    Tag tag() {
        if (!at("<")) fail(pos_ >= s_.size() ? "unexpected end of text" : "expected an element");
        ++pos_;
        Tag t;
        if (at("/")) {
            ++pos_;
            t.closing = true;
            t.name = name();
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (!at(">")) fail("expected '>'");
            ++pos_;
            return t;
        }
        t.name = name();
        // Each pass either ends the tag or consumes one attribute.
        for (;;) {
            bool spaced = false;
            while (pos_ < s_.size() && isSpace(s_[pos_])) {
                ++pos_;
                spaced = true;
            }
            if (at("/>")) {
                pos_ += 2;
                t.selfClosing = true;
                return t;
            }
            if (at(">")) {
                ++pos_;
                return t;
            }
            // An attribute must be set off by white space, so a="1"b="2" is refused.
            if (!spaced) fail("expected '>'");
            // Attributes (plist version) carry nothing this reader needs.
            name();
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (!at("=")) fail("expected '=' in an attribute");
            ++pos_;
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
                fail("expected a quoted attribute");
            char q = s_[pos_++];
            // Only the quote character that opened the value closes it, so the other kind of
            // quote, or a '>', may stand inside.
            size_t e = s_.find(q, pos_);
            if (e == std::string_view::npos) fail("unterminated attribute");
            pos_ = e + 1;
        }
    }

    // Also what rejects child elements in text-only elements: text() stops at any other '<', and
    // the tag found there is then not the expected closing one.
    void expectClose(std::string_view n) {
        Tag t = tag();
        if (!t.closing || t.name != n) fail("expected </" + std::string(n) + ">");
    }

    void entity(std::string& out) {
        size_t semi = s_.find(';', pos_);
        // The cursor is on '&'. The length limit keeps a stray '&' from pairing with a semicolon
        // far away in the text.
        if (semi == std::string_view::npos || semi - pos_ > 12) fail("bad entity");
        std::string_view e = s_.substr(pos_ + 1, semi - pos_ - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (e.size() > 1 && e[0] == '#') {
            // For "&#x41;" e is "#x41", the digits are "41", and base 16 gives 65, the letter A.
            // Without the x the digits are read as decimal.
            bool hex = e[1] == 'x';
            std::string_view digits = e.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // The end pointer must reach the last digit, which refuses trailing characters as in
            // "65z"; overflow shows in ec. Zero, surrogates and values past the Unicode range are
            // refused here because appendUtf8 does not check them.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || cp == 0 ||
                cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                fail("bad character reference");
            appendUtf8(out, cp);
        } else {
            fail("unknown entity &" + std::string(e) + ";");
        }
        pos_ = semi + 1;
    }

    // Character data up to the next element (comments and CDATA sections included).
    std::string text() {
        std::string out;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '<') {
                if (at("<!--")) {
                    pos_ += 4;
                    skipPast("-->", "comment");
                } else if (at("<![CDATA[")) {
                    size_t b = pos_ + 9;
                    skipPast("]]>", "CDATA section");
                    // CDATA is copied as it stands, with no entity decoding. pos_ is already past
                    // "]]>", hence the 3: for "<![CDATA[a&b]]>" at position 0, b is 9 and pos_ is
                    // 15, leaving 3 characters.
                    out.append(s_.substr(b, pos_ - 3 - b));
                } else {
                    // The '<' stays unread so that the caller's next tag() can start on it.
                    return out;
                }
            } else if (c == '&') {
                entity(out);
            } else {
                out += c;
                ++pos_;
            }
        }
        fail("unexpected end of text");
    }

    // Builds the node for an opening tag already read and consumes everything through its closing
    // tag. The outermost value has depth 0 and each container adds one, so depth 64 is accepted
    // and 65 refused.
    PlistValue value(const Tag& t, int depth) {
        if (depth > kMaxDepth) fail("nested too deeply");
        if (t.closing) fail("unexpected </" + std::string(t.name) + ">");
        PlistValue v;
        const std::string_view n = t.name;
        if (n == "true" || n == "false") {
            v.kind = PlistValue::Kind::Boolean;
            v.number = n == "true" ? 1 : 0;
            v.text = n;
            if (!t.selfClosing) {
                if (!trim(text()).empty()) fail("<" + std::string(n) + "> holds text");
                expectClose(n);
            }
        } else if (n == "string" || n == "date" || n == "data") {
            // All three kinds keep their text as written, spaces included; dates are not
            // interpreted and data is still base64.
            v.kind = n == "string" ? PlistValue::Kind::String
                     : n == "date" ? PlistValue::Kind::Date
                                   : PlistValue::Kind::Data;
            if (!t.selfClosing) {
                v.text = text();
                expectClose(n);
            }
        } else if (n == "real" || n == "integer") {
            if (t.selfClosing) fail("empty <" + std::string(n) + ">");
            v.text = text();
            expectClose(n);
            number(v, n == "integer");
        } else if (n == "array") {
            v.kind = PlistValue::Kind::Array;
            if (!t.selfClosing) {
                for (;;) {
                    skipSpaceAndComments();
                    // The end of the array is found by reading the next tag as if it began an
                    // item.
                    Tag item = tag();
                    if (item.closing) {
                        if (item.name != "array") fail("expected </array>");
                        break;
                    }
                    v.items.push_back(value(item, depth + 1));
                }
            }
        } else if (n == "dict") {
            v.kind = PlistValue::Kind::Dict;
            if (!t.selfClosing) dict(v, depth);
        } else if (n == "key") {
            fail("<key> outside a <dict>");
        } else {
            fail("unknown element <" + std::string(n) + ">");
        }
        return v;
    }

    // Reads key and value pairs until </dict>. The kind must already be Dict, as value() sets it,
    // because find() answers null for other kinds and the duplicate check would then never fire.
    void dict(PlistValue& v, int depth) {
        for (;;) {
            skipSpaceAndComments();
            Tag k = tag();
            if (k.closing) {
                if (k.name != "dict") fail("expected </dict>");
                return;
            }
            if (k.name != "key") fail("expected <key> in a <dict>");
            std::string key;
            if (!k.selfClosing) {
                key = text();
                expectClose("key");
            }
            if (v.find(key)) fail("key \"" + key + "\" appears twice");
            skipSpaceAndComments();
            Tag item = tag();
            if (item.closing) fail("key \"" + key + "\" has no value");
            // The key goes in before its value is parsed, so keys is briefly one longer than
            // items. That does no harm: the nested call fills a value of its own, and an exception
            // discards this one.
            v.keys.push_back(std::move(key));
            v.items.push_back(value(item, depth + 1));
        }
    }

    // Parses a trimmed view and leaves v.text untouched, so error messages can quote the original
    // text.
    void number(PlistValue& v, bool integer) {
        std::string_view s = trim(v.text);
        // std::from_chars does not accept a leading plus sign.
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        const char* b = s.data();
        const char* e = b + s.size();
        if (integer) {
            v.kind = PlistValue::Kind::Integer;
            long long n = 0;
            auto r = std::from_chars(b, e, n);
            // Stopping before the end refuses input such as "12px"; a value too large for long
            // long is reported through ec.
            if (s.empty() || r.ec != std::errc() || r.ptr != e) fail("\"" + v.text + "\" is not an integer");
            v.number = double(n);
        } else {
            v.kind = PlistValue::Kind::Real;
            auto r = readDouble(b, e, v.number);
            if (s.empty() || r.ec != std::errc() || r.ptr != e || !std::isfinite(v.number))
                fail("\"" + v.text + "\" is not a number");
        }
    }

    // The view and the name reference both belong to the caller and must outlive the Reader.
    std::string_view s_;
    const std::string& name_;
    size_t pos_ = 0;
};

}  // namespace

PlistValue parsePlist(std::string_view xml, const std::string& name) {
    return Reader(xml, name).document();
}

std::vector<uint8_t> decodeBase64(std::string_view text, const std::string& name) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    // Holds the bits not yet written out in its low end; older bits shift off the top, which is
    // well defined for an unsigned type. For "TW" the digits are 19 and 22, acc becomes 1238 with
    // 12 bits, and 1238 >> 4 gives 77, the letter M.
    uint32_t acc = 0;
    int bits = 0, count = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else if (c == '=') {
            // After the first '=' only white space and further '=' may follow.
            padding = true;
            continue;
        } else
            throw AssetError(name + ": bad base64 data");
        if (padding) throw AssetError(name + ": bad base64 data (text after padding)");
        ++count;
        acc = (acc << 6) | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // One leftover digit holds just 6 bits, too few for a byte. Two or three leftover digits are
    // accepted even without padding and yield one or two bytes.
    if (count % 4 == 1) throw AssetError(name + ": bad base64 data (truncated)");
    return out;
}

std::vector<uint8_t> gunzip(const std::vector<uint8_t>& data, const std::string& name) {
    // Far beyond any texture; stops a corrupt stream from filling memory.
    constexpr size_t kMaxOutput = size_t(64) << 20;
    z_stream zs;
    // Null allocator fields make zlib use its own defaults, and inflateInit2 needs the input
    // fields set beforehand.
    std::memset(&zs, 0, sizeof zs);
    // Adding 16 to the window bits tells zlib to expect a gzip header and trailer, so a plain zlib
    // stream is refused.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw AssetError(name + ": cannot start decompression");
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = uInt(data.size());
    std::vector<uint8_t> out;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // Tested before growing, so the output can pass the limit by less than one 64 KiB chunk.
        // Leaving here keeps rc at Z_OK, which the check after the loop turns into an error.
        if (out.size() >= kMaxOutput) break;
        size_t have = out.size();
        out.resize(have + (size_t(64) << 10));
        zs.next_out = out.data() + have;
        zs.avail_out = uInt(out.size() - have);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Drops the part of the chunk that inflate did not fill, so that out.size() is again the
        // exact number of bytes produced.
        out.resize(out.size() - zs.avail_out);
        // Also ends the loop on truncated input: with nothing left to read, inflate reports
        // Z_BUF_ERROR instead of making progress.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
    }
    // Comes before the result is judged, so that the throw below does not leave zlib's state
    // allocated.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) throw AssetError(name + ": embedded texture is not valid gzip data");
    return out;
}

namespace {

// Typed lookups in one dictionary: a missing key gives the default, while a key present with an
// unusable value throws. It holds references, so the dictionary and the name must outlive it.
class Keys {
public:
    Keys(const PlistValue& d, const std::string& name) : d_(d), name_(name) {}

    float num(std::string_view key, float def, std::string_view alias = {}) const {
        const PlistValue* v = d_.find(key);
        // The alias counts only when the main key is absent. Errors name the main key even if the
        // value came from the alias.
        if (!v && !alias.empty()) v = d_.find(alias);
        if (!v) return def;
        if (v->isNumber()) return float(v->number);
        // Numbers written as <string> are accepted too, provided the whole trimmed text is one
        // finite number; otherwise control falls through to the error.
        if (v->kind == PlistValue::Kind::String) {
            std::string_view s = trim(v->text);
            if (!s.empty() && s[0] == '+') s.remove_prefix(1);
            double x = 0;
            auto r = readDouble(s.data(), s.data() + s.size(), x);
            if (!s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(x))
                return float(x);
        }
        bad(key, "is not a number");
    }

    int integer(std::string_view key, int def) const {
        float f = num(key, float(def));
        // A whole value such as 400.0 passes and 2.5 does not. The range test must precede the
        // cast, since converting a float that does not fit an int is undefined.
        if (f != std::floor(f) || std::fabs(f) > 1e9f) bad(key, "is not an integer");
        return int(f);
    }

    // Returns null for a missing key. Data is allowed beside String, so base64 text may sit in
    // either element.
    const PlistValue* text(std::string_view key) const {
        const PlistValue* v = d_.find(key);
        if (v && v->kind != PlistValue::Kind::String && v->kind != PlistValue::Kind::Data)
            bad(key, "is not a string");
        return v;
    }

    [[noreturn]] void bad(std::string_view key, const char* why) const {
        throw AssetError(name_ + ": particle key " + std::string(key) + " " + why);
    }

private:
    const PlistValue& d_;
    const std::string& name_;
};

}  // namespace

ParticleConfig ParticleConfig::parse(const std::string& xml, const std::string& name) {
    const PlistValue root = parsePlist(xml, name);
    if (root.kind != PlistValue::Kind::Dict) throw AssetError(name + ": a particle list holds a <dict>");
    const Keys k(root, name);
    // Starts with the defaults of ParticleConfig; most lookups below pass the field's current
    // value back as the default, so an absent key leaves it unchanged.
    ParticleConfig c;
    c.maxParticles = k.integer("maxParticles", c.maxParticles);
    // Checked here because integer() itself accepts negative values.
    if (c.maxParticles < 0) k.bad("maxParticles", "is negative");
    if (c.maxParticles > kMaxParticles) k.bad("maxParticles", "is more than 10000");
    c.duration = k.num("duration", c.duration);
    c.lifespan = k.num("particleLifespan", c.lifespan);
    c.lifespanVariance = k.num("particleLifespanVariance", c.lifespanVariance);
    c.angle = k.num("angle", c.angle);
    c.angleVariance = k.num("angleVariance", c.angleVariance);
    c.speed = k.num("speed", c.speed);
    c.speedVariance = k.num("speedVariance", c.speedVariance);
    c.sourcePosition = {k.num("sourcePositionx", 0), k.num("sourcePositiony", 0)};
    c.sourcePositionVariance = {k.num("sourcePositionVariancex", 0), k.num("sourcePositionVariancey", 0)};
    c.gravity = {k.num("gravityx", 0), k.num("gravityy", 0)};
    // The designer tools shorten the variance keys of the accelerations; both spellings occur.
    c.radialAccel = k.num("radialAcceleration", c.radialAccel);
    c.radialAccelVariance = k.num("radialAccelVariance", c.radialAccelVariance, "radialAccelerationVariance");
    c.tangentialAccel = k.num("tangentialAcceleration", c.tangentialAccel);
    c.tangentialAccelVariance =
        k.num("tangentialAccelVariance", c.tangentialAccelVariance, "tangentialAccelerationVariance");
    c.startSize = k.num("startParticleSize", c.startSize);
    c.startSizeVariance = k.num("startParticleSizeVariance", c.startSizeVariance);
    c.finishSize = k.num("finishParticleSize", c.finishSize);
    c.finishSizeVariance = k.num("finishParticleSizeVariance", c.finishSizeVariance);
    c.rotationStart = k.num("rotationStart", c.rotationStart);
    c.rotationStartVariance = k.num("rotationStartVariance", c.rotationStartVariance);
    c.rotationEnd = k.num("rotationEnd", c.rotationEnd);
    c.rotationEndVariance = k.num("rotationEndVariance", c.rotationEndVariance);

    // Reads four keys made from one prefix: "startColor" gives startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. Channels default separately, so a list may set only some
    // of them.
    auto color = [&](const std::string& prefix, Color4F def) {
        return Color4F{k.num(prefix + "Red", def.r), k.num(prefix + "Green", def.g),
                       k.num(prefix + "Blue", def.b), k.num(prefix + "Alpha", def.a)};
    };
    c.startColor = color("startColor", c.startColor);
    c.startColorVariance = color("startColorVariance", c.startColorVariance);
    c.finishColor = color("finishColor", c.finishColor);
    c.finishColorVariance = color("finishColorVariance", c.finishColorVariance);

    c.emitterType = k.integer("emitterType", c.emitterType);
    if (c.emitterType != 0 && c.emitterType != 1)
        k.bad("emitterType", "is neither 0 (gravity) nor 1 (radius)");
    c.maxRadius = k.num("maxRadius", c.maxRadius);
    c.maxRadiusVariance = k.num("maxRadiusVariance", c.maxRadiusVariance);
    c.minRadius = k.num("minRadius", c.minRadius);
    c.minRadiusVariance = k.num("minRadiusVariance", c.minRadiusVariance);
    c.rotatePerSecond = k.num("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVariance = k.num("rotatePerSecondVariance", c.rotatePerSecondVariance);
    c.blendSource = k.integer("blendFuncSource", c.blendSource);
    c.blendDestination = k.integer("blendFuncDestination", c.blendDestination);

    if (const PlistValue* t = k.text("textureFileName")) c.textureFileName = t->text;
    // Blank data counts as no embedded image; passed on, it would decode to no bytes and gunzip
    // would throw. The stored bytes are the unpacked image file, whose format is not examined
    // here.
    if (const PlistValue* t = k.text("textureImageData"); t && !trim(t->text).empty())
        c.textureImage = gunzip(decodeBase64(t->text, name), name);
    return c;
}

}  // namespace eng
