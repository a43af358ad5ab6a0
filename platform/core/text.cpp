// Text held as bytes (positions from 1, compared by unsigned value) and the small numeric
// helpers.
#include "platform.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Works on bytes, not characters: callers' positions count from 1 and become zero-based offsets
// inside, where 0 or an empty string answers a request that finds nothing. The functions keep no
// state and return new values. Both case changes share one helper, and the cosine is taken from
// the sine, so the exact quarter-turn results hold for both.
std::string change_case(std::string text, char from, char to) {
    for (char& c : text)
        if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
    return text;
}

}  // namespace

std::string ConcatStrings(const std::string& a, const std::string& b) { return a + b; }

int CompareStrings(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Plain char may be signed; without the casts, bytes from 128 up could sort before the
        // ASCII letters.
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // Here one text begins with the other, so the shorter sorts first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string IntToString(int n) { return std::to_string(n); }

// Parsing stops at the first non-digit: " -12ab" gives -12, and a text without leading digits
// gives 0.
int StringToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Wraps like 32-bit arithmetic on overflow instead of invoking undefined behaviour.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::string CharToString(int code) {
    if (code < 0 || code > 255) return "";
    return std::string(1, static_cast<char>(code));
}

int FirstCharCode(const std::string& text) {
    return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

// A start below 1 becomes 1 without shortening the count; Substring("hello", 2, 3) gives "ell".
std::string Substring(const std::string& text, int start, int count) {
    if (start < 1) start = 1;
    const size_t from = static_cast<size_t>(start) - 1;
    if (from >= text.size()) return "";
    if (count < 0) return text.substr(from);
    return text.substr(from, static_cast<size_t>(count));
}

// An empty part counts as not found, unlike in std::string::find, which would match it at once.
int FindText(const std::string& text, const std::string& part, int start) {
    if (part.empty()) return 0;
    if (start < 1) start = 1;
    const size_t from = static_cast<size_t>(start) - 1;
    if (from >= text.size()) return 0;
    const size_t at = text.find(part, from);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string LeftChars(const std::string& text, int count) {
    if (count <= 0) return "";
    return text.substr(0, static_cast<size_t>(count));
}

std::string RightChars(const std::string& text, int count) {
    if (count <= 0) return "";
    // The limit keeps the subtraction below from wrapping when count exceeds the length.
    const size_t n = std::min(text.size(), static_cast<size_t>(count));
    return text.substr(text.size() - n);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would match at every position without moving on, so the loop would never
    // end.
    if (from.empty()) return text;
    std::string out;
    size_t at = 0;
    // The search resumes after the hit in the source, so inserted text is not searched again:
    // "aaa" with "aa" to "b" gives "ba".
    for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
        out.append(text, at, hit - at).append(to);
    return out.append(text, at, std::string::npos);
}

std::string ToLowerCase(const std::string& text) { return change_case(text, 'A', 'a'); }
std::string ToUpperCase(const std::string& text) { return change_case(text, 'a', 'A'); }

// Quarter turns give exact values, so positions computed from them land on whole pixels.
double SinDegrees(double degrees) {
    // fmod keeps the sign, so -450 becomes -90; hence both signs are tested below.
    const double turn = std::fmod(degrees, 360.0);
    if (turn == 0.0 || std::fabs(turn) == 180.0) return 0.0;
    if (turn == 90.0 || turn == -270.0) return 1.0;
    if (turn == 270.0 || turn == -90.0) return -1.0;
    return std::sin(turn * std::numbers::pi / 180.0);
}

double CosDegrees(double degrees) { return SinDegrees(degrees + 90.0); }

int TruncToInt(double value) {
    // Casting NaN or an out-of-range double to int is undefined, so these cases are settled before
    // the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}
