// The generator's word stock: WordNet's nouns, verbs and adjectives that are plain lower-case
// dictionary words, each with the clue made from its most-used sense.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace versolet_maker {

using letter_counts = std::array<unsigned char, 26>;

letter_counts count_letters(const std::string& upper_word);

struct word_entry {
    std::string answer;       // A-Z
    std::string clue;         // printable ASCII, no parentheses, none of the answer's letters run
    letter_counts letters{};
    bool common = false;      // in the small dictionary
    bool from_gloss = false;  // the gloss gave it a clue (the search ranks such words first)
    int uses = 0;             // how often WordNet's tagged texts use the word
};

struct stock_sources {
    std::string wordnet_dir;           // index.noun, data.noun, ..., cntlist.rev
    std::string small_dictionary;      // preferred words
    std::string dictionary;            // every other allowed word
    std::map<std::string, std::string> overrides;   // answer (A-Z) -> clue written by hand
    std::set<std::string> blocked;                  // answers (A-Z) never used
    // The width of a clue with its pattern, as the game draws it.
    std::function<int(const std::string&)> text_width;
    int max_row_width = 0;             // 21 per answer box plus the clue's width may not pass this
};

// Every usable word, sorted by answer. Throws std::runtime_error when a source cannot be read.
std::vector<word_entry> load_word_stock(const stock_sources& sources);

// The clue as the game shows it when it fits: the text, a space and the word lengths.
std::string with_pattern(const std::string& clue, int answer_length);

}  // namespace versolet_maker
