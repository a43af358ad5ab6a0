// Glyphen's dictionary: one fixed-record word list per length, counted once and then searched
// by seeking straight to records.
#include "framework.h"
#include "glyphen.h"

namespace glyphen {

Stream word_streams[25];
int word_counts[25];

namespace {

// Opens and counts the list of n-letter words at its first lookup; it stays open for the run.
const Stream& word_list(int n) {
    Stream& stream = word_streams[n];
    if (!stream) {
        const std::string path = ConcatStrings(ConcatStrings("words/", IntToString(n)), ".txt");
        stream = OpenFileForReading(path);
        if (!stream) fatal_error("Can't find " + path);
        int count = 0;
        while (StreamAtEnd(stream) == 0) {
            ReadTextLine(stream);
            ++count;
        }
        // A list whose lines or size run past the platform's bounds is no word list.
        if (StreamDamaged(stream)) fatal_error("Can't find " + path);
        word_counts[n] = count;
    }
    return stream;
}

}  // namespace

int lookup_word(const std::string& word) {
    const std::string w = ToLowerCase(word);
    const int n = static_cast<int>(w.size());
    if (n < shortest_lookup || n > longest_lookup) return 0;
    const Stream& stream = word_list(n);
    int lo = 0, hi = word_counts[n];
    // Records lo..hi-1 are still in question. Each probe moves a bound or ends the search, and
    // lo only rises to a probed record, so record hi is never read.
    while (true) {
        const int was_lo = lo, was_hi = hi;
        const int mid = (lo + hi) / 2;
        SeekStreamTo(stream, mid * (n + 2));
        const int order = CompareStrings(w, ReadTextLine(stream));
        if (order == 0) return 1;
        if (order < 0)
            hi = mid;
        else
            lo = mid;
        if (lo == was_lo && hi == was_hi) return 0;
    }
}

}  // namespace glyphen
