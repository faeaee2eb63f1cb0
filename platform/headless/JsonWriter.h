/*
 * Appends JSON text to one growing string as the calls come in, keeping no tree and no stack of
 * open containers. Keys, values and opening brackets first pass through sep, which tells from two
 * flags and the last character written whether a comma is due. Balancing begin and end calls, and
 * giving each key exactly one value, is left to the caller.
 */
#pragma once
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace pc {

// Builds one line of JSON by hand: small, no dependencies, numbers printed exactly enough
// to compare in scripts (whole numbers without a fraction).
class JsonWriter {
  public:
    JsonWriter& beginObject() { return sep().raw("{").open(); }
    JsonWriter& endObject() { return close().raw("}"); }
    JsonWriter& beginArray() { return sep().raw("[").open(); }
    JsonWriter& endArray() { return close().raw("]"); }
    // Leaves pendingValue_ set, so that the value, object or array that comes next follows the
    // colon without a comma.
    JsonWriter& key(std::string_view k) {
        sep();
        quote(k);
        out_ += ':';
        pendingValue_ = true;
        return *this;
    }
    JsonWriter& value(std::string_view s) { return sep().quote(s); }
    // Without this overload a string literal would convert to bool rather than to string_view, and
    // "abc" would be written as true.
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) { return sep().raw(b ? "true" : "false"); }
    JsonWriter& value(int v) { return sep().raw(std::to_string(v)); }
    JsonWriter& value(long v) { return sep().raw(std::to_string(v)); }
    JsonWriter& value(long long v) { return sep().raw(std::to_string(v)); }
    JsonWriter& value(unsigned long v) { return sep().raw(std::to_string(v)); }
    JsonWriter& value(unsigned long long v) { return sep().raw(std::to_string(v)); }
    JsonWriter& value(double v) { return sep().raw(number(v)); }
    JsonWriter& null() { return sep().raw("null"); }
    template <class T>
    JsonWriter& field(std::string_view k, const T& v) {
        key(k);
        return value(v);
    }
    // Inserts already-encoded JSON as one value.
    JsonWriter& rawValue(std::string_view json) { return sep().raw(json); }
    const std::string& str() const { return out_; }

    static std::string number(double v) {
        // JSON has no way to write NaN or infinity.
        if (!std::isfinite(v)) return "null";
        // 3.0 gives 3 and -0.0 gives 0; 1e15 itself falls through and gives 1e+15.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return std::to_string(static_cast<long long>(v));
        // What printf's "%.10g" gives, without its locale and stream set-up.
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 10).ptr;
        return std::string(buf, end);
    }

  private:
    JsonWriter& raw(std::string_view s) {
        out_.append(s);
        return *this;
    }
    JsonWriter& open() {
        first_ = true;
        return *this;
    }
    // The container just closed is itself an element of its parent, so whatever follows it needs a
    // comma.
    JsonWriter& close() {
        first_ = false;
        return *this;
    }
    JsonWriter& sep() {
        if (pendingValue_) {
            pendingValue_ = false;
            first_ = false;
            return *this;
        }
        if (!first_ && !out_.empty() && out_.back() != '[' && out_.back() != '{') out_ += ',';
        first_ = false;
        return *this;
    }
    JsonWriter& quote(std::string_view s) {
        out_ += '"';
        for (char ch : s) {
            switch (ch) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                default:
                    if (static_cast<unsigned char>(ch) < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                        out_ += buf;
                    } else {
                        out_ += ch;
                    }
            }
        }
        out_ += '"';
        return *this;
    }

    std::string out_;
    bool first_ = true;
    bool pendingValue_ = false;
};

}  // namespace pc
