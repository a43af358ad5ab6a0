// The puzzle generator, run by hand: for each quotation of quotations.txt it finds answers whose
// first letters spell the source and whose letters are the quotation's, and writes the puzzle
// files the game reads. usage: versolet_puzzles TOOL_FOLDER [WORDNET_FOLDER]
// (TOOL_FOLDER holds quotations.txt, overrides.txt and blocked.txt; the files go to its
// puzzles/ folder).
#include "words.h"

#include "platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;
using namespace versolet_maker;

namespace {

// These bound what the quotation reader wraps and what preflight lets through. Each source letter
// takes one answer, so max_answers is also the longest source that is accepted.
constexpr int line_width = 46, max_lines = 6, max_answers = 26;
// 21 pixels a box and the clue's width with its pattern, within the narrower column: the right
// one's text must end by x 1012 and starts 10 pixels after boxes from x 520.
constexpr int max_row_width = 1012 - 520 - 10;
// Both budgets belong to one answer_search object, so each attempt starts with them unspent. Once
// one is used up the calls that draw on it return false, the search unwinds, and the next seed is
// tried.
constexpr long node_budget = 12000;       // choices of a word per attempt
constexpr long finish_budget = 3000000;   // words tried for the last slots per attempt
constexpr int attempts = 100;

// One line of the input together with what is derived from it. Both letters and source_letters
// come from plain_words and so hold A to Z only, which lets the rest of the file index 26-entry
// tables with c - 'A' unchecked.
struct quotation {
    std::string author, title, source, text;
    std::vector<std::string> lines;   // A-Z words, wrapped
    std::string letters;              // the quotation's letters in order
    std::string source_letters;
};

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Blank text must return here, because find_first_not_of then gives npos, which substr would
    // reject by throwing.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Capitals and single spaces: apostrophes close up ("THATS"), other marks part words.
std::vector<std::string> plain_words(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == '\'') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Any byte outside A to Z becomes a space, so digits, hyphens and the bytes of an accented
        // letter all end a word.
        plain += (c >= 'A' && c <= 'Z') ? c : ' ';
    }
    std::vector<std::string> words;
    std::istringstream in(plain);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Throws on an unreadable file or a malformed line, so one bad line stops the whole run instead of
// dropping a quotation silently.
std::vector<quotation> read_quotations(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<quotation> all;
    for (std::string line; std::getline(in, line);) {
        if (trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::istringstream fields(line);
        for (std::string part; std::getline(fields, part, '|');) parts.push_back(trim(part));
        // A stray bar inside the text gives five parts and is refused. So is a line that ends
        // right at its third bar, since getline yields no empty last part.
        if (parts.size() != 4) throw std::runtime_error("not author | title | source | text: " + line);
        quotation q{parts[0], parts[1], parts[2], parts[3], {}, {}, {}};
        std::string current;
        for (const std::string& w : plain_words(q.text)) {
            // The added 1 is the joining space: a line of 40 characters takes a word of 5 (40 + 1
            // + 5 = 46) but not one of 6. A word longer than the width still gets a line of its
            // own, because an empty line never breaks.
            if (!current.empty() && current.size() + 1 + w.size() > static_cast<size_t>(line_width)) {
                q.lines.push_back(current);
                current.clear();
            }
            current += (current.empty() ? "" : " ") + w;
            q.letters += w;
        }
        if (!current.empty()) q.lines.push_back(current);
        for (const std::string& w : plain_words(q.source)) q.source_letters += w;
        all.push_back(std::move(q));
    }
    return all;
}

// Each line is an answer, a space and its clue. The answer must be in capitals, as the word stock
// looks it up in that form. A file that cannot be opened yields no overrides and no error, and a
// later line for the same answer replaces an earlier one.
std::map<std::string, std::string> read_overrides(const std::string& path) {
    std::map<std::string, std::string> overrides;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (trim(line).empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        overrides[line.substr(0, space)] = trim(line.substr(space + 1));
    }
    return overrides;
}

// Holds one answer to a line, compared in capitals by the word stock. As with the overrides, an
// unreadable file simply gives an empty set.
std::set<std::string> read_blocked(const std::string& path) {
    std::set<std::string> blocked;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!trim(line).empty() && line[0] != '#') blocked.insert(trim(line));
    return blocked;
}

// ---- The search ---------------------------------------------------------------------------

using pool_type = std::array<int, 26>;

bool fits(const letter_counts& word, const pool_type& pool) {
    for (int c = 0; c < 26; ++c)
        if (word[c] > pool[c]) return false;
    return true;
}

// Two letter counts have the same key exactly when they hold the same letters: 2 A, 1 B and 1 T
// give "AABT". This turns "which words use up precisely these letters" into one hash lookup.
// Counts must not be negative, as each is passed to append as a length.
std::string sorted_key(const pool_type& pool) {
    std::string key;
    for (int c = 0; c < 26; ++c) key.append(pool[c], static_cast<char>('A' + c));
    return key;
}

// A number in [0, 1) fixed by the word and the attempt: a word added to the stock or kept out
// of it leaves every other word's rank as it was, so it moves few of the other puzzles.
double noise(const std::string& word, unsigned seed) {
    // The seed enters before the word's letters, so each attempt orders the words differently, yet
    // the same attempt gives the same order on every run.
    std::uint64_t h = 1469598103934665603ull ^ seed;
    for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    // The shift leaves 53 bits, as many as a double holds exactly, so dividing by 2 to the 53rd
    // cannot round up to 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

// Picks one word of the stock for each source letter so that together they use every letter of the
// quotation once. It is a backtracking search over pool_, chosen_ and used_, which take changes
// and restores in step. An object serves one attempt: construct it, call run once, and read chosen
// if that returned true.
class answer_search {
public:
    answer_search(const std::vector<word_entry>& stock, const std::string& letters, const std::string& source,
                  unsigned seed)
        : stock_(stock), source_(source), chosen_(source.size(), -1) {
        for (char c : letters) ++pool_[c - 'A'];
        for (int i = 0; i < static_cast<int>(stock.size()); ++i) {
            pool_type counts{};
            for (int c = 0; c < 26; ++c) counts[c] = stock[i].letters[c];
            exact_[sorted_key(counts)].push_back(i);
        }
        double total = 0;
        for (const word_entry& w : stock)
            for (int c = 0; c < 26; ++c) {
                share_[c] += w.letters[c];
                total += w.letters[c];
            }
        // Adding 1 keeps the share of a letter that no word contains above zero, since search
        // divides by it and takes a logarithm.
        for (double& share : share_) share = (share + 1) / total;
        rank_.resize(stock.size());
        for (size_t i = 0; i < stock.size(); ++i) {
            const word_entry& w = stock[i];
            // Lower is better. A common word with a gloss clue and 7 uses gets 0 + 0 - 0.4 * 3 =
            // -1.2, while an uncommon one with only synonyms and no uses gets 3 + 1.5 = 4.5. Seed
            // 0 keeps this plain order, and later seeds add up to 2, enough to reorder near equals
            // but not to lift the second word over the first.
            rank_[i] = (w.common ? 0 : 3) + (w.from_gloss ? 0 : 1.5) - 0.4 * std::log2(1.0 + w.uses) +
                       (seed == 0 ? 0.0 : 2.0 * noise(w.answer, seed));
        }
    }

    bool run() {
        // One list per slot, even where the source repeats a letter. Such slots start with equal
        // lists, and used_ keeps them from taking the same word.
        std::vector<std::vector<int>> candidates(source_.size());
        for (size_t k = 0; k < source_.size(); ++k)
            for (int i = 0; i < static_cast<int>(stock_.size()); ++i)
                if (stock_[i].answer[0] == source_[k] && fits(stock_[i].letters, pool_)) candidates[k].push_back(i);
        return search(candidates, static_cast<int>(source_.size()));
    }

    // Indexes into the stock in source order. After a failed run they are all -1, because each
    // choice has been undone.
    const std::vector<int>& chosen() const { return chosen_; }

private:
    int pool_size() const {
        int n = 0;
        for (int v : pool_) n += v;
        return n;
    }

    // A sign of +1 places the word and -1 takes it back. Each placement that fails must be undone
    // with the same slot and word before another is tried, or the pool no longer matches chosen_.
    // Callers check that the word fits first, so no count drops below zero.
    void take(int k, int word, int sign) {
        chosen_[k] = sign > 0 ? word : -1;
        for (int c = 0; c < 26; ++c) pool_[c] -= sign * stock_[word].letters[c];
        if (sign > 0) used_.insert(word); else used_.erase(word);
    }

    // The best unused word for slot k that uses exactly what is left.
    int exact_word(int k) const {
        // No separate fit test is needed here: an equal key means the word leaves nothing over.
        const auto found = exact_.find(sorted_key(pool_));
        if (found == exact_.end()) return -1;
        int best = -1;
        for (int i : found->second)
            if (stock_[i].answer[0] == source_[k] && !used_.count(i) && (best < 0 || rank_[i] < rank_[best])) best = i;
        return best;
    }

    // The last few slots: every pair (or triple) is tried, the last slot looked up exactly.
    bool finish(std::vector<int> open, const std::vector<std::vector<int>>& candidates) {
        // The last slot has no choice of letters, only among anagrams of what is left, so a lookup
        // replaces a walk through its candidates.
        if (open.size() == 1) {
            const int w = exact_word(open[0]);
            if (w < 0) return false;
            take(open[0], w, +1);
            return true;
        }
        const int k = open.front();
        // The list is passed by value, so this removal does not disturb the caller's loop.
        open.erase(open.begin());
        for (int w : candidates[k]) {
            if (++finish_steps_ > finish_budget) return false;
            // The lists were narrowed before any of these last slots was filled, so a word must be
            // tested again against the present pool.
            if (used_.count(w) || !fits(stock_[w].letters, pool_)) continue;
            take(k, w, +1);
            if (finish(open, candidates)) return true;
            take(k, w, -1);
        }
        return false;
    }

    bool search(const std::vector<std::vector<int>>& candidates, int open_count) {
        if (++nodes_ > node_budget) return false;
        const int left = pool_size();
        // Answers in the stock have 3 to 12 letters, so 5 open slots can absorb between 15 and 60.
        // Outside that range no choice of words can succeed.
        if (left < 3 * open_count || left > 12 * open_count) return false;
        // Lists are narrowed from the caller's, not from the whole stock. A word that no longer
        // fits cannot fit deeper down, as the pool only shrinks on the way there.
        std::vector<std::vector<int>> narrowed(source_.size());
        std::vector<int> open;
        int best = -1;
        for (size_t k = 0; k < source_.size(); ++k) {
            if (chosen_[k] >= 0) continue;
            open.push_back(static_cast<int>(k));
            for (int w : candidates[k])
                if (!used_.count(w) && fits(stock_[w].letters, pool_)) narrowed[k].push_back(w);
            if (narrowed[k].empty()) return false;
            // The slot with the fewest words is filled next, so dead ends show up early, before
            // work is spent on the easy slots.
            if (best < 0 || narrowed[k].size() < narrowed[best].size()) best = static_cast<int>(k);
        }
        // Every letter left must fit into the open slots' words, and so must their number.
        int shortest = 0, longest = 0;
        // For each letter, room adds up the most that any single candidate of each open slot could
        // use. If the pool holds two Z and the slots can take only one between them, this branch
        // is hopeless. Passing the test does not prove that a solution exists.
        pool_type room{};
        for (int k : open) {
            // Starts above the longest answer, so the first candidate replaces it. Each list has
            // at least one word here, since an empty one has already ended the call.
            int low = 99, high = 0;
            letter_counts most{};
            for (int w : narrowed[k]) {
                const int length = static_cast<int>(stock_[w].answer.size());
                low = std::min(low, length);
                high = std::max(high, length);
                for (int c = 0; c < 26; ++c) most[c] = std::max(most[c], stock_[w].letters[c]);
            }
            shortest += low;
            longest += high;
            for (int c = 0; c < 26; ++c) room[c] += most[c];
        }
        if (left < shortest || left > longest) return false;
        for (int c = 0; c < 26; ++c)
            if (room[c] < pool_[c]) return false;
        if (open_count <= 3) {
            // The slot with the longest list goes last, where it costs a lookup and not a loop.
            // With lists of 20, 50 and 400, at most 20 * 50 pairs are tried.
            std::sort(open.begin(), open.end(), [&](int a, int b) { return narrowed[a].size() < narrowed[b].size(); });
            return finish(open, narrowed);
        }
        // Words that use up what the pool holds too much of (against the words' own letter
        // mix) keep the rest easy to spell, so the last slots can be filled exactly.
        const double target = static_cast<double>(left) / open_count;
        // Above zero where the pool is richer in a letter than the stock, below where it is
        // poorer. With 4 of a letter among 40 left and a share of 0.05, it is ln(4.5 / 40 / 0.05),
        // about 0.81. The 0.5 keeps the logarithm finite for a letter that has run out, and the
        // clamp stops one rare letter from outweighing all else.
        std::array<double, 26> excess{};
        for (int c = 0; c < 26; ++c)
            excess[c] = std::clamp(std::log((pool_[c] + 0.5) / left / share_[c]), -2.0, 2.0);
        auto score = [&](int w) {
            // Lower is better, as with rank_. Straying from the average length still needed costs
            // 0.8 a letter, and each letter in excess of 0.81 earns back about 0.97.
            double s = rank_[w] + 0.8 * std::abs(static_cast<double>(stock_[w].answer.size()) - target);
            for (int c = 0; c < 26; ++c) s -= 1.2 * excess[c] * stock_[w].letters[c];
            return s;
        };
        std::vector<std::pair<double, int>> ranked;
        for (int w : narrowed[best]) ranked.push_back({score(w), w});
        std::sort(ranked.begin(), ranked.end());
        // Only the eight best words are followed, so a false result does not mean that the
        // quotation has no solution. Another seed brings other words into the eight.
        const size_t tries = std::min<size_t>(ranked.size(), 8);
        for (size_t i = 0; i < tries; ++i) {
            take(best, ranked[i].second, +1);
            if (search(narrowed, open_count - 1)) return true;
            take(best, ranked[i].second, -1);
        }
        return false;
    }

    // Held by reference, so the stock must outlive the search and keep its order, as words are
    // known by their index throughout.
    const std::vector<word_entry>& stock_;
    std::string source_;
    pool_type pool_{};
    // One entry per source letter, -1 while the slot is open.
    std::vector<int> chosen_;
    std::set<int> used_;
    // Letter key to the indexes of all words that are anagrams of each other.
    std::unordered_map<std::string, std::vector<int>> exact_;
    std::array<double, 26> share_{};   // each letter's share of all the words' letters
    std::vector<double> rank_;
    // Counted over the whole attempt and not reset when the search backtracks.
    long nodes_ = 0, finish_steps_ = 0;
};

// Why a quotation cannot be made into a puzzle at all, or "".
std::string preflight(const quotation& q) {
    if (q.lines.empty() || q.lines.size() > static_cast<size_t>(max_lines)) return "more than six lines";
    const int n = static_cast<int>(q.source_letters.size());
    if (n < 1 || n > max_answers) return "the source has " + std::to_string(n) + " letters";
    const int letters = static_cast<int>(q.letters.size());
    if (letters < 3 * n || letters > 16 * n) return "letters out of proportion to the source";
    // Each source letter is the first letter of an answer, so the quotation must supply it. A
    // source of ANNA needs two A and two N.
    pool_type rest{};
    for (char c : q.letters) ++rest[c - 'A'];
    for (char c : q.source_letters)
        if (--rest[c - 'A'] < 0) return std::string("the source needs another ") + c;
    // Counted once the initials are taken out, since a U that starts an answer cannot follow a Q.
    if (rest['Q' - 'A'] > rest['U' - 'A']) return "more Q than U";
    return "";
}

// The wrapped lines, the answers with their clues, and the source, parted by lines holding only
// "*". An answer is one word, so the first space on its line ends it and the clue may contain
// more. The clue goes in without the answer's length.
std::string puzzle_text(const quotation& q, const std::vector<word_entry>& stock, const std::vector<int>& chosen) {
    std::string text;
    for (const std::string& line : q.lines) text += line + "\n";
    text += "*\n";
    for (int w : chosen) text += stock[w].answer + " " + stock[w].clue + "\n";
    text += "*\n";
    std::string source;
    for (const std::string& w : plain_words(q.source)) source += (source.empty() ? "" : " ") + w;
    return text + source + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s TOOL_FOLDER [WORDNET_FOLDER]\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    const std::string wordnet = argc > 2 ? fs::absolute(argv[2]).string() : "/usr/share/wordnet";
    try {
        StartRuntimeModule();
        StartGraphicsModule();
        const Font clue_font = LoadFontFile("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 18, FontSmooth);
        if (!clue_font) throw std::runtime_error("cannot load the clue font");
        // MeasureTextWidth is given no font, so this one has to be selected before the word stock
        // is loaded and its clues are measured.
        SelectFont(clue_font);

        stock_sources sources;
        sources.wordnet_dir = wordnet;
        sources.small_dictionary = "/usr/share/dict/american-english-small";
        sources.dictionary = "/usr/share/dict/american-english";
        sources.overrides = read_overrides((folder / "overrides.txt").string());
        sources.blocked = read_blocked((folder / "blocked.txt").string());
        sources.text_width = [](const std::string& text) { return MeasureTextWidth(text); };
        // This comes to 482 pixels. An answer of 8 letters takes 8 * 21 = 168 of them, leaving 314
        // for its clue and pattern.
        sources.max_row_width = max_row_width;
        const std::vector<word_entry> stock = load_word_stock(sources);
        std::fprintf(stderr, "%zu words\n", stock.size());

        // Read before the old puzzles are deleted, so a malformed line throws while they are still
        // there.
        const std::vector<quotation> quotations = read_quotations((folder / "quotations.txt").string());
        const fs::path out = folder / "puzzles";
        fs::create_directories(out);
        // Clears earlier output, or a run that writes fewer puzzles would leave old ones behind
        // under the higher numbers.
        for (const auto& entry : fs::directory_iterator(out))
            if (entry.path().extension() == ".txt") fs::remove(entry.path());
        int written = 0, failed = 0;
        for (const quotation& q : quotations) {
            if (const std::string why = preflight(q); !why.empty()) {
                std::fprintf(stderr, "skipped (%s): %s\n", why.c_str(), q.source.c_str());
                ++failed;
                continue;
            }
            bool found = false;
            for (int attempt = 0; attempt < attempts && !found; ++attempt) {
                // A fresh search for each attempt, with a full pool and new budgets. The attempt
                // number is the seed, so the first try uses the unshuffled ranking.
                answer_search search(stock, q.letters, q.source_letters, static_cast<unsigned>(attempt));
                if (search.run()) {
                    ++written;
                    // Files are numbered by puzzles written, not by place in the input, so a
                    // quotation left out leaves no gap but shifts the numbers after it. Binary
                    // mode keeps the line ends as plain "\n" on every platform.
                    std::ofstream file(out / (std::to_string(written) + ".txt"), std::ios::binary);
                    file << puzzle_text(q, stock, search.chosen());
                    std::fprintf(stderr, "%d: %s (attempt %d)\n", written, q.source.c_str(), attempt + 1);
                    found = true;
                }
            }
            if (!found) {
                std::fprintf(stderr, "no answers found: %s\n", q.source.c_str());
                ++failed;
            }
        }
        std::fprintf(stderr, "%d puzzles written, %d quotations left out\n", written, failed);
        // Returns 1 if any quotation was left out, even though the puzzles that were found have
        // been written.
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "versolet_puzzles: %s\n", e.what());
        return 1;
    }
}
