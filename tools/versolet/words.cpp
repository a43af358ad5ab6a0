// Reading WordNet and the dictionaries into the generator's word stock, and making each word's
// clue from its most-used sense: the gloss cut short at a clause break, or else a synonym.
#include "words.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace versolet_maker {

namespace {

constexpr int min_length = 3, max_length = 12;
constexpr size_t clue_target = 45;   // characters a gloss is cut to

std::ifstream open_source(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return in;
}

bool all_lower(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string to_upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string to_lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::unordered_set<std::string> read_dictionary(const std::string& path) {
    std::ifstream in = open_source(path);
    std::unordered_set<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (all_lower(line)) words.insert(line);
    return words;
}

// One part of speech: the senses of every lemma in order (most used first) and the synsets.
struct part_of_speech {
    char tag;   // n, v, a
    std::unordered_map<std::string, std::vector<std::string>> senses;   // lemma -> offsets
    std::unordered_map<std::string, std::string> synsets;               // offset -> data line
};

part_of_speech read_part(const std::string& dir, const std::string& name, char tag) {
    part_of_speech part{tag, {}, {}};
    std::ifstream index = open_source(dir + "/index." + name);
    for (std::string line; std::getline(index, line);) {
        if (line.empty() || line[0] == ' ') continue;   // the licence at the top
        std::istringstream fields(line);
        std::string lemma, pos;
        int synset_count = 0, pointer_count = 0;
        fields >> lemma >> pos >> synset_count >> pointer_count;
        std::string skip;
        for (int i = 0; i < pointer_count; ++i) fields >> skip;
        fields >> skip >> skip;   // sense count, tagged sense count
        std::vector<std::string> offsets(synset_count);
        for (std::string& offset : offsets) fields >> offset;
        part.senses[lemma] = std::move(offsets);
    }
    std::ifstream data = open_source(dir + "/data." + name);
    for (std::string line; std::getline(data, line);)
        if (!line.empty() && line[0] != ' ') part.synsets[line.substr(0, 8)] = line;
    return part;
}

// The words of a synset as written (case kept, adjective markers such as "(a)" dropped).
std::vector<std::string> synset_words(const std::string& line) {
    std::istringstream fields(line);
    std::string offset, lex_file, type, count_hex;
    fields >> offset >> lex_file >> type >> count_hex;
    const int count = std::stoi(count_hex, nullptr, 16);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word, lex_id;
        fields >> word >> lex_id;
        if (const size_t mark = word.find('('); mark != std::string::npos) word.resize(mark);
        words.push_back(word);
    }
    return words;
}

std::string gloss_of(const std::string& line) {
    const size_t bar = line.find(" | ");
    return bar == std::string::npos ? "" : line.substr(bar + 3);
}

// Senses marked as slurs, vulgar, slang, archaic, abbreviations or variant spellings, or with
// any usage label at all: such a word is left out whatever its other senses.
bool unwanted_sense(const std::string& line) {
    if (line.find(" ;u ") != std::string::npos) return true;
    const std::string gloss = to_lower(gloss_of(line));
    static const char* const marks[] = {"slur", "offensive", "vulgar", "obscene", "disparag",
                                        "derogatory", "slang", "abbreviation", "acronym", "variant",
                                        "archaic", "obsolete", "contemptuous", "insult", "sex",
                                        "genitals", "excrement", "racial"};
    return std::any_of(std::begin(marks), std::end(marks),
                       [&](const char* mark) { return gloss.find(mark) != std::string::npos; });
}

// A clue word gives the answer away when one holds the other or they share a long stem
// ("shreds" for SHREDDER).
bool shows_answer(const std::string& text, const std::string& lower_answer) {
    std::string plain;
    for (char c : to_lower(text)) plain += (c >= 'a' && c <= 'z') ? c : ' ';
    std::istringstream words(plain);
    for (std::string word; words >> word;) {
        if (word.find(lower_answer) != std::string::npos) return true;
        if (word.size() >= 4 && lower_answer.find(word) != std::string::npos) return true;
        size_t common = 0;
        while (common < word.size() && common < lower_answer.size() && word[common] == lower_answer[common])
            ++common;
        if (common >= 5 || (common >= 4 && common + 1 >= lower_answer.size())) return true;
    }
    return false;
}

bool printable_clue(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= ' ' && c <= '~' && c != '(' && c != ')' && c != '`' && c != '"' && c != '[' &&
               c != ']' && c != '\'';
    });
}

std::string trim(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.pop_back();
    size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    return text.substr(start);
}

std::string capitalise(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The gloss's first statement, bracketed asides removed.
std::string first_statement(const std::string& gloss) {
    std::string text = gloss.substr(0, gloss.find_first_of(";:"));
    std::string plain;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        else if (c == ')') depth = std::max(0, depth - 1);
        else if (depth == 0) plain += c;
    }
    std::string collapsed;
    for (char c : plain)
        if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' '))) collapsed += c;
    return trim(collapsed);
}

// The word's letters without vowels and with doubled letters single: two spellings of one word
// ("loth" and "loath", "hyaena" and "hyena") share it.
std::string consonant_frame(const std::string& word) {
    std::string frame;
    for (char c : word) {
        const bool vowel = std::string("aeiouy").find(c) != std::string::npos;
        if (!vowel && (frame.empty() || frame.back() != c)) frame += c;
    }
    return frame;
}

// Letters to insert, delete or change to turn one word into the other.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Whether the sense the clue comes from lists, before the word, the fuller form it shortens
// ("second" before "sec", "referee" before "ref") or the usual spelling of which it is a variant
// ("loath" before "loth", "sake" before "saki"): such a word is no answer a solver expects. A
// longer word listed after it is a derivative ("north", "northward") and does not count.
bool shortened_or_variant(const std::string& lemma, const std::vector<std::string>& members) {
    for (const std::string& member : members) {
        if (member == lemma) return false;
        if (!all_lower(member)) continue;
        if (member.size() > lemma.size() && member.compare(0, lemma.size(), lemma) == 0) return true;
        if (member[0] == lemma[0] && consonant_frame(member) == consonant_frame(lemma) &&
            edit_distance(member, lemma) <= 2)
            return true;
    }
    return false;
}

// A cut may not leave the clue hanging on a word that needs its sequel.
bool ends_open(const std::string& text) {
    const size_t space = text.rfind(' ');
    const std::string last = to_lower(space == std::string::npos ? text : text.substr(space + 1));
    static const std::set<std::string> open_words = {
        "a", "an", "the", "and", "or", "of", "to", "in", "on", "at", "by", "for", "from", "with",
        "into", "than", "as", "that", "which", "who", "whose", "is", "are", "be", "its", "their",
        "his", "her", "your", "not", "no", "very", "more", "most", "especially", "usually"};
    return open_words.count(last) != 0;
}

int word_count(const std::string& text) {
    std::istringstream words(text);
    int n = 0;
    for (std::string w; words >> w;) ++n;
    return n;
}

// The text whole when short enough, then cut at its clause breaks (a comma, or before a
// relative clause), longest first, each no longer than the target.
std::vector<std::string> clause_cuts(const std::string& text) {
    std::vector<std::string> cuts;
    if (text.size() <= clue_target) cuts.push_back(text);
    static const char* const breaks[] = {", ", " that ", " which ", " who ", " especially ", " usually "};
    std::vector<size_t> places;
    for (const char* b : breaks)
        for (size_t at = text.find(b); at != std::string::npos; at = text.find(b, at + 1))
            if (at <= clue_target) places.push_back(at);
    std::sort(places.rbegin(), places.rend());
    for (size_t at : places) {
        const std::string cut = trim(text.substr(0, at));
        if (word_count(cut) >= 3 && !ends_open(cut)) cuts.push_back(cut);
    }
    return cuts;
}

struct candidate_clues {
    std::vector<std::string> texts;   // the gloss's cuts first, then synonyms
    bool by_hand = false;
};

// A clue text stands for one answer only, or a solver cannot tell which is meant ("React
// verbally" for REPLY and ANSWER): clues written by hand are taken first, then the most-used
// words take their best clue, and the others their best one left. A word left with none goes.
void give_each_clue_one_answer(std::vector<word_entry>& stock, const std::vector<candidate_clues>& choices) {
    std::vector<size_t> order(stock.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (choices[a].by_hand != choices[b].by_hand) return choices[a].by_hand;
        return stock[a].uses > stock[b].uses;
    });
    std::unordered_set<std::string> taken;
    std::vector<bool> keep(stock.size(), false);
    for (size_t i : order) {
        for (const std::string& text : choices[i].texts)
            if (taken.insert(to_lower(text)).second) {
                stock[i].clue = text;
                keep[i] = true;
                break;
            }
        if (!keep[i] && choices[i].by_hand)
            std::fprintf(stderr, "override not used (another answer has that clue): %s\n", stock[i].answer.c_str());
    }
    size_t kept = 0;
    for (size_t i = 0; i < stock.size(); ++i)
        if (keep[i]) stock[kept++] = std::move(stock[i]);
    stock.resize(kept);
}

}  // namespace

letter_counts count_letters(const std::string& upper_word) {
    letter_counts counts{};
    for (char c : upper_word)
        if (c >= 'A' && c <= 'Z') ++counts[c - 'A'];
    return counts;
}

std::string with_pattern(const std::string& clue, int answer_length) {
    return clue + " (" + std::to_string(answer_length) + ")";
}

std::vector<word_entry> load_word_stock(const stock_sources& sources) {
    const auto small = read_dictionary(sources.small_dictionary);
    const auto full = read_dictionary(sources.dictionary);

    // Tagged uses per lemma and part of speech (1 noun, 2 verb, 3 and 5 adjective), and those
    // of each part's first sense, which picks the word's most-used sense.
    std::unordered_map<std::string, std::array<int, 4>> uses, first_uses;
    {
        std::ifstream counts = open_source(sources.wordnet_dir + "/cntlist.rev");
        for (std::string line; std::getline(counts, line);) {
            std::istringstream fields(line);
            std::string key;
            int sense = 0, count = 0;
            fields >> key >> sense >> count;
            const size_t percent = key.find('%');
            if (percent == std::string::npos || percent + 1 >= key.size()) continue;
            int part = key[percent + 1] - '0';
            if (part == 5) part = 3;
            if (part < 1 || part > 3) continue;
            const std::string lemma = key.substr(0, percent);
            uses[lemma][part] += count;
            if (sense == 1) first_uses[lemma][part] += count;
        }
    }

    std::vector<part_of_speech> parts;
    parts.push_back(read_part(sources.wordnet_dir, "noun", 'n'));
    parts.push_back(read_part(sources.wordnet_dir, "verb", 'v'));
    parts.push_back(read_part(sources.wordnet_dir, "adj", 'a'));

    std::set<std::string> lemmas;
    for (const part_of_speech& part : parts)
        for (const auto& [lemma, senses] : part.senses)
            if (all_lower(lemma) && lemma.size() >= static_cast<size_t>(min_length) &&
                lemma.size() <= static_cast<size_t>(max_length) && (small.count(lemma) || full.count(lemma)))
                lemmas.insert(lemma);

    std::vector<word_entry> stock;
    std::vector<candidate_clues> choices;   // beside each word of the stock
    for (const std::string& lemma : lemmas) {
        const std::string answer = to_upper(lemma);
        if (sources.blocked.count(answer)) continue;
        if (lemma.find_first_of("aeiouy") == std::string::npos) continue;

        bool unwanted = false;
        int best_part = -1, best_uses = -1;
        for (int p = 0; p < 3 && !unwanted; ++p) {
            const auto found = parts[p].senses.find(lemma);
            if (found == parts[p].senses.end()) continue;
            for (const std::string& offset : found->second)
                if (unwanted_sense(parts[p].synsets[offset])) unwanted = true;
            const int first = first_uses.count(lemma) ? first_uses[lemma][p + 1] : 0;
            if (first > best_uses) {
                best_uses = first;
                best_part = p;
            }
        }
        if (unwanted || best_part < 0) continue;

        // The first sense in which the word is written in lower case: a capitalised one names
        // a person or place.
        std::string line;
        std::vector<std::string> members;
        for (const std::string& offset : parts[best_part].senses[lemma]) {
            const std::string& candidate = parts[best_part].synsets[offset];
            members = synset_words(candidate);
            if (std::find(members.begin(), members.end(), lemma) != members.end()) {
                line = candidate;
                break;
            }
        }
        if (line.empty() || shortened_or_variant(lemma, members)) continue;

        word_entry entry;
        entry.answer = answer;
        entry.letters = count_letters(answer);
        entry.common = small.count(lemma) != 0;
        if (uses.count(lemma))
            for (int p = 1; p <= 3; ++p) entry.uses += uses[lemma][p];

        const int boxes = 21 * static_cast<int>(answer.size());
        auto fits = [&](const std::string& clue) {
            return printable_clue(clue) && !shows_answer(clue, lemma) &&
                   boxes + sources.text_width(with_pattern(clue, static_cast<int>(answer.size()))) <=
                       sources.max_row_width;
        };
        // Every clue the word could have, best first: the gloss's cuts, then its synonyms.
        candidate_clues clues;
        for (const std::string& cut : clause_cuts(first_statement(gloss_of(line)))) {
            const std::string clue = capitalise(cut);
            if (clue.size() >= 8 && !ends_open(clue) && fits(clue)) clues.texts.push_back(clue);
        }
        entry.from_gloss = !clues.texts.empty();
        for (const std::string& synonym : members) {
            if (!(small.count(synonym) || full.count(synonym)) || synonym == lemma) continue;
            if (fits(capitalise(synonym))) clues.texts.push_back(capitalise(synonym));
        }
        // A clue written by hand replaces the text only, so the search ranks the word as before.
        if (const auto hand = sources.overrides.find(answer); hand != sources.overrides.end()) {
            if (fits(hand->second)) {
                clues.texts = {hand->second};
                clues.by_hand = true;
            } else {
                std::fprintf(stderr, "override not used (too wide, or it shows the answer): %s\n", answer.c_str());
            }
        }
        if (!clues.texts.empty()) {
            stock.push_back(std::move(entry));
            choices.push_back(std::move(clues));
        }
    }
    give_each_clue_one_answer(stock, choices);
    return stock;
}

}  // namespace versolet_maker
